// RUN: zel-opt %s | FileCheck %s
// RUN: zel-opt %s | zel-opt | FileCheck %s

// CHECK-LABEL: emit.file "out/a.s" {
// CHECK-NEXT:    emit.ref @missing
// CHECK-NEXT:    emit.ref @other
// CHECK-NEXT:  }
emit.file "out/a.s" {
  emit.ref @missing
  emit.ref @other
}

// CHECK-LABEL: emit.file "" {
// CHECK-NEXT:  }
emit.file "" {
}

// CHECK-LABEL: emit.file "-" attributes {note = 1 : i64} {
emit.file "-" attributes {note = 1} {
}
