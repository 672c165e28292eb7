// Output that cannot be written, and an unsupported-instructions file without
// end, are reported on the file operation; the pass fails without aborting.
// RUN: rm -rf %t && split-file %s %t
// RUN: zel-opt %t/full.mlir --verify-diagnostics --pass-pipeline="builtin.module(emit.file(zel-emit-isa-assembly))" -o /dev/null --mlir-disable-threading | FileCheck %s --check-prefix=STDOUT
// RUN: zel-opt %t/stdout.mlir --verify-diagnostics --pass-pipeline="builtin.module(emit.file(zel-emit-isa-assembly))" -o /dev/null > /dev/full
// RUN: zel-opt %t/zero.mlir --verify-diagnostics --pass-pipeline="builtin.module(emit.file(zel-emit-isa-assembly{unsupported-instructions-file=/dev/zero}))" -o /dev/null
// RUN: cd %t && zel-opt %t/nul.mlir --verify-diagnostics --pass-pipeline="builtin.module(emit.file(zel-emit-isa-assembly))" -o /dev/null
// RUN: not ls %t/a
// Without the diagnostic verifier the process exits with failure, not an abort.
// RUN: not zel-opt %t/full.mlir --pass-pipeline="builtin.module(emit.file(zel-emit-isa-assembly))" -o /dev/null 2>&1 | FileCheck %s --check-prefix=NOABORT
// RUN: not zel-opt %t/stdout.mlir --pass-pipeline="builtin.module(emit.file(zel-emit-isa-assembly))" -o /dev/null 2>&1 > /dev/full | FileCheck %s --check-prefix=NOABORT
// NOABORT-NOT: LLVM ERROR
// NOABORT:     error: cannot write
// NOABORT-NOT: LLVM ERROR

// The other file is still written after the first failed.
// STDOUT: # after

//--- full.mlir
// expected-error @below {{cannot write output file '/dev/full': No space left on device}}
emit.file "/dev/full" {
  %0 = zel.constant "text" : !zel.string
  zel.comment %0
}
emit.file "-" {
  %0 = zel.constant "after" : !zel.string
  zel.comment %0
}

//--- stdout.mlir
// expected-error @below {{cannot write to standard output: No space left on device}}
emit.file "-" {
  %0 = zel.constant "text" : !zel.string
  zel.comment %0
}

//--- zero.mlir
// expected-error @below {{unsupported-instructions file '/dev/zero' is larger than 16777216 bytes}}
emit.file "" {
}

//--- nul.mlir
// The system would open the file "a".
// expected-error @below {{cannot open output file 'a\00b': the name contains a NUL byte}}
emit.file "a\00b" {
}
