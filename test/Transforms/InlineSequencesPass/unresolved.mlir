// RUN: zel-opt %s --zel-inline-sequences | FileCheck %s
// RUN: not zel-opt %s --zel-inline-sequences=fail-on-remaining=true 2>&1 | FileCheck %s --check-prefix=FLAG

// An operand that the pass cannot resolve (here a block argument) stops the
// walk of the test. Without the flag this is silent and nothing of the test is
// erased, not even the copies an earlier embedding made; with it, it is an
// error and the pass fails.

// FLAG: unresolved.mlir:[[# @LINE + 20]]:3: error: sequence operand could not be resolved; it was likely produced by an op or block argument not supported by this pass
// FLAG-NOT: error

// CHECK-LABEL: zel.test @t(
// CHECK-NEXT:    zel.get_sequence @s
// CHECK-NEXT:    zel.randomize_sequence
// CHECK-NEXT:    zel.embed_sequence
// CHECK-NEXT:    zel.constant #riscv.reg<a0>
// CHECK-NEXT:    riscv.add
// CHECK-NEXT:    zel.embed_sequence %arg
// CHECK-NEXT:  }

zel.sequence @s() {
  %r = zel.constant #riscv.reg<a0>
  riscv.add %r, %r, %r
}
zel.test @t(%arg: !zel.randomized_sequence) {
  %0 = zel.get_sequence @s : !zel.sequence
  %1 = zel.randomize_sequence %0
  zel.embed_sequence %1
  zel.embed_sequence %arg
}
