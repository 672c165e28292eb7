// RUN: zel-opt %s --zel-materialize-constraints | FileCheck %s

// lui and auipc whose destination may be x0 get the check after them and are
// marked; the instruction itself stays. A destination that is a fixed
// register other than zero, or an instruction already marked, counts as
// materialized and is left alone. Nested operations are reached too.

// CHECK-LABEL: zel.test @t
// CHECK:         %[[V:.+]] = zel.virtual_reg
// CHECK:         riscv.lui %[[V]], %[[IMM:.+]] constrained
// CHECK-NEXT:    %[[I:.+]] = zel.register_to_index %[[V]] : !riscv.reg
// CHECK-NEXT:    %[[Z:.+]] = index.constant 0
// CHECK-NEXT:    %[[OK:.+]] = index.cmp ne(%[[I]], %[[Z]])
// CHECK-NEXT:    zel.constraint %[[OK]]
// CHECK-NEXT:    riscv.auipc %[[ZERO:.+]], %[[IMM]] constrained
// CHECK-NEXT:    zel.register_to_index %[[ZERO]]
// CHECK-NEXT:    index.constant 0
// CHECK-NEXT:    index.cmp
// CHECK-NEXT:    zel.constraint
// CHECK-NEXT:    riscv.lui %{{.+}}, %[[IMM]]{{$}}
// CHECK-NEXT:    riscv.lui %[[V]], %[[IMM]] constrained
// CHECK-NEXT:    arith.constant true
// CHECK-NEXT:    scf.if
// CHECK-NEXT:      riscv.auipc %[[V]], %[[IMM]] constrained
// CHECK-NEXT:      zel.register_to_index %[[V]]
// CHECK-NEXT:      index.constant 0
// CHECK-NEXT:      index.cmp
// CHECK-NEXT:      zel.constraint
// CHECK-NEXT:    }
// CHECK-NOT:     zel.register_to_index
zel.test @t() {
  %v = zel.virtual_reg [#riscv.reg<zero>, #riscv.reg<t0>] : !riscv.reg
  %zero = zel.constant #riscv.reg<zero>
  %t1 = zel.constant #riscv.reg<t1>
  %imm = zel.constant #zel.imm<20, 1>
  riscv.lui %v, %imm
  riscv.auipc %zero, %imm
  riscv.lui %t1, %imm
  riscv.lui %v, %imm constrained
  %true = arith.constant true
  scf.if %true {
    riscv.auipc %v, %imm
  }
}
