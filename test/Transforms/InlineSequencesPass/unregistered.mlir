// RUN: zel-opt %s --allow-unregistered-dialect --zel-inline-sequences | FileCheck %s

// Operations the pass does not handle, unregistered ones included, are kept
// where they are, in the test and among the copies, and the sequence
// operations around them are still resolved.

zel.sequence @S() {
  %r = zel.constant #riscv.reg<a0>
  "other.in_body"(%r) : (!riscv.reg) -> ()
  riscv.add %r, %r, %r
}

// CHECK-LABEL: zel.test @t()
// CHECK-NEXT:    "other.before"() : () -> ()
// CHECK-NEXT:    %[[R:.+]] = zel.constant #riscv.reg<a0>
// CHECK-NEXT:    "other.in_body"(%[[R]]) : (!riscv.reg) -> ()
// CHECK-NEXT:    riscv.add %[[R]], %[[R]], %[[R]]
// CHECK-NEXT:    "other.after"() : () -> ()
// CHECK-NEXT:  }
zel.test @t() {
  %s = zel.get_sequence @S : !zel.sequence
  "other.before"() : () -> ()
  %q = zel.randomize_sequence %s
  zel.embed_sequence %q
  "other.after"() : () -> ()
}
