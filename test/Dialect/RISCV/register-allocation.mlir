// RUN: zel-opt %s --pass-pipeline="builtin.module(emit.file(zel-linear-scan-register-allocation))" | FileCheck %s

// Virtual floating-point registers are allocated alongside integer ones. The
// two classes never conflict: a0 is free for %x although fa0 is live
// throughout, while %f and %g, live at the same time as fa0 and as each
// other, get the next floating-point registers of their lists.

// CHECK-LABEL: emit.file "fp"
// CHECK-DAG: %[[FA0:.*]] = zel.constant #riscv.freg<fa0>
// CHECK-DAG: %[[A0:.*]] = zel.constant #riscv.reg<a0>
// CHECK-DAG: %[[FA1:.*]] = zel.constant #riscv.freg<fa1>
// CHECK-DAG: %[[FA2:.*]] = zel.constant #riscv.freg<fa2>
// CHECK:     riscv.fcvt.d.l %[[FA1]], %[[A0]]
// CHECK-NEXT: riscv.fadd.d %[[FA2]], %[[FA1]], %[[FA0]], rtz
// CHECK-NEXT: riscv.fcvt.l.d %[[A0]], %[[FA2]], rtz
// CHECK-NEXT: riscv.fmv.x.d %[[A0]], %[[FA0]]
emit.file "fp" {
  zel.segment text {
    %fa0 = zel.constant #riscv.freg<fa0>
    %x = zel.virtual_reg [#riscv.reg<a0>, #riscv.reg<a1>] : !riscv.reg
    %f = zel.virtual_reg [#riscv.freg<fa0>, #riscv.freg<fa1>, #riscv.freg<fa2>] : !riscv.freg
    %g = zel.virtual_reg [#riscv.freg<fa0>, #riscv.freg<fa1>, #riscv.freg<fa2>] : !riscv.freg
    riscv.fcvt.d.l %f, %x
    riscv.fadd.d %g, %f, %fa0, rtz
    riscv.fcvt.l.d %x, %g, rtz
    riscv.fmv.x.d %x, %fa0
  }
}
