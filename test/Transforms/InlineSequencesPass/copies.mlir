// RUN: zel-opt %s --zel-inline-sequences --mlir-print-debuginfo | FileCheck %s

// What a copy keeps of the operation it copies, embedded directly and through
// an interleaving: discardable attributes, results remapped for later users,
// bound arguments, and an operation with a region together with its region,
// whose operations keep their own locations while the copied operation takes
// the embedding's.

zel.sequence @s(%r: !riscv.reg) {
  %a = zel.constant #riscv.reg<a0> loc("const")
  riscv.add %r, %a, %a {tag = "kept"} loc("add")
  %c = arith.constant true loc("cond")
  scf.if %c {
    riscv.sub %r, %a, %r loc("inner")
  } loc("if")
}

// CHECK-LABEL: zel.test @t()
// CHECK-NEXT:    %[[R:.+]] = zel.constant #riscv.reg<t0>
// CHECK-NEXT:    %[[A:.+]] = zel.constant #riscv.reg<a0> loc(#[[E:loc[0-9]*]])
// CHECK-NEXT:    riscv.add %[[R]], %[[A]], %[[A]] {tag = "kept"} loc(#[[E]])
// CHECK-NEXT:    %[[C:.+]] = arith.constant true loc(#[[E]])
// CHECK-NEXT:    scf.if %[[C]] {
// CHECK-NEXT:      riscv.sub %[[R]], %[[A]], %[[R]] loc(#[[INNER:loc[0-9]*]])
// CHECK-NEXT:    } loc(#[[E]])
// CHECK-NEXT:    %[[A2:.+]] = zel.constant #riscv.reg<a0> loc(#[[F:loc[0-9]*]])
// CHECK-NEXT:    riscv.add %[[R]], %[[A2]], %[[A2]] {tag = "kept"} loc(#[[F]])
// CHECK-NEXT:    %[[C2:.+]] = arith.constant true loc(#[[F]])
// CHECK-NEXT:    scf.if %[[C2]] {
// CHECK-NEXT:      riscv.sub %[[R]], %[[A2]], %[[R]] loc(#[[INNER]])
// CHECK-NEXT:    } loc(#[[F]])
// CHECK-NEXT:  } loc(
// CHECK-DAG:   #[[E]] = loc("embed")
// CHECK-DAG:   #[[F]] = loc("interleaved")
// CHECK-DAG:   #[[INNER]] = loc("inner")
zel.test @t() {
  %r = zel.constant #riscv.reg<t0>
  %0 = zel.get_sequence @s : !zel.sequence<!riscv.reg>
  %1 = zel.substitute_sequence %0(%r) : !zel.sequence<!riscv.reg>
  %2 = zel.randomize_sequence %1
  zel.embed_sequence %2 loc("embed")
  %3 = zel.interleave_sequences %2
  zel.embed_sequence %3 loc("interleaved")
}
