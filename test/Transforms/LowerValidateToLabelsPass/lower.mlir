// RUN: zel-opt %s --zel-lower-validate-to-labels --split-input-file | FileCheck %s

// Each validate op becomes, where it stood, a global label named after its
// register and ID; its value and extra results are replaced by the defaults,
// position by position. The register constant that only fed the validate op
// is gone; the one still used stays. ID bytes other than letters, digits, "_"
// and "." are written as "$" and two hex digits.

// CHECK-LABEL: module {
// CHECK-NEXT:    %[[A1:.+]] = zel.constant #riscv.reg<a1>
// CHECK-NEXT:    %[[D:.+]] = zel.constant #zel.imm<12, 1>
// CHECK-NEXT:    %[[X:.+]] = zel.constant #zel.imm<12, 2>
// CHECK-NEXT:    %[[Y:.+]] = zel.constant #zel.imm<12, 3>
// CHECK-NEXT:    riscv.addi %[[A1]], %[[A1]], %[[D]]
// CHECK-NEXT:    %[[L0:.+]] = zel.constant #zel.label<"__zel_validate_a0_validation_id">
// CHECK-NEXT:    zel.label global %[[L0]]
// CHECK-NEXT:    riscv.addi %[[A1]], %[[A1]], %[[D]]
// CHECK-NEXT:    %[[L1:.+]] = zel.constant #zel.label<"__zel_validate_t6_a$20b$24c.d_e">
// CHECK-NEXT:    zel.label global %[[L1]]
// CHECK-NEXT:    riscv.addi %[[A1]], %[[A1]], %[[X]]
// CHECK-NEXT:    riscv.addi %[[A1]], %[[A1]], %[[Y]]
// CHECK-NEXT:    riscv.addi %[[A1]], %[[A1]], %[[D]]
// CHECK-NEXT:  }
%a0 = zel.constant #riscv.reg<a0>
%a1 = zel.constant #riscv.reg<a1>
%t6 = zel.constant #riscv.reg<t6>
%d = zel.constant #zel.imm<12, 1>
%x = zel.constant #zel.imm<12, 2>
%y = zel.constant #zel.imm<12, 3>
%z = zel.constant #zel.imm<12, 4>
riscv.addi %a1, %a1, %d
%v = zel.validate %a0, %d, "validation_id" : !riscv.reg -> !zel.imm<12>
riscv.addi %a1, %a1, %v
%w, %e0, %e1 = zel.validate %t6, %d, "a b$c.d_e" (%x, %y else %z, %z) : !riscv.reg -> !zel.imm<12>, !zel.imm<12>, !zel.imm<12>
riscv.addi %a1, %a1, %e0
riscv.addi %a1, %a1, %e1
riscv.addi %a1, %a1, %w

// -----

// Without validate ops nothing changes, not even dead constants.

// CHECK-LABEL: module {
// CHECK-NEXT:    zel.constant #riscv.reg<a0>
// CHECK-NEXT:    zel.constant #zel.imm<12, 1>
// CHECK-NEXT:  }
%a0 = zel.constant #riscv.reg<a0>
%d = zel.constant #zel.imm<12, 1>
