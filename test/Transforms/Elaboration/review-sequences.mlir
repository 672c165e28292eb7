// RUN: zel-opt %s --allow-unregistered-dialect --zel-elaborate=seed=1 | FileCheck %s

// A randomized sequence handed to another sequence becomes an argument of
// the new sequence; it is materialized in the test after the receiving
// body has been elaborated, so the receiver draws first (37) and the
// sequence it receives second (235, under seed 1).

// CHECK-LABEL: zel.sequence @work_0() {
// CHECK-NEXT:    %[[N:.*]] = zel.constant 235 : index
// CHECK-NEXT:    "test.work"(%[[N]])
// CHECK-LABEL: zel.sequence @wrapper_0(%arg0: !zel.randomized_sequence) {
// CHECK-NEXT:    %[[N:.*]] = zel.constant 37 : index
// CHECK-NEXT:    "test.wrapper"(%[[N]])
// CHECK-NEXT:    zel.embed_sequence %arg0
// CHECK-NEXT:  }
// CHECK-LABEL: zel.test @t_T() template "t" target @T {
// CHECK-NEXT:    %[[W:.*]] = zel.get_sequence @work_0 : !zel.sequence
// CHECK-NEXT:    %[[RW:.*]] = zel.randomize_sequence %[[W]]
// CHECK-NEXT:    %[[S:.*]] = zel.get_sequence @wrapper_0 : !zel.sequence<!zel.randomized_sequence>
// CHECK-NEXT:    %[[B:.*]] = zel.substitute_sequence %[[S]](%[[RW]]) : !zel.sequence<!zel.randomized_sequence>
// CHECK-NEXT:    %[[R:.*]] = zel.randomize_sequence %[[B]]
// CHECK-NEXT:    zel.embed_sequence %[[R]]
// CHECK-NEXT:  }

zel.sequence @work() {
  %c0 = zel.constant 0 : index
  %c1000 = zel.constant 1000 : index
  %n = zel.random_number_in_range [%c0, %c1000]
  "test.work"(%n) : (index) -> ()
}
zel.sequence @wrapper(%r: !zel.randomized_sequence) {
  %c0 = zel.constant 0 : index
  %c1000 = zel.constant 1000 : index
  %n = zel.random_number_in_range [%c0, %c1000]
  "test.wrapper"(%n) : (index) -> ()
  zel.embed_sequence %r
}
zel.target @T : !zel.dict<> {}
zel.test @t() {
  %w = zel.get_sequence @work : !zel.sequence
  %r = zel.randomize_sequence %w
  %wr = zel.get_sequence @wrapper : !zel.sequence<!zel.randomized_sequence>
  %b = zel.substitute_sequence %wr(%r) : !zel.sequence<!zel.randomized_sequence>
  %rb = zel.randomize_sequence %b
  zel.embed_sequence %rb
}
