// The two pipelines by name: their descriptions and options, the passes they
// hold, in order, and how their options reach those passes. An option string that does not parse is
// reported and nothing runs. The module is empty, so running the dumped
// pipelines writes no file.

// RUN: zel-opt --help | FileCheck %s --check-prefix=HELP
// HELP:      Pass Pipelines:
// HELP-NEXT:   --zel-emission-pipeline - The default pipeline for emitting ZEL tests.
// HELP-NEXT:     --path=<string> - The directory or file path in which the output files should be created. If empty is is emitted to stderr (not allowed if 'split-output' is set to 'true')
// HELP-NEXT:     --split-output - If 'true' emits one file per 'zel.test' in the IR. The name of the file matches the test name and is placed in 'path'. Otherwise, path is interpreted as the full file path including filename.
// HELP-NEXT:   --zel-randomization-pipeline - The default pipeline for randomizing ZEL tests.
// HELP-NEXT:     --memories-as-immediates - Lower memories to immediates instead of labels.
// HELP-NEXT:     --seed=<uint> - Seed for the RNG.

// RUN: zel-opt %s --dump-pass-pipeline -o /dev/null \
// RUN:   --pass-pipeline='builtin.module(zel-randomization-pipeline,zel-emission-pipeline)' 2>&1 \
// RUN:   | FileCheck %s --check-prefix=DEFAULT
// DEFAULT:      Pass Manager with 10 passes:
// DEFAULT-NEXT: builtin.module(
// DEFAULT-NEXT:   zel-elaborate{delete-unmatched-tests=true seed=0},
// DEFAULT-NEXT:   zel-inline-sequences{fail-on-remaining=false},
// DEFAULT-NEXT:   symbol-dce,
// DEFAULT-NEXT:   zel.test(
// DEFAULT-NEXT:     zel-memory-allocation{use-immediates=true}
// DEFAULT-NEXT:   ),
// DEFAULT-NEXT:   zel-insert-test-to-file-mapping{path= split-output=false},
// DEFAULT-NEXT:   zel-simple-test-inliner,
// DEFAULT-NEXT:   emit.file(
// DEFAULT-NEXT:     zel-unique-validate,
// DEFAULT-NEXT:     zel-linear-scan-register-allocation
// DEFAULT-NEXT:   ),
// DEFAULT-NEXT:   any(
// DEFAULT-NEXT:     cse,
// DEFAULT-NEXT:     zel-simple-canonicalizer
// DEFAULT-NEXT:   ),
// DEFAULT-NEXT:   zel-lower-validate-to-labels,
// DEFAULT-NEXT:   emit.file(
// DEFAULT-NEXT:     zel-lower-unique-labels,
// DEFAULT-NEXT:     zel-emit-isa-assembly{{[{] *}}unsupported-instructions-file=}
// DEFAULT-NEXT:   )
// DEFAULT-NEXT: )

// RUN: zel-opt %s --dump-pass-pipeline -o /dev/null \
// RUN:   --pass-pipeline='builtin.module(zel-randomization-pipeline{seed=4294967295 memories-as-immediates=false})' 2>&1 \
// RUN:   | FileCheck %s --check-prefix=RANDOM
// RANDOM: zel-elaborate{delete-unmatched-tests=true seed=4294967295},
// RANDOM: zel-memory-allocation{use-immediates=false}

// RUN: zel-opt %s --dump-pass-pipeline -o /dev/null \
// RUN:   --zel-emission-pipeline='split-output=true path=out/dir' 2>&1 \
// RUN:   | FileCheck %s --check-prefix=EMIT
// EMIT: zel-insert-test-to-file-mapping{path=out/dir split-output=true},

// RUN: not zel-opt %s --pass-pipeline='builtin.module(zel-emission-pipeline{splitoutput=true})' 2>&1 \
// RUN:   | FileCheck %s --check-prefix=UNKNOWN
// UNKNOWN:      <Pass-Options-Parser>: no such option splitoutput
// UNKNOWN-NEXT: <unknown>:0: error: failed to add `zel-emission-pipeline` with options `splitoutput=true`
// UNKNOWN-NOT:  {{.}}

// The seed is 32 bits wide.
// RUN: not zel-opt %s --pass-pipeline='builtin.module(zel-randomization-pipeline{seed=4294967296})' 2>&1 \
// RUN:   | FileCheck %s --check-prefix=SEED
// SEED:      zel-opt: for the --seed option: '4294967296' value invalid for uint argument!
// SEED-NEXT: <unknown>:0: error: failed to add `zel-randomization-pipeline` with options `seed=4294967296`
// SEED-NOT:  {{.}}

// RUN: not zel-opt %s --zel-randomization-pipeline='memories-as-immediates=maybe' 2>&1 \
// RUN:   | FileCheck %s --check-prefix=BOOL
// BOOL: zel-opt: for the --memories-as-immediates option: 'maybe' is invalid value for boolean argument! Try 0 or 1
// BOOL-NOT: {{.}}

module {
}
