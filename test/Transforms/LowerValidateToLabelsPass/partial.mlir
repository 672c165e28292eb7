// RUN: not zel-opt %s --zel-lower-validate-to-labels --mlir-print-ir-after-failure 2>&1 | FileCheck %s

// A failure keeps the labels made before it and leaves the validate ops from
// the failing one on untouched. Operations that lost their last use are not
// cleaned up: the register constant that only fed the lowered op stays.

// CHECK:       error: expected ID to be set
// CHECK-LABEL: IR Dump After LowerValidateToLabelsPass Failed
// CHECK:         %[[A0:.+]] = zel.constant #riscv.reg<a0>
// CHECK-NEXT:    zel.constant #riscv.reg<a1>
// CHECK-NEXT:    %[[D:.+]] = zel.constant #zel.imm<12, 0>
// CHECK-NEXT:    %[[L:.+]] = zel.constant #zel.label<"__zel_validate_a1_first">
// CHECK-NEXT:    zel.label global %[[L]]
// CHECK-NEXT:    zel.validate %[[A0]], %[[D]] :
// CHECK-NEXT:    zel.validate %[[A0]], %[[D]], "later" :

zel.test @partial() {
  %a0 = zel.constant #riscv.reg<a0>
  %a1 = zel.constant #riscv.reg<a1>
  %d = zel.constant #zel.imm<12, 0>
  %v = zel.validate %a1, %d, "first" : !riscv.reg -> !zel.imm<12>
  %w = zel.validate %a0, %d : !riscv.reg -> !zel.imm<12>
  %u = zel.validate %a0, %d, "later" : !riscv.reg -> !zel.imm<12>
}
