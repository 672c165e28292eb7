// RUN: zel-opt %s --split-input-file --allow-unregistered-dialect --zel-elaborate --verify-diagnostics | FileCheck %s
// RUN: zel-opt %s --split-input-file --allow-unregistered-dialect --zel-elaborate=delete-unmatched-tests=false --verify-diagnostics | FileCheck %s --check-prefix=KEEP

// A test without entries is copied once per target, in target order, where
// the test stood; the test itself is erased.

// CHECK-LABEL: zel.target @A
// CHECK: zel.target @B
// CHECK: zel.test @before_A() template "before" target @A
// CHECK: zel.test @before_B() template "before" target @B
// CHECK: zel.test @t_A() template "t" target @A {
// CHECK-NEXT:   zel.constant "x"
// CHECK-NEXT:   zel.comment
// CHECK: zel.test @t_B() template "t" target @B {
// CHECK-NOT: zel.test
zel.target @A : !zel.dict<> {}
zel.target @B : !zel.dict<cpu: index> {
  %c = zel.constant 0 : index
  zel.yield %c : index
}
zel.test @before() {}
zel.test @t() {
  %s = zel.constant "x" : !zel.string
  zel.comment %s
}
// An entry of another type than the target's does not match.
zel.test @after(%cpu: i32) {}

// -----

// Entries must be a subset of the target's entries with identical types;
// extra target entries are fine. The body receives the needed values in the
// test's entry order.

// CHECK-LABEL: zel.test @sub_big(%b: index, %d: index) template "sub" target @big {
// CHECK-NEXT:   %[[B:.*]] = zel.constant 2 : index
// CHECK-NEXT:   %[[D:.*]] = zel.constant 4 : index
// CHECK-NEXT:   "test.use"(%[[B]], %[[D]])
// CHECK-NOT: @sub_wrong
// CHECK-NOT: @sub_small
zel.target @big : !zel.dict<a: index, b: index, c: index, d: index> {
  %a = zel.constant 1 : index
  %b = zel.constant 2 : index
  %c = zel.constant 3 : index
  %d = zel.constant 4 : index
  zel.yield %a, %b, %c, %d : index, index, index, index
}
zel.target @wrong : !zel.dict<b: i32, d: index> {
  %b = zel.constant 2 : i32
  %d = zel.constant 4 : index
  zel.yield %b, %d : i32, index
}
zel.target @small : !zel.dict<b: index> {
  %b = zel.constant 2 : index
  zel.yield %b : index
}
zel.test @sub(%b: index, %d: index) {
  "test.use"(%b, %d) : (index, index) -> ()
}

// -----

// Unmatched tests are erased by default and kept (unchanged, unelaborated,
// without a target) when asked for.

// CHECK-LABEL: zel.target @only
// CHECK-NOT: zel.test
// KEEP-LABEL: zel.target @only
// KEEP: zel.test @lonely(%x: i1) {
// KEEP-NEXT:   %[[C:.*]] = zel.constant 1 : index
// KEEP-NEXT:   "test.use"(%[[C]])
zel.target @only : !zel.dict<> {}
zel.test @lonely(%x: i1) {
  %c = zel.constant 1 : index
  "test.use"(%c) : (index) -> ()
}

// -----

// A test that already names a target is neither copied nor erased, and is
// elaborated with that target's values. A composed name that is taken gets
// a unique name.

// CHECK-LABEL: zel.target @T
// CHECK: zel.test @bound(%n: index) target @T {
// CHECK-NEXT: %[[N:.*]] = zel.constant 9 : index
// CHECK-NEXT: "test.use"(%[[N]])
// CHECK: zel.test @x_T_0(%n: index) template "x" target @T
// CHECK: zel.sequence @x_T
zel.target @T : !zel.dict<n: index> {
  %n = zel.constant 9 : index
  zel.yield %n : index
}
zel.test @bound(%n: index) target @T {
  "test.use"(%n) : (index) -> ()
}
zel.test @x(%n: index) {}
zel.sequence @x_T() {}

// -----

// The name of an erased test is free again: a later copy and a new sequence
// may take it.

// CHECK-LABEL: zel.sequence @s_0() {
// CHECK-LABEL: zel.target @A
// CHECK: zel.test @x_A() template "x" target @A {
// CHECK-NEXT: zel.get_sequence @s_0
zel.sequence @s() {
  "test.x"() : () -> ()
}
zel.target @A : !zel.dict<> {}
zel.test @x_A(%n: i32) {}
zel.test @s_0(%n: i32) {}
zel.test @x() {
  %s = zel.get_sequence @s : !zel.sequence
  %r = zel.randomize_sequence %s
  zel.embed_sequence %r
}

// -----

// A test bound to a target that does not exist is rejected before it could
// be elaborated.

zel.target @T : !zel.dict<> {}
// expected-error @below {{'zel.test' op target 'missing' does not name a target}}
zel.test @t() target @missing {}

// -----

// A test bound by hand to a target that lacks one of its entries gets no
// value for that argument; using it is an error, not a crash.

zel.target @T : !zel.dict<> {}
zel.test @t(%n: index) target @T {
  // expected-error @below {{'index.add' op uses a value that has no elaborated value}}
  %c = index.add %n, %n
}

// -----

zel.target @T : !zel.dict<> {}
zel.test @t(%n: index) target @T {
  // expected-error @below {{operand has no elaborated value}}
  // expected-note @below {{while materializing value for operand#0}}
  "test.use"(%n) : (index) -> ()
}
