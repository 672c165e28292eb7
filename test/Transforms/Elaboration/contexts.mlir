// RUN: zel-opt %s --split-input-file --allow-unregistered-dialect --zel-elaborate --verify-diagnostics | FileCheck %s

// Switching from the default context to #riscv.cpu<1> embeds the switch
// sequence registered by the target, bound to (from, to, sequence) and
// elaborated under the new context; the sequence it runs is randomized
// there. Of the registrations (any, A) and (default, A) the exact one wins;
// a registration made twice keeps the second sequence.

// CHECK-LABEL: zel.sequence @work_0() {
// CHECK-NEXT:    %[[C:.*]] = zel.constant "work" : !zel.string
// CHECK-NEXT:    zel.comment %[[C]]
// CHECK-LABEL: zel.sequence @exact_0() {
// CHECK-NEXT:    %[[FROM:.*]] = zel.constant #zel.default_context<!riscv.cpu>
// CHECK-NEXT:    %[[TO:.*]] = zel.constant #riscv.cpu<1>
// CHECK-NEXT:    "test.switch"(%[[FROM]], %[[TO]])
// CHECK-NEXT:    %[[S:.*]] = zel.get_sequence @work_0 : !zel.sequence
// CHECK-NEXT:    %[[R:.*]] = zel.randomize_sequence %[[S]]
// CHECK-NEXT:    zel.embed_sequence %[[R]]
// CHECK-NEXT:  }
// CHECK-LABEL: zel.test @t_T(%cpu: !riscv.cpu)
// CHECK-NEXT:    %[[S:.*]] = zel.get_sequence @exact_0 : !zel.sequence
// CHECK-NEXT:    %[[R:.*]] = zel.randomize_sequence %[[S]]
// CHECK-NEXT:    zel.embed_sequence %[[R]]
// CHECK-NEXT:  }
zel.sequence @work() {
  %c = zel.constant "work" : !zel.string
  zel.comment %c
}
zel.sequence @any(%from: !riscv.cpu, %to: !riscv.cpu, %seq: !zel.sequence) {}
zel.sequence @first(%from: !riscv.cpu, %to: !riscv.cpu, %seq: !zel.sequence) {}
zel.sequence @exact(%from: !riscv.cpu, %to: !riscv.cpu, %seq: !zel.sequence) {
  "test.switch"(%from, %to) : (!riscv.cpu, !riscv.cpu) -> ()
  %r = zel.randomize_sequence %seq
  zel.embed_sequence %r
}
zel.target @T : !zel.dict<cpu: !riscv.cpu> {
  %any = zel.get_sequence @any : !zel.sequence<!riscv.cpu, !riscv.cpu, !zel.sequence>
  %first = zel.get_sequence @first : !zel.sequence<!riscv.cpu, !riscv.cpu, !zel.sequence>
  %exact = zel.get_sequence @exact : !zel.sequence<!riscv.cpu, !riscv.cpu, !zel.sequence>
  zel.context_switch #zel.any_context<!riscv.cpu> -> #riscv.cpu<1>, %any : !zel.sequence<!riscv.cpu, !riscv.cpu, !zel.sequence>
  zel.context_switch #zel.default_context<!riscv.cpu> -> #riscv.cpu<1>, %first : !zel.sequence<!riscv.cpu, !riscv.cpu, !zel.sequence>
  zel.context_switch #zel.default_context<!riscv.cpu> -> #riscv.cpu<1>, %exact : !zel.sequence<!riscv.cpu, !riscv.cpu, !zel.sequence>
  %cpu = zel.constant #riscv.cpu<1>
  zel.yield %cpu : !riscv.cpu
}
zel.test @t(%cpu: !riscv.cpu) {
  %s = zel.get_sequence @work : !zel.sequence
  zel.on_context %cpu, %s : !riscv.cpu
}

// -----

// With only (any, any) registered, every switch uses it.

// CHECK-LABEL: zel.sequence @wild_0() {
// CHECK-NEXT:    %[[FROM:.*]] = zel.constant #zel.default_context<!riscv.cpu>
// CHECK-NEXT:    %[[TO:.*]] = zel.constant #riscv.cpu<2>
// CHECK-NEXT:    "test.switch"(%[[FROM]], %[[TO]])
// CHECK-LABEL: zel.test @t_A
// CHECK-NEXT:    zel.get_sequence @wild_0
zel.sequence @work() {}
zel.sequence @wild(%from: !riscv.cpu, %to: !riscv.cpu, %seq: !zel.sequence) {
  "test.switch"(%from, %to) : (!riscv.cpu, !riscv.cpu) -> ()
}
zel.target @A : !zel.dict<> {
  %wild = zel.get_sequence @wild : !zel.sequence<!riscv.cpu, !riscv.cpu, !zel.sequence>
  zel.context_switch #zel.any_context<!riscv.cpu> -> #zel.any_context<!riscv.cpu>, %wild : !zel.sequence<!riscv.cpu, !riscv.cpu, !zel.sequence>
}
zel.test @t() {
  %cpu = zel.constant #riscv.cpu<2>
  %s = zel.get_sequence @work : !zel.sequence
  zel.on_context %cpu, %s : !riscv.cpu
}

// -----

// Of the partial wildcards, (from, any) is looked up before (any, to), and
// (any, to) before (any, any).

// CHECK-LABEL: zel.test @t_A
// CHECK-NEXT:    zel.get_sequence @from_any_0
// CHECK-LABEL: zel.test @t_B
// CHECK-NEXT:    zel.get_sequence @any_to_0
zel.sequence @work() {}
zel.sequence @from_any(%from: !riscv.cpu, %to: !riscv.cpu, %seq: !zel.sequence) {}
zel.sequence @any_to(%from: !riscv.cpu, %to: !riscv.cpu, %seq: !zel.sequence) {}
zel.sequence @any_any(%from: !riscv.cpu, %to: !riscv.cpu, %seq: !zel.sequence) {}
zel.target @A : !zel.dict<> {
  %at = zel.get_sequence @any_to : !zel.sequence<!riscv.cpu, !riscv.cpu, !zel.sequence>
  %fa = zel.get_sequence @from_any : !zel.sequence<!riscv.cpu, !riscv.cpu, !zel.sequence>
  zel.context_switch #zel.any_context<!riscv.cpu> -> #riscv.cpu<1>, %at : !zel.sequence<!riscv.cpu, !riscv.cpu, !zel.sequence>
  zel.context_switch #zel.default_context<!riscv.cpu> -> #zel.any_context<!riscv.cpu>, %fa : !zel.sequence<!riscv.cpu, !riscv.cpu, !zel.sequence>
}
zel.target @B : !zel.dict<> {
  %aa = zel.get_sequence @any_any : !zel.sequence<!riscv.cpu, !riscv.cpu, !zel.sequence>
  %at = zel.get_sequence @any_to : !zel.sequence<!riscv.cpu, !riscv.cpu, !zel.sequence>
  zel.context_switch #zel.any_context<!riscv.cpu> -> #zel.any_context<!riscv.cpu>, %aa : !zel.sequence<!riscv.cpu, !riscv.cpu, !zel.sequence>
  zel.context_switch #zel.any_context<!riscv.cpu> -> #riscv.cpu<1>, %at : !zel.sequence<!riscv.cpu, !riscv.cpu, !zel.sequence>
}
zel.test @t() {
  %cpu = zel.constant #riscv.cpu<1>
  %s = zel.get_sequence @work : !zel.sequence
  zel.on_context %cpu, %s : !riscv.cpu
}

// -----

// A target's registrations are not seen by the tests of another target: the
// copy for @A elaborates, the copy for @B fails.

zel.sequence @work() {}
zel.sequence @wild(%from: !riscv.cpu, %to: !riscv.cpu, %seq: !zel.sequence) {}
zel.target @A : !zel.dict<> {
  %wild = zel.get_sequence @wild : !zel.sequence<!riscv.cpu, !riscv.cpu, !zel.sequence>
  zel.context_switch #zel.any_context<!riscv.cpu> -> #zel.any_context<!riscv.cpu>, %wild : !zel.sequence<!riscv.cpu, !riscv.cpu, !zel.sequence>
}
zel.target @B : !zel.dict<> {}
zel.test @t() {
  %cpu = zel.constant #riscv.cpu<2>
  %s = zel.get_sequence @work : !zel.sequence
  // expected-error @below {{no context transition registered to switch from #zel.default_context<!riscv.cpu> : !riscv.cpu to #riscv.cpu<2> : !riscv.cpu}}
  zel.on_context %cpu, %s : !riscv.cpu
}

// -----

// Placing a sequence on the context that is current needs the unrandomized
// sequence as a value, which cannot be materialized.

zel.sequence @work() {}
zel.target @T : !zel.dict<> {}
zel.test @same() {
  %cpu = zel.constant #zel.default_context<!riscv.cpu>
  %s = zel.get_sequence @work : !zel.sequence
  // expected-error @below {{materializing a non-randomized sequence not supported yet}}
  // expected-note @below {{while materializing value for context switching for zel.on_context}}
  zel.on_context %cpu, %s : !riscv.cpu
}

// -----

// A sequence randomized in the test (default context) cannot be placed by a
// sequence elaborated under #riscv.cpu<1>.

zel.sequence @work() {}
zel.sequence @wrapper(%r: !zel.randomized_sequence) {
  // expected-error @below {{attempting to place sequence derived from work under context #riscv.cpu<1> : !riscv.cpu, but it was previously randomized for context 'default'}}
  zel.embed_sequence %r
}
zel.sequence @switch(%from: !riscv.cpu, %to: !riscv.cpu, %seq: !zel.sequence) {
  %r = zel.randomize_sequence %seq
  zel.embed_sequence %r
}
zel.target @T : !zel.dict<> {
  %sw = zel.get_sequence @switch : !zel.sequence<!riscv.cpu, !riscv.cpu, !zel.sequence>
  zel.context_switch #zel.default_context<!riscv.cpu> -> #riscv.cpu<1>, %sw : !zel.sequence<!riscv.cpu, !riscv.cpu, !zel.sequence>
}
zel.test @t() {
  %cpu = zel.constant #riscv.cpu<1>
  %work = zel.get_sequence @work : !zel.sequence
  %r = zel.randomize_sequence %work
  %w = zel.get_sequence @wrapper : !zel.sequence<!zel.randomized_sequence>
  %wr = zel.substitute_sequence %w(%r) : !zel.sequence<!zel.randomized_sequence>
  zel.on_context %cpu, %wr : !riscv.cpu
}
