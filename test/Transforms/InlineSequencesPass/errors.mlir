// RUN: zel-opt %s --zel-inline-sequences --split-input-file --verify-diagnostics | FileCheck %s
// RUN: zel-opt %s --zel-inline-sequences=fail-on-remaining=true --split-input-file --verify-diagnostics

// A reference to something that is not a sequence is reported with or without
// the flag. Without it the walk of that test stops, nothing of it is erased,
// and the next test is still processed; with it the pass fails.

zel.sequence @s() {
  %r = zel.constant #riscv.reg<a0>
  riscv.add %r, %r, %r
}

// CHECK-LABEL: zel.test @bad()
// CHECK-NEXT:    zel.get_sequence @s
// CHECK-NEXT:    zel.randomize_sequence
// CHECK-NEXT:    zel.embed_sequence
// CHECK-NEXT:    zel.constant #riscv.reg<a0>
// CHECK-NEXT:    riscv.add
// CHECK-NEXT:    zel.get_sequence @good
zel.test @bad() {
  %0 = zel.get_sequence @s : !zel.sequence
  %1 = zel.randomize_sequence %0
  zel.embed_sequence %1
  // expected-error @below {{'zel.get_sequence' op referenced sequence not found}}
  %2 = zel.get_sequence @good : !zel.sequence
}

// CHECK-LABEL: zel.test @good()
// CHECK-NEXT:    zel.constant #riscv.reg<a0>
// CHECK-NEXT:    riscv.add
// CHECK-NEXT:  }
zel.test @good() {
  %0 = zel.get_sequence @s : !zel.sequence
  %1 = zel.randomize_sequence %0
  zel.embed_sequence %1
}

// -----

zel.sequence @s() {
}
zel.test @t() {
  // expected-error @below {{'zel.get_sequence' op referenced sequence not found}}
  %0 = zel.get_sequence @missing : !zel.sequence
}

// -----
