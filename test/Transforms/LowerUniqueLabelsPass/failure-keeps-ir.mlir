// RUN: not zel-opt %s --zel-lower-unique-labels --mlir-print-ir-after-failure 2>&1 | FileCheck %s

// Labels are checked before any of them is named: a string_to_label late in
// walk order leaves the unique labels before it untouched.

// CHECK:       error: 'zel.string_to_label' op string_to_label operations must be elaborated before lowering unique labels
// CHECK-LABEL: IR Dump After LowerUniqueLabelsPass Failed
// CHECK:         zel.label_unique_decl
// CHECK:         zel.string_to_label
// CHECK:         zel.label_unique_decl
// CHECK-NOT:     #zel.label<"loop_

emit.file "a.s" {
  %loop = zel.constant "loop" : !zel.string
  %l0 = zel.label_unique_decl %loop
  zel.label local %l0
  zel.segment text {
    %name = zel.constant "x" : !zel.string
    %x = zel.string_to_label %name
    zel.label local %x
  }
  %l1 = zel.label_unique_decl %loop
  zel.label local %l1
}
