// The emission pipeline without options prints every test, in module order,
// as one file on standard error; nothing goes to standard output. Split
// output without a path fails in the file mapping before anything is printed.

// RUN: zel-opt %s --pass-pipeline='builtin.module(zel-emission-pipeline)' \
// RUN:   -o /dev/null 2>%t.err | count 0
// RUN: FileCheck %s < %t.err

// CHECK:      .text
// CHECK-NEXT:     # Begin of test 'second'
// CHECK-NEXT:     addi a0, zero, 2
// CHECK-NEXT:     # End of test 'second'
// CHECK-NEXT:     # Begin of test 'first'
// CHECK-NEXT:     addi a0, zero, 1
// CHECK-NEXT:     # End of test 'first'
// CHECK-NOT:  {{.}}

// RUN: not zel-opt %s --zel-emission-pipeline=split-output=true -o /dev/null 2>&1 \
// RUN:   | FileCheck %s --check-prefix=NOPATH
// NOPATH:      emission.mlir:[[# @LINE + 4]]:1: error: path must be specified when split-output is set
// NOPATH-NEXT: module {
// NOPATH-NEXT: ^
// NOPATH-NOT:  {{.}}
module {
  zel.test @second() {
    %a0 = zel.constant #riscv.reg<a0>
    %zero = zel.constant #riscv.reg<zero>
    %two = zel.constant #zel.imm<12, 2>
    riscv.addi %a0, %zero, %two
  }
  zel.test @first() {
    %a0 = zel.constant #riscv.reg<a0>
    %zero = zel.constant #riscv.reg<zero>
    %one = zel.constant #zel.imm<12, 1>
    riscv.addi %a0, %zero, %one
  }
}
