// One line per top-level test, in module order: symbol name, comma, template
// name. Names are written as they stand, so a comma in a name gives the line
// a third field. Other symbols are not listed and the IR is left unchanged.

// RUN: rm -rf %t && mkdir -p %t
// RUN: zel-opt %s -o %t/plain.mlir
// RUN: zel-opt %s --zel-print-test-names=filename=%t/names.txt -o %t/listed.mlir
// RUN: diff %t/plain.mlir %t/listed.mlir
// RUN: FileCheck %s --match-full-lines < %t/names.txt

// By default the list goes to standard output, ahead of the printed IR.
// RUN: zel-opt %s --zel-print-test-names | FileCheck %s --check-prefix=STDOUT

// CHECK:      a,b,a,b
// CHECK-NEXT: add_hart0,add
// CHECK-NEXT: add_hart1,add
// CHECK-NEXT: plain,plain
// CHECK-NOT:  {{.}}

// STDOUT:      a,b,a,b
// STDOUT-NEXT: add_hart0,add
// STDOUT-NEXT: add_hart1,add
// STDOUT-NEXT: plain,plain
// STDOUT-NEXT: module {

zel.test @"a,b"() {
}
zel.test @add_hart0() template "add" {
}
zel.sequence @not_a_test() {
}
zel.test @add_hart1() template "add" {
}
zel.test @plain() {
}
