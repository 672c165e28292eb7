// RUN: zel-opt %s --zel-lower-unique-labels | FileCheck %s

// Every prefix is taken before any name is handed out, so the prefix loop_0
// of a later unique label keeps an earlier loop label from being named
// loop_0; that later label is then named after its own prefix, as loop_0_0.

// CHECK-LABEL: emit.file "a.s"
// CHECK:         zel.constant #zel.label<"loop_1">
// CHECK:         zel.constant #zel.label<"loop_0_0">
// CHECK:         zel.constant #zel.label<"loop_2">

emit.file "a.s" {
  %loop = zel.constant "loop" : !zel.string
  %loop0 = zel.constant "loop_0" : !zel.string
  %a = zel.label_unique_decl %loop
  %b = zel.label_unique_decl %loop0
  %c = zel.label_unique_decl %loop
  zel.label local %a
  zel.label local %b
  zel.label local %c
}
