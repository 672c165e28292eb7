// RUN: not zel-opt %s --zel-inline-sequences=fail-on-remaining=true --split-input-file 2>/dev/null | FileCheck %s
// RUN: not zel-opt %s --zel-inline-sequences=fail-on-remaining=true --split-input-file --mlir-print-ir-after-failure 2>&1 >/dev/null | FileCheck %s --check-prefix=FAIL

// Without any sequence at the top level the pass returns before looking at the
// tests: even with the flag, a missing symbol and an unresolvable operand pass
// unnoticed and the module is unchanged.

// CHECK-LABEL: zel.test @no_sequences(
// CHECK-NEXT:    zel.get_sequence @missing
// CHECK-NEXT:    zel.embed_sequence %{{.+}}
// CHECK-NEXT:  }
zel.test @no_sequences(%s: !zel.randomized_sequence) {
  %0 = zel.get_sequence @missing : !zel.sequence
  zel.embed_sequence %s
}

// -----

// With the flag the first failing test ends the run: its earlier copies and
// sequence operations stay, and the tests after it are not processed.

// FAIL:      error: sequence operand could not be resolved; it was likely produced by an op or block argument not supported by this pass
// FAIL:      IR Dump After InlineSequencesPass Failed
// FAIL-LABEL: zel.test @first(
// FAIL-NEXT:    zel.get_sequence @s
// FAIL-NEXT:    zel.randomize_sequence
// FAIL-NEXT:    zel.embed_sequence
// FAIL-NEXT:    zel.constant #riscv.reg<a0>
// FAIL-NEXT:    riscv.add
// FAIL-NEXT:    zel.embed_sequence %{{.+}}
// FAIL-NEXT:  }
// FAIL-LABEL: zel.test @second()
// FAIL-NEXT:    zel.get_sequence @s
// FAIL-NEXT:    zel.randomize_sequence
// FAIL-NEXT:    zel.embed_sequence
// FAIL-NEXT:  }

zel.sequence @s() {
  %r = zel.constant #riscv.reg<a0>
  riscv.add %r, %r, %r
}
zel.test @first(%x: !zel.randomized_sequence) {
  %0 = zel.get_sequence @s : !zel.sequence
  %1 = zel.randomize_sequence %0
  zel.embed_sequence %1
  zel.embed_sequence %x
}
zel.test @second() {
  %0 = zel.get_sequence @s : !zel.sequence
  %1 = zel.randomize_sequence %0
  zel.embed_sequence %1
}
