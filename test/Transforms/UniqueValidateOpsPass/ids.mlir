// RUN: zel-opt %s --zel-unique-validate --split-input-file | FileCheck %s
// RUN: zel-opt %s --pass-pipeline="builtin.module(emit.file(zel-unique-validate))" --split-input-file | FileCheck %s --check-prefix=FILE

// Ops without an ID are numbered in walk order, nested ones included: the
// validate op inside the segment comes between its neighbours.

// CHECK-LABEL: module {
// CHECK:         zel.validate %{{.*}}, %{{.*}}, "validation_id" :
// CHECK:         zel.segment
// CHECK-NEXT:      zel.validate %{{.*}}, %{{.*}}, "validation_id_0" :
// CHECK:         zel.validate %{{.*}}, %{{.*}}, "validation_id_1" :
%a0 = zel.constant #riscv.reg<a0>
%d = zel.constant #zel.imm<12, 0>
%0 = zel.validate %a0, %d : !riscv.reg -> !zel.imm<12>
zel.segment text {
  %1 = zel.validate %a0, %d : !riscv.reg -> !zel.imm<12>
}
%2 = zel.validate %a0, %d : !riscv.reg -> !zel.imm<12>

// -----

// Existing IDs are reserved before new ones are handed out, even those that
// come later in walk order, and are kept as they are.

// CHECK-LABEL: module {
// CHECK-NEXT:    zel.constant
// CHECK-NEXT:    zel.constant
// CHECK-NEXT:    zel.validate %{{.*}}, %{{.*}}, "validation_id" :
// CHECK-NEXT:    zel.validate %{{.*}}, %{{.*}}, "validation_id_1" :
// CHECK-NEXT:    zel.validate %{{.*}}, %{{.*}}, "validation_id_0" :
// CHECK-NEXT:    zel.validate %{{.*}}, %{{.*}}, "validation_id_2" :
%a0 = zel.constant #riscv.reg<a0>
%d = zel.constant #zel.imm<12, 0>
%0 = zel.validate %a0, %d : !riscv.reg -> !zel.imm<12>
%1 = zel.validate %a0, %d : !riscv.reg -> !zel.imm<12>
%2 = zel.validate %a0, %d, "validation_id_0" : !riscv.reg -> !zel.imm<12>
%3 = zel.validate %a0, %d : !riscv.reg -> !zel.imm<12>

// -----

// An existing "validation_id" pushes the first new ID to validation_id_0.
// Two ops that already share an ID are left alone.

// CHECK-LABEL: module {
// CHECK:         zel.validate %{{.*}}, %{{.*}}, "validation_id_0" :
// CHECK-NEXT:    zel.validate %{{.*}}, %{{.*}}, "validation_id" :
// CHECK-NEXT:    zel.validate %{{.*}}, %{{.*}}, "twice" :
// CHECK-NEXT:    zel.validate %{{.*}}, %{{.*}}, "twice" :
%a0 = zel.constant #riscv.reg<a0>
%d = zel.constant #zel.imm<12, 0>
%0 = zel.validate %a0, %d : !riscv.reg -> !zel.imm<12>
%1 = zel.validate %a0, %d, "validation_id" : !riscv.reg -> !zel.imm<12>
%2 = zel.validate %a0, %d, "twice" : !riscv.reg -> !zel.imm<12>
%3 = zel.validate %a0, %d, "twice" : !riscv.reg -> !zel.imm<12>

// -----

// Nested on each output file, IDs are unique per file: both files start over.

// FILE-LABEL: emit.file "a.s"
// FILE:         zel.validate %{{.*}}, %{{.*}}, "validation_id" :
// FILE:         zel.validate %{{.*}}, %{{.*}}, "validation_id_0" :
// FILE-LABEL: emit.file "b.s"
// FILE:         zel.validate %{{.*}}, %{{.*}}, "validation_id" :
emit.file "a.s" {
  %a0 = zel.constant #riscv.reg<a0>
  %d = zel.constant #zel.imm<12, 0>
  %0 = zel.validate %a0, %d : !riscv.reg -> !zel.imm<12>
  %1 = zel.validate %a0, %d : !riscv.reg -> !zel.imm<12>
}
emit.file "b.s" {
  %a0 = zel.constant #riscv.reg<a0>
  %d = zel.constant #zel.imm<12, 0>
  %0 = zel.validate %a0, %d : !riscv.reg -> !zel.imm<12>
}
