// RUN: zel-opt %s --zel-inline-sequences --split-input-file -mlir-print-debuginfo | FileCheck %s

// An embedding is replaced by copies of the sequence body, located at the
// embedding; embeddings inside the copies are expanded in the same walk, the
// inner copies lying where the inner embedding was. Every sequence operation
// of the test is gone afterwards; the sequences themselves stay.

zel.sequence @inner(%r: !riscv.reg) {
  riscv.or %r, %r, %r
}
zel.sequence @outer(%r: !riscv.reg) {
  riscv.add %r, %r, %r
  %s = zel.get_sequence @inner : !zel.sequence<!riscv.reg>
  %b = zel.substitute_sequence %s(%r) : !zel.sequence<!riscv.reg>
  %rs = zel.randomize_sequence %b
  zel.embed_sequence %rs
  riscv.sub %r, %r, %r
}

// CHECK-LABEL: zel.sequence @inner
// CHECK-LABEL: zel.sequence @outer
// CHECK:         zel.embed_sequence
// CHECK-LABEL: zel.test @nested()
// CHECK-NEXT:    %[[R:.+]] = zel.constant #riscv.reg<a2>
// CHECK-NEXT:    riscv.add %[[R]], %[[R]], %[[R]] loc(#[[EMBED:loc[0-9]*]])
// CHECK-NEXT:    riscv.or %[[R]], %[[R]], %[[R]] loc(#[[EMBED]])
// CHECK-NEXT:    riscv.sub %[[R]], %[[R]], %[[R]] loc(#[[EMBED]])
// CHECK-NEXT:    riscv.add %[[R]], %[[R]], %[[R]] loc(#[[EMBED2:loc[0-9]*]])
// CHECK-NEXT:    riscv.or %[[R]], %[[R]], %[[R]] loc(#[[EMBED2]])
// CHECK-NEXT:    riscv.sub %[[R]], %[[R]], %[[R]] loc(#[[EMBED2]])
// CHECK-NEXT:  } loc(
// CHECK:       #[[EMBED]] = loc("embed-here")
// CHECK:       #[[EMBED2]] = loc("embed-again")

zel.test @nested() {
  %r = zel.constant #riscv.reg<a2>
  %s = zel.get_sequence @outer : !zel.sequence<!riscv.reg>
  %b = zel.substitute_sequence %s(%r) : !zel.sequence<!riscv.reg>
  %rs = zel.randomize_sequence %b
  zel.embed_sequence %rs loc("embed-here")
  zel.embed_sequence %rs loc("embed-again")
}

// -----

// A test without sequence operations is not touched.
// CHECK-LABEL: zel.test @plain()
// CHECK-NEXT:    zel.constant #riscv.reg<a0>
// CHECK-NEXT:  }
// CHECK-LABEL: zel.test @three()
// CHECK-COUNT-3: zel.constant #riscv.reg<a0>
// CHECK-NEXT:    riscv.add
// CHECK-NOT:     zel.
// CHECK:         }

zel.sequence @s() {
  %r = zel.constant #riscv.reg<a0>
  riscv.add %r, %r, %r
}
zel.test @plain() {
  %r = zel.constant #riscv.reg<a0>
}
zel.test @three() {
  %s = zel.get_sequence @s : !zel.sequence
  %r0 = zel.randomize_sequence %s
  %r1 = zel.randomize_sequence %s
  %r2 = zel.randomize_sequence %s
  %i = zel.interleave_sequences %r0, %r1, %r2
  zel.embed_sequence %i
}

// -----

// CHECK-LABEL: zel.test @none(
// CHECK-NEXT:    zel.embed_sequence %s
zel.test @none(%s: !zel.randomized_sequence) {
  zel.embed_sequence %s
}

// -----

// An interleaving embedded twice: the first embedding copies its operations,
// the last one takes them. Both give the same operations, located at their
// embedding, and the second copy uses its own constant, not the first's.

zel.sequence @A() {
  %r = zel.constant #riscv.reg<a0>
  riscv.add %r, %r, %r
}
zel.sequence @B() {
  %r = zel.constant #riscv.reg<a1>
  riscv.or %r, %r, %r
}

// CHECK-LABEL: zel.test @interleaving_twice()
// CHECK-NEXT:    %[[A1:.+]] = zel.constant #riscv.reg<a0> loc(#[[FIRST:loc[0-9]*]])
// CHECK-NEXT:    riscv.add %[[A1]], %[[A1]], %[[A1]] loc(#[[FIRST]])
// CHECK-NEXT:    %[[B1:.+]] = zel.constant #riscv.reg<a1> loc(#[[FIRST]])
// CHECK-NEXT:    riscv.or %[[B1]], %[[B1]], %[[B1]] loc(#[[FIRST]])
// CHECK-NEXT:    %[[A2:.+]] = zel.constant #riscv.reg<a0> loc(#[[LAST:loc[0-9]*]])
// CHECK-NEXT:    riscv.add %[[A2]], %[[A2]], %[[A2]] loc(#[[LAST]])
// CHECK-NEXT:    %[[B2:.+]] = zel.constant #riscv.reg<a1> loc(#[[LAST]])
// CHECK-NEXT:    riscv.or %[[B2]], %[[B2]], %[[B2]] loc(#[[LAST]])
// CHECK-NEXT:  } loc(
// CHECK:       #[[FIRST]] = loc("first")
// CHECK:       #[[LAST]] = loc("last")
zel.test @interleaving_twice() {
  %a = zel.get_sequence @A : !zel.sequence
  %ra = zel.randomize_sequence %a
  %b = zel.get_sequence @B : !zel.sequence
  %rb = zel.randomize_sequence %b
  %i = zel.interleave_sequences %ra, %rb
  zel.embed_sequence %i loc("first")
  zel.embed_sequence %i loc("last")
}
