// RUN: zel-opt %s --zel-inline-sequences | FileCheck %s

// Operations with regions among the copies, embedded directly and through an
// interleaving: inside the regions and after them, every copy refers to the
// bound argument, to copies made before the first region and after it, and
// to the results of the copied region operations.

zel.sequence @s(%r: !riscv.reg) {
  %c = arith.constant true
  %a = zel.constant #riscv.reg<a0>
  scf.if %c {
    riscv.add %r, %a, %a
  }
  %b = zel.constant #riscv.reg<a1>
  %x = scf.if %c -> (!riscv.reg) {
    scf.yield %b : !riscv.reg
  } else {
    scf.yield %r : !riscv.reg
  }
  riscv.sub %x, %b, %a
}

// CHECK-LABEL: zel.test @t()
// CHECK-NEXT:    %[[R:.+]] = zel.constant #riscv.reg<t0>
// CHECK-NEXT:    %[[C1:.+]] = arith.constant true
// CHECK-NEXT:    %[[A1:.+]] = zel.constant #riscv.reg<a0>
// CHECK-NEXT:    scf.if %[[C1]] {
// CHECK-NEXT:      riscv.add %[[R]], %[[A1]], %[[A1]]
// CHECK-NEXT:    }
// CHECK-NEXT:    %[[B1:.+]] = zel.constant #riscv.reg<a1>
// CHECK-NEXT:    %[[X1:.+]] = scf.if %[[C1]] -> (!riscv.reg) {
// CHECK-NEXT:      scf.yield %[[B1]] : !riscv.reg
// CHECK-NEXT:    } else {
// CHECK-NEXT:      scf.yield %[[R]] : !riscv.reg
// CHECK-NEXT:    }
// CHECK-NEXT:    riscv.sub %[[X1]], %[[B1]], %[[A1]]
// CHECK-NEXT:    %[[C2:.+]] = arith.constant true
// CHECK-NEXT:    %[[A2:.+]] = zel.constant #riscv.reg<a0>
// CHECK-NEXT:    scf.if %[[C2]] {
// CHECK-NEXT:      riscv.add %[[R]], %[[A2]], %[[A2]]
// CHECK-NEXT:    }
// CHECK-NEXT:    %[[B2:.+]] = zel.constant #riscv.reg<a1>
// CHECK-NEXT:    %[[X2:.+]] = scf.if %[[C2]] -> (!riscv.reg) {
// CHECK-NEXT:      scf.yield %[[B2]] : !riscv.reg
// CHECK-NEXT:    } else {
// CHECK-NEXT:      scf.yield %[[R]] : !riscv.reg
// CHECK-NEXT:    }
// CHECK-NEXT:    riscv.sub %[[X2]], %[[B2]], %[[A2]]
// CHECK-NEXT:  }
zel.test @t() {
  %r = zel.constant #riscv.reg<t0>
  %0 = zel.get_sequence @s : !zel.sequence<!riscv.reg>
  %1 = zel.substitute_sequence %0(%r) : !zel.sequence<!riscv.reg>
  %2 = zel.randomize_sequence %1
  zel.embed_sequence %2
  %3 = zel.interleave_sequences %2
  zel.embed_sequence %3
}
