// RUN: zel-opt %s --split-input-file --allow-unregistered-dialect --zel-elaborate=seed=1 | FileCheck %s

// mt19937 seeded with 1 yields 1791095845, 4282876139, 3093770124,
// 4005303368, 491263; masked with 1023 for [0, 1000]: 37, 235, 908, 72, 767.
//
// Targets are elaborated before any test, even one that comes later in the
// module, and every body starts a generator of its own: the target and the
// test both draw 37 first. New sequence names skip module symbols (@s_0 is
// the target) and keep counting across bodies. Randomizing draws nothing;
// a sequence body draws when it is first materialized, between the draws of
// the test that come before and after its embedding, and a randomization
// embedded twice is materialized once.

// CHECK-LABEL: zel.sequence @s_1() {
// CHECK-NEXT:    %[[N:.*]] = zel.constant 37 : index
// CHECK-NEXT:    %[[R:.*]] = zel.constant 235 : index
// CHECK-NEXT:    "test.use"(%[[N]], %[[R]])
// CHECK-LABEL: zel.sequence @s_2() {
// CHECK-NEXT:    %[[N:.*]] = zel.constant 37 : index
// CHECK-NEXT:    %[[R:.*]] = zel.constant 908 : index
// CHECK-NEXT:    "test.use"(%[[N]], %[[R]])
// CHECK-LABEL: zel.sequence @s_3() {
// CHECK-NEXT:    %[[N:.*]] = zel.constant 37 : index
// CHECK-NEXT:    %[[R:.*]] = zel.constant 72 : index
// CHECK-NEXT:    "test.use"(%[[N]], %[[R]])
// CHECK-LABEL: zel.sequence @s(
// CHECK-LABEL: zel.test @t_s_0() template "t" target @s_0 {
// CHECK-NEXT:    %[[G1:.*]] = zel.get_sequence @s_2 : !zel.sequence
// CHECK-NEXT:    %[[R1:.*]] = zel.randomize_sequence %[[G1]]
// CHECK-NEXT:    zel.embed_sequence %[[R1]]
// CHECK-NEXT:    %[[G0:.*]] = zel.get_sequence @s_3 : !zel.sequence
// CHECK-NEXT:    %[[R0:.*]] = zel.randomize_sequence %[[G0]]
// CHECK-NEXT:    zel.embed_sequence %[[R0]]
// CHECK-NEXT:    zel.embed_sequence %[[R1]]
// CHECK-NEXT:    %[[A:.*]] = zel.constant 37 : index
// CHECK-NEXT:    %[[B:.*]] = zel.constant 235 : index
// CHECK-NEXT:    %[[C:.*]] = zel.constant 767 : index
// CHECK-NEXT:    "test.use"(%[[A]], %[[B]], %[[C]])
// CHECK-NEXT:  }
// CHECK-LABEL: zel.target @s_0
// CHECK-NEXT:    %[[G:.*]] = zel.get_sequence @s_1 : !zel.sequence
// CHECK-NEXT:    %[[R:.*]] = zel.randomize_sequence %[[G]]
// CHECK-NEXT:    zel.embed_sequence %[[R]]
// CHECK-NEXT:  }

zel.sequence @s(%n: index) {
  %c0 = zel.constant 0 : index
  %c1000 = zel.constant 1000 : index
  %r = zel.random_number_in_range [%c0, %c1000]
  "test.use"(%n, %r) : (index, index) -> ()
}
zel.test @t() {
  %c0 = zel.constant 0 : index
  %c1000 = zel.constant 1000 : index
  %a = zel.random_number_in_range [%c0, %c1000]
  %s = zel.get_sequence @s : !zel.sequence<index>
  %s1 = zel.substitute_sequence %s(%a) : !zel.sequence<index>
  %r0 = zel.randomize_sequence %s1
  %r1 = zel.randomize_sequence %s1
  %b = zel.random_number_in_range [%c0, %c1000]
  zel.embed_sequence %r1
  zel.embed_sequence %r0
  zel.embed_sequence %r1
  %c = zel.random_number_in_range [%c0, %c1000]
  "test.use"(%a, %b, %c) : (index, index, index) -> ()
}
zel.target @s_0 : !zel.dict<> {
  %c0 = zel.constant 0 : index
  %c1000 = zel.constant 1000 : index
  %a = zel.random_number_in_range [%c0, %c1000]
  %s = zel.get_sequence @s : !zel.sequence<index>
  %s1 = zel.substitute_sequence %s(%a) : !zel.sequence<index>
  %r0 = zel.randomize_sequence %s1
  zel.embed_sequence %r0
}

// -----

// Each target starts from the seed too, and a test's generator does not
// continue from its target's: @A draws 37 and yields its second draw (235),
// @B yields its first; both copies of the test draw 37.

// CHECK-LABEL: zel.target @A
// CHECK-NEXT:    %[[M:.*]] = zel.constant 235 : index
// CHECK-NEXT:    zel.yield %[[M]] : index
// CHECK-LABEL: zel.target @B
// CHECK-NEXT:    %[[N:.*]] = zel.constant 37 : index
// CHECK-NEXT:    zel.yield %[[N]] : index
// CHECK-LABEL: zel.test @t_A
// CHECK-NEXT:    %[[N:.*]] = zel.constant 235 : index
// CHECK-NEXT:    %[[X:.*]] = zel.constant 37 : index
// CHECK-NEXT:    "test.use"(%[[N]], %[[X]])
// CHECK-LABEL: zel.test @t_B
// CHECK-NEXT:    %[[N:.*]] = zel.constant 37 : index
// CHECK-NEXT:    "test.use"(%[[N]], %[[N]])

zel.target @A : !zel.dict<n: index> {
  %c0 = zel.constant 0 : index
  %c1000 = zel.constant 1000 : index
  %n = zel.random_number_in_range [%c0, %c1000]
  %m = zel.random_number_in_range [%c0, %c1000]
  zel.yield %m : index
}
zel.target @B : !zel.dict<n: index> {
  %c0 = zel.constant 0 : index
  %c1000 = zel.constant 1000 : index
  %n = zel.random_number_in_range [%c0, %c1000]
  zel.yield %n : index
}
zel.test @t(%n: index) {
  %c0 = zel.constant 0 : index
  %c1000 = zel.constant 1000 : index
  %x = zel.random_number_in_range [%c0, %c1000]
  "test.use"(%n, %x) : (index, index) -> ()
}
