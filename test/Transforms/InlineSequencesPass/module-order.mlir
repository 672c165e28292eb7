// RUN: zel-opt %s --zel-inline-sequences 2>/dev/null | FileCheck %s
// RUN: zel-opt %s --zel-inline-sequences=fail-on-remaining=true --verify-diagnostics

// Tests are handled in the order of the module body, wherever they lie among
// the sequences, and a sequence defined after the test using it is found.
// With the flag the pass stops at the first failing test, so only the error
// of @second is reported, not that of @third, which comes after it.

zel.sequence @early() {
  %r = zel.constant #riscv.reg<a0>
  riscv.add %r, %r, %r
}

// CHECK-LABEL: zel.test @first()
// CHECK-NEXT:    zel.constant #riscv.reg<a1>
// CHECK-NEXT:    riscv.add
// CHECK-NEXT:  }
zel.test @first() {
  %0 = zel.get_sequence @late : !zel.sequence
  %1 = zel.randomize_sequence %0
  zel.embed_sequence %1
}

zel.sequence @late() {
  %r = zel.constant #riscv.reg<a1>
  riscv.add %r, %r, %r
}

// CHECK-LABEL: zel.test @second()
// CHECK-NEXT:    zel.get_sequence @early
// CHECK-NEXT:    zel.randomize_sequence
// CHECK-NEXT:    zel.embed_sequence
// CHECK-NEXT:    zel.constant #riscv.reg<a0>
// CHECK-NEXT:    riscv.add
// CHECK-NEXT:    zel.get_sequence @first
zel.test @second() {
  %0 = zel.get_sequence @early : !zel.sequence
  %1 = zel.randomize_sequence %0
  zel.embed_sequence %1
  // expected-error @below {{'zel.get_sequence' op referenced sequence not found}}
  %2 = zel.get_sequence @first : !zel.sequence
}

// CHECK-LABEL: zel.test @third()
// CHECK-NEXT:    zel.get_sequence @second
zel.test @third() {
  %0 = zel.get_sequence @second : !zel.sequence
}

// CHECK-LABEL: zel.test @fourth()
// CHECK-NEXT:    zel.constant #riscv.reg<a0>
// CHECK-NEXT:    riscv.add
// CHECK-NEXT:    zel.constant #riscv.reg<a1>
// CHECK-NEXT:    riscv.add
// CHECK-NEXT:  }
zel.test @fourth() {
  %0 = zel.get_sequence @early : !zel.sequence
  %1 = zel.randomize_sequence %0
  zel.embed_sequence %1
  %2 = zel.get_sequence @late : !zel.sequence
  %3 = zel.randomize_sequence %2
  zel.embed_sequence %3
}
