// RUN: zel-opt %s --pass-pipeline="builtin.module(emit.file(zel-linear-scan-register-allocation))" | FileCheck %s

// A constraint computed from a register only filters its candidates: it does
// not extend the register's live range, so %w, used between the last use of
// %v and the constraint, may share t0 with it.

// CHECK-LABEL: emit.file "constraint-range"
// CHECK:         %[[V:.+]] = zel.constant #riscv.reg<t0>
// CHECK:         riscv.lui %[[V]]
// CHECK-NEXT:    %[[W:.+]] = zel.constant #riscv.reg<t0>
// CHECK-NEXT:    riscv.add %[[W]], %[[W]], %[[W]]
// CHECK-NOT:     zel.virtual_reg
emit.file "constraint-range" {
  zel.segment text {
    %v = zel.virtual_reg [#riscv.reg<zero>, #riscv.reg<t0>] : !riscv.reg
    %imm = zel.constant #zel.imm<20, 1>
    riscv.lui %v, %imm constrained
    %w = zel.virtual_reg [#riscv.reg<t0>] : !riscv.reg
    riscv.add %w, %w, %w
    %i = zel.register_to_index %v : !riscv.reg
    %zero = index.constant 0
    %ok = index.cmp ne(%i, %zero)
    zel.constraint %ok
  }
}
