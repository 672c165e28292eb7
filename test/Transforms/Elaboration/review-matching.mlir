// RUN: zel-opt %s --split-input-file --allow-unregistered-dialect --zel-elaborate | FileCheck %s

// Entry names are compared byte-wise, a proper prefix sorting first: a test
// needing "ab" takes the value of "ab" and not of "a" or "abc", and "abc"
// matches both the target that offers it among others and the one that
// offers only it.

// CHECK-LABEL: zel.test @t_T(%ab: index) template "t" target @T {
// CHECK-NEXT:    %[[V:.*]] = zel.constant 2 : index
// CHECK-NEXT:    "test.use"(%[[V]])
// CHECK-LABEL: zel.test @u_T(%abc: index) template "u" target @T {
// CHECK-NEXT:    %[[V:.*]] = zel.constant 3 : index
// CHECK-NEXT:    "test.use"(%[[V]])
// CHECK-LABEL: zel.test @u_U(%abc: index) template "u" target @U {
// CHECK-NEXT:    %[[V:.*]] = zel.constant 30 : index
// CHECK-NEXT:    "test.use"(%[[V]])
// CHECK-NOT:   zel.test

zel.target @T : !zel.dict<a: index, ab: index, abc: index> {
  %a = zel.constant 1 : index
  %b = zel.constant 2 : index
  %c = zel.constant 3 : index
  zel.yield %a, %b, %c : index, index, index
}
zel.target @U : !zel.dict<abc: index> {
  %c = zel.constant 30 : index
  zel.yield %c : index
}
zel.test @t(%ab: index) {
  "test.use"(%ab) : (index) -> ()
}
zel.test @u(%abc: index) {
  "test.use"(%abc) : (index) -> ()
}

// -----

// The copy of @a for @b would be named a_b, which a later test still holds
// when the copy is made: the copy is renamed, and keeps its name after @a_b
// itself has been replaced by its own copy.

// CHECK-LABEL: zel.target @b
// CHECK-NEXT:  }
// CHECK-NEXT:  zel.test @a_b_0() template "a" target @b {
// CHECK-NEXT:    "test.from_a"()
// CHECK-NEXT:  }
// CHECK-NEXT:  zel.test @a_b_b() template "a_b" target @b {
// CHECK-NEXT:    "test.from_a_b"()
// CHECK-NEXT:  }
// CHECK-NEXT: }

zel.target @b : !zel.dict<> {}
zel.test @a() {
  "test.from_a"() : () -> ()
}
zel.test @a_b() {
  "test.from_a_b"() : () -> ()
}
