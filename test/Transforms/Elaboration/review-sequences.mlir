// RUN: zel-opt %s --split-input-file --allow-unregistered-dialect --zel-elaborate=seed=1 | FileCheck %s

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

// -----

// Target resources stay the test's arguments wherever they are needed: a
// context equal to the target's, even one built in the test, is the
// argument (another context is a constant), and a target memory block used
// by a sequence becomes that sequence's argument, bound to the test's.

// CHECK-LABEL: zel.sequence @s_0(%arg0: !zel.memory_block<32>) {
// CHECK-NEXT:    %[[C4:.*]] = zel.constant 4 : index
// CHECK-NEXT:    %[[MEM:.*]] = zel.memory_alloc %arg0, %[[C4]], %[[C4]] : !zel.memory_block<32>
// CHECK-NEXT:    "test.use"(%[[MEM]])
// CHECK-LABEL: zel.test @t_T(%cpu: !riscv.cpu, %m: !zel.memory_block<32>) template "t" target @T {
// CHECK-NEXT:    %[[OTHER:.*]] = zel.constant #riscv.cpu<2>
// CHECK-NEXT:    "test.use"(%cpu, %[[OTHER]])
// CHECK-NEXT:    %[[S:.*]] = zel.get_sequence @s_0 : !zel.sequence<!zel.memory_block<32>>
// CHECK-NEXT:    %[[B:.*]] = zel.substitute_sequence %[[S]](%m) : !zel.sequence<!zel.memory_block<32>>
// CHECK-NEXT:    %[[R:.*]] = zel.randomize_sequence %[[B]]
// CHECK-NEXT:    zel.embed_sequence %[[R]]
// CHECK-NEXT:  }

zel.sequence @s(%m: !zel.memory_block<32>) {
  %c4 = zel.constant 4 : index
  %mem = zel.memory_alloc %m, %c4, %c4 : !zel.memory_block<32>
  "test.use"(%mem) : (!zel.memory<32>) -> ()
}
zel.target @T : !zel.dict<cpu: !riscv.cpu, m: !zel.memory_block<32>> {
  %c = zel.constant #riscv.cpu<1>
  %m = zel.memory_block_declare [0x1000, 0x1fff] : !zel.memory_block<32>
  zel.yield %c, %m : !riscv.cpu, !zel.memory_block<32>
}
zel.test @t(%cpu: !riscv.cpu, %m: !zel.memory_block<32>) {
  %local = zel.constant #riscv.cpu<1>
  %other = zel.constant #riscv.cpu<2>
  "test.use"(%local, %other) : (!riscv.cpu, !riscv.cpu) -> ()
  %s = zel.get_sequence @s : !zel.sequence<!zel.memory_block<32>>
  %b = zel.substitute_sequence %s(%m) : !zel.sequence<!zel.memory_block<32>>
  %r = zel.randomize_sequence %b
  zel.embed_sequence %r
}

// -----

// New sequence names skip taken names and never reuse them: @s gives s_1
// (s_0 is a sequence of the module) and then s_2; @s_0 gives s_0_0.

// CHECK-LABEL: zel.sequence @s_1() {
// CHECK-NEXT:    "test.s"()
// CHECK-LABEL: zel.sequence @s_2() {
// CHECK-NEXT:    "test.s"()
// CHECK-LABEL: zel.sequence @s() {
// CHECK-LABEL: zel.sequence @s_0_0() {
// CHECK-NEXT:    "test.s0"()
// CHECK-LABEL: zel.sequence @s_0() {
// CHECK-LABEL: zel.test @t_T
// CHECK-NEXT:    zel.get_sequence @s_1
// CHECK-NEXT:    zel.randomize_sequence
// CHECK-NEXT:    zel.embed_sequence
// CHECK-NEXT:    zel.get_sequence @s_0_0
// CHECK-NEXT:    zel.randomize_sequence
// CHECK-NEXT:    zel.embed_sequence
// CHECK-NEXT:    zel.get_sequence @s_2

zel.sequence @s() {
  "test.s"() : () -> ()
}
zel.sequence @s_0() {
  "test.s0"() : () -> ()
}
zel.target @T : !zel.dict<> {}
zel.test @t() {
  %a = zel.get_sequence @s : !zel.sequence
  %b = zel.get_sequence @s_0 : !zel.sequence
  %ra = zel.randomize_sequence %a
  %rb = zel.randomize_sequence %b
  %ra2 = zel.randomize_sequence %a
  zel.embed_sequence %ra
  zel.embed_sequence %rb
  zel.embed_sequence %ra2
}
