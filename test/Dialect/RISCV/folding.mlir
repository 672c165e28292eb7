// RUN: zel-opt %s --split-input-file --allow-unregistered-dialect --canonicalize | FileCheck %s

// index -> register and register -> index follow the numbers x0..x31; the
// folded register is materialized as a zel.constant by the riscv dialect.
// An index without a register stays unfolded.

// CHECK-LABEL: "test.fold"
// CHECK-DAG: %[[ZERO:.*]] = zel.constant #riscv.reg<zero>
// CHECK-DAG: %[[A0:.*]] = zel.constant #riscv.reg<a0>
// CHECK-DAG: %[[T6:.*]] = zel.constant #riscv.reg<t6>
// CHECK-DAG: %[[C32:.*]] = zel.constant 32 : index
// CHECK-DAG: %[[N8:.*]] = zel.constant 8 : index
// CHECK-DAG: %[[N27:.*]] = zel.constant 27 : index
// CHECK-DAG: %[[BAD:.*]] = zel.index_to_register %[[C32]] : !riscv.reg
// CHECK: "test.use"(%[[ZERO]], %[[A0]], %[[T6]], %[[BAD]], %[[N8]], %[[N27]])
"test.fold"() ({
  %c0 = zel.constant 0 : index
  %c10 = zel.constant 10 : index
  %c31 = zel.constant 31 : index
  %c32 = zel.constant 32 : index
  %r0 = zel.index_to_register %c0 : !riscv.reg
  %r10 = zel.index_to_register %c10 : !riscv.reg
  %r31 = zel.index_to_register %c31 : !riscv.reg
  %r32 = zel.index_to_register %c32 : !riscv.reg
  %s0 = zel.constant #riscv.reg<s0>
  %s11 = zel.constant #riscv.reg<s11>
  %n8 = zel.register_to_index %s0 : !riscv.reg
  %n27 = zel.register_to_index %s11 : !riscv.reg
  "test.use"(%r0, %r10, %r31, %r32, %n8, %n27) : (!riscv.reg, !riscv.reg, !riscv.reg, !riscv.reg, index, index) -> ()
}) : () -> ()

// -----

// The floating-point registers fold the same way in their own class, and a
// virtual register draws from floating-point registers only.

// CHECK-LABEL: "test.ffold"
// CHECK-DAG: %[[FT11:.*]] = zel.constant #riscv.freg<ft11>
// CHECK-DAG: %[[N10:.*]] = zel.constant 10 : index
// CHECK-DAG: %[[V:.*]] = zel.virtual_reg [#riscv.freg<ft0>, #riscv.freg<fa1>] : !riscv.freg
// CHECK: "test.use"(%[[FT11]], %[[N10]], %[[V]])
"test.ffold"() ({
  %c31 = zel.constant 31 : index
  %f31 = zel.index_to_register %c31 : !riscv.freg
  %fa0 = zel.constant #riscv.freg<fa0>
  %n10 = zel.register_to_index %fa0 : !riscv.freg
  %v = zel.virtual_reg [#riscv.freg<ft0>, #riscv.freg<fa1>] : !riscv.freg
  "test.use"(%f31, %n10, %v) : (!riscv.freg, index, !riscv.freg) -> ()
}) : () -> ()
