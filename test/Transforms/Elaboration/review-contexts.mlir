// RUN: zel-opt %s --split-input-file --allow-unregistered-dialect --zel-elaborate --verify-diagnostics | FileCheck %s

// A switch made inside a sequence elaborated under #riscv.cpu<1> starts from
// that context: the exact registration (cpu<1>, cpu<2>) is used, not the one
// from the default context, and its arguments are the two contexts.

// CHECK-LABEL: zel.sequence @leaf_0() {
// CHECK-NEXT:    "test.leaf"()
// CHECK-LABEL: zel.sequence @mid_0() {
// CHECK-NEXT:    %[[G:.*]] = zel.get_sequence @one2two_0 : !zel.sequence
// CHECK-NEXT:    %[[R:.*]] = zel.randomize_sequence %[[G]]
// CHECK-NEXT:    zel.embed_sequence %[[R]]
// CHECK-NEXT:  }
// CHECK-LABEL: zel.sequence @to1_0() {
// CHECK-NEXT:    %[[FROM:.*]] = zel.constant #zel.default_context<!riscv.cpu>
// CHECK-NEXT:    %[[TO:.*]] = zel.constant #riscv.cpu<1>
// CHECK-NEXT:    "test.to1"(%[[FROM]], %[[TO]])
// CHECK-NEXT:    %[[G:.*]] = zel.get_sequence @mid_0 : !zel.sequence
// CHECK-LABEL: zel.sequence @one2two_0() {
// CHECK-NEXT:    %[[FROM:.*]] = zel.constant #riscv.cpu<1>
// CHECK-NEXT:    %[[TO:.*]] = zel.constant #riscv.cpu<2>
// CHECK-NEXT:    "test.one2two"(%[[FROM]], %[[TO]])
// CHECK-NEXT:    %[[G:.*]] = zel.get_sequence @leaf_0 : !zel.sequence
// CHECK-NOT:   @def2two_0
// CHECK-LABEL: zel.test @t_T() template "t" target @T {
// CHECK-NEXT:    %[[G:.*]] = zel.get_sequence @to1_0 : !zel.sequence
// CHECK-NEXT:    %[[R:.*]] = zel.randomize_sequence %[[G]]
// CHECK-NEXT:    zel.embed_sequence %[[R]]
// CHECK-NEXT:  }

zel.sequence @leaf() {
  "test.leaf"() : () -> ()
}
zel.sequence @mid() {
  %cpu2 = zel.constant #riscv.cpu<2>
  %l = zel.get_sequence @leaf : !zel.sequence
  zel.on_context %cpu2, %l : !riscv.cpu
}
zel.sequence @to1(%from: !riscv.cpu, %to: !riscv.cpu, %seq: !zel.sequence) {
  "test.to1"(%from, %to) : (!riscv.cpu, !riscv.cpu) -> ()
  %r = zel.randomize_sequence %seq
  zel.embed_sequence %r
}
zel.sequence @one2two(%from: !riscv.cpu, %to: !riscv.cpu, %seq: !zel.sequence) {
  "test.one2two"(%from, %to) : (!riscv.cpu, !riscv.cpu) -> ()
  %r = zel.randomize_sequence %seq
  zel.embed_sequence %r
}
zel.sequence @def2two(%from: !riscv.cpu, %to: !riscv.cpu, %seq: !zel.sequence) {
  "test.def2two"() : () -> ()
}
zel.target @T : !zel.dict<> {
  %a = zel.get_sequence @to1 : !zel.sequence<!riscv.cpu, !riscv.cpu, !zel.sequence>
  %b = zel.get_sequence @one2two : !zel.sequence<!riscv.cpu, !riscv.cpu, !zel.sequence>
  %c = zel.get_sequence @def2two : !zel.sequence<!riscv.cpu, !riscv.cpu, !zel.sequence>
  zel.context_switch #zel.default_context<!riscv.cpu> -> #riscv.cpu<2>, %c : !zel.sequence<!riscv.cpu, !riscv.cpu, !zel.sequence>
  zel.context_switch #zel.any_context<!riscv.cpu> -> #riscv.cpu<1>, %a : !zel.sequence<!riscv.cpu, !riscv.cpu, !zel.sequence>
  zel.context_switch #riscv.cpu<1> -> #riscv.cpu<2>, %b : !zel.sequence<!riscv.cpu, !riscv.cpu, !zel.sequence>
}
zel.test @t() {
  %cpu1 = zel.constant #riscv.cpu<1>
  %m = zel.get_sequence @mid : !zel.sequence
  zel.on_context %cpu1, %m : !riscv.cpu
}

// -----

// A sequence randomized under #riscv.cpu<1> cannot be placed under
// #riscv.cpu<2>; the message names both contexts.

zel.sequence @work() {}
zel.sequence @wrapper(%r: !zel.randomized_sequence) {
  // expected-error @below {{attempting to place sequence derived from work under context #riscv.cpu<2> : !riscv.cpu, but it was previously randomized for context #riscv.cpu<1> : !riscv.cpu}}
  zel.embed_sequence %r
}
zel.sequence @mid() {
  %w = zel.get_sequence @work : !zel.sequence
  %r = zel.randomize_sequence %w
  %cpu2 = zel.constant #riscv.cpu<2>
  %wr = zel.get_sequence @wrapper : !zel.sequence<!zel.randomized_sequence>
  %b = zel.substitute_sequence %wr(%r) : !zel.sequence<!zel.randomized_sequence>
  zel.on_context %cpu2, %b : !riscv.cpu
}
zel.sequence @switch(%from: !riscv.cpu, %to: !riscv.cpu, %seq: !zel.sequence) {
  %r = zel.randomize_sequence %seq
  zel.embed_sequence %r
}
zel.target @T : !zel.dict<> {
  %sw = zel.get_sequence @switch : !zel.sequence<!riscv.cpu, !riscv.cpu, !zel.sequence>
  zel.context_switch #zel.any_context<!riscv.cpu> -> #zel.any_context<!riscv.cpu>, %sw : !zel.sequence<!riscv.cpu, !riscv.cpu, !zel.sequence>
}
zel.test @t() {
  %cpu1 = zel.constant #riscv.cpu<1>
  %m = zel.get_sequence @mid : !zel.sequence
  zel.on_context %cpu1, %m : !riscv.cpu
}

// -----

// A switch registered by a test serves that test only: the next test of
// the same target starts from the target's registrations again.

zel.sequence @work() {}
zel.sequence @sw(%from: !riscv.cpu, %to: !riscv.cpu, %seq: !zel.sequence) {}
zel.target @T : !zel.dict<> {}
zel.test @a() {
  %sw = zel.get_sequence @sw : !zel.sequence<!riscv.cpu, !riscv.cpu, !zel.sequence>
  zel.context_switch #zel.default_context<!riscv.cpu> -> #riscv.cpu<1>, %sw : !zel.sequence<!riscv.cpu, !riscv.cpu, !zel.sequence>
  %cpu = zel.constant #riscv.cpu<1>
  %w = zel.get_sequence @work : !zel.sequence
  zel.on_context %cpu, %w : !riscv.cpu
}
zel.test @b() {
  %cpu = zel.constant #riscv.cpu<1>
  %w = zel.get_sequence @work : !zel.sequence
  // expected-error @below {{no context transition registered to switch from #zel.default_context<!riscv.cpu> : !riscv.cpu to #riscv.cpu<1> : !riscv.cpu}}
  zel.on_context %cpu, %w : !riscv.cpu
}
