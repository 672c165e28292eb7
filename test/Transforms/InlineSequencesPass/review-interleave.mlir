// RUN: zel-opt %s --zel-inline-sequences -mlir-print-debuginfo | FileCheck %s

// A label right after the last instruction of a turn is not part of that turn:
// it opens the sequence's next turn. Once the interleaving is embedded, every
// copy carries the embedding's location.

// CHECK-LABEL: zel.test @t()
// CHECK-NEXT:    %[[A:.+]] = zel.constant #riscv.reg<a0> loc(#[[E:loc[0-9]*]])
// CHECK-NEXT:    riscv.add %[[A]]
// CHECK-NEXT:    %[[B:.+]] = zel.constant #riscv.reg<a1>
// CHECK-NEXT:    riscv.or %[[B]]
// CHECK-NEXT:    %[[L:.+]] = zel.constant #zel.label<"L">
// CHECK-NEXT:    zel.label local %[[L]]
// CHECK-NEXT:    riscv.sub %[[A]]
// CHECK-NEXT:    riscv.and %[[B]]{{.*}} loc(#[[E]])
// CHECK-NEXT:  }
// CHECK:       #[[E]] = loc("emb")

zel.sequence @A() {
  %r = zel.constant #riscv.reg<a0>
  riscv.add %r, %r, %r
  %l = zel.constant #zel.label<"L">
  zel.label local %l
  riscv.sub %r, %r, %r
}
zel.sequence @B() {
  %r = zel.constant #riscv.reg<a1>
  riscv.or %r, %r, %r
  riscv.and %r, %r, %r
}
zel.test @t() {
  %a = zel.get_sequence @A : !zel.sequence
  %ra = zel.randomize_sequence %a
  %b = zel.get_sequence @B : !zel.sequence
  %rb = zel.randomize_sequence %b
  %i = zel.interleave_sequences %ra, %rb
  zel.embed_sequence %i loc("emb")
}
