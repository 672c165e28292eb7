// RUN: zel-opt %s --zel-inline-sequences -mlir-print-debuginfo --mlir-print-local-scope | FileCheck %s

// Sequence values used several times, by later embeddings and twice by one
// interleaving, with plain sequence bodies (the walk erases a handled
// operation once nothing uses it): every embedding gets its copies, in
// order, and nothing of the chains is left.

zel.sequence @s(%r: !riscv.reg) {
  riscv.add %r, %r, %r
}

// CHECK-LABEL: zel.test @t()
// CHECK-NEXT:    %[[R:.+]] = zel.constant #riscv.reg<a0>
// CHECK-NEXT:    riscv.add %[[R]], %[[R]], %[[R]] loc("e1")
// CHECK-NEXT:    riscv.add %[[R]], %[[R]], %[[R]] loc("e2")
// CHECK-NEXT:    riscv.add %[[R]], %[[R]], %[[R]] loc("e3")
// CHECK-NEXT:    riscv.add %[[R]], %[[R]], %[[R]] loc("e4")
// CHECK-NEXT:    riscv.add %[[R]], %[[R]], %[[R]] loc("e4")
// CHECK-NEXT:    riscv.add %[[R]], %[[R]], %[[R]] loc("e5")
// CHECK-NEXT:  } loc(
zel.test @t() {
  %r = zel.constant #riscv.reg<a0>
  %0 = zel.get_sequence @s : !zel.sequence<!riscv.reg>
  %1 = zel.substitute_sequence %0(%r) : !zel.sequence<!riscv.reg>
  %2 = zel.randomize_sequence %1
  zel.embed_sequence %2 loc("e1")
  %3 = zel.randomize_sequence %1
  zel.embed_sequence %3 loc("e2")
  zel.embed_sequence %2 loc("e3")
  %4 = zel.interleave_sequences %3, %3
  zel.embed_sequence %4 loc("e4")
  %5 = zel.randomize_sequence %1
  zel.embed_sequence %5 loc("e5")
}
