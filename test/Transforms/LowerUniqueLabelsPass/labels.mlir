// RUN: zel-opt %s --pass-pipeline="builtin.module(emit.file(zel-lower-unique-labels))" | FileCheck %s

// Unique labels are numbered per prefix in walk order, never get the bare
// prefix, and skip every label name already in the file, also one that comes
// later. Each file has names of its own.

// CHECK-LABEL: emit.file "a.s"
// CHECK:         %[[L0:.+]] = zel.constant #zel.label<"loop_0">
// CHECK:         zel.segment text {
// CHECK:           %[[L1:.+]] = zel.constant #zel.label<"loop_1">
// CHECK-NEXT:      zel.label local %[[L1]]
// CHECK:           zel.constant #zel.label<"a_0">
// CHECK:           zel.constant #zel.label<"b_0">
// CHECK:         }
// CHECK:         zel.label local %[[L0]]
// CHECK-NOT:     label_unique_decl
emit.file "a.s" {
  %loop = zel.constant "loop" : !zel.string
  %l0 = zel.label_unique_decl %loop
  zel.segment text {
    %loop2 = zel.constant "loop" : !zel.string
    %l1 = zel.label_unique_decl %loop2
    zel.label local %l1
    %plain = zel.constant #zel.label<"loop">
    zel.label local %plain
    %a = zel.constant "a" : !zel.string
    %b = zel.constant "b" : !zel.string
    %la = zel.label_unique_decl %a
    %lb = zel.label_unique_decl %b
    zel.label local %la
    zel.label local %lb
  }
  zel.label local %l0
}

// CHECK-LABEL: emit.file "b.s"
// CHECK:         zel.constant #zel.label<"loop_1">
// CHECK:         zel.constant #zel.label<"loop_2">
// CHECK:         zel.constant #zel.label<"loop_0">
emit.file "b.s" {
  %loop = zel.constant "loop" : !zel.string
  %l0 = zel.label_unique_decl %loop
  %l1 = zel.label_unique_decl %loop
  zel.label local %l0
  zel.label local %l1
  %taken = zel.constant #zel.label<"loop_0">
  zel.label local %taken
}

// Numbering follows block order to the last operation of a block.

// CHECK-LABEL: emit.file "c.s"
// CHECK:         %[[X0:.+]] = zel.constant #zel.label<"x_0">
// CHECK-NEXT:    zel.label local %[[X0]]
// CHECK-NEXT:    %[[X1:.+]] = zel.constant #zel.label<"x_1">
// CHECK-NEXT:    zel.label local %[[X1]]
// CHECK-NEXT:    %[[X2:.+]] = zel.constant #zel.label<"x_2">
// CHECK-NEXT:    zel.label local %[[X2]]
// CHECK-NEXT:    %[[X3:.+]] = zel.constant #zel.label<"x_3">
// CHECK-NEXT:    zel.label local %[[X3]]
// CHECK-NEXT:    %[[X4:.+]] = zel.constant #zel.label<"x_4">
// CHECK-NEXT:    zel.label local %[[X4]]
emit.file "c.s" {
  %x = zel.constant "x" : !zel.string
  %x0 = zel.label_unique_decl %x
  zel.label local %x0
  %x1 = zel.label_unique_decl %x
  zel.label local %x1
  %x2 = zel.label_unique_decl %x
  zel.label local %x2
  %x3 = zel.label_unique_decl %x
  zel.label local %x3
  %x4 = zel.label_unique_decl %x
  zel.label local %x4
}
