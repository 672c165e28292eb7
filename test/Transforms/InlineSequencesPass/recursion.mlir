// RUN: zel-opt %s --zel-inline-sequences --split-input-file --verify-diagnostics | FileCheck %s
// RUN: zel-opt %s --zel-inline-sequences=fail-on-remaining=true --split-input-file --verify-diagnostics | FileCheck %s

// Only an embedding that the walk reaches within the expansion of the same
// sequence is refused: expanding it would never end.

zel.sequence @ping() {
  %0 = zel.get_sequence @pong : !zel.sequence
  %1 = zel.randomize_sequence %0
  zel.embed_sequence %1
}
zel.sequence @pong() {
  %0 = zel.get_sequence @ping : !zel.sequence
  %1 = zel.randomize_sequence %0
  zel.embed_sequence %1
}
zel.test @recursive() {
  %0 = zel.get_sequence @ping : !zel.sequence
  %1 = zel.randomize_sequence %0
  // expected-error @below {{'zel.embed_sequence' op sequence 'ping' cannot be inlined: it is embedded within its own expansion}}
  zel.embed_sequence %1
}

// -----

// Through an interleaving built inside the sequence's own expansion.

zel.sequence @self() {
  %0 = zel.get_sequence @self : !zel.sequence
  %1 = zel.randomize_sequence %0
  %2 = zel.interleave_sequences %1, %1 batch 1
  zel.embed_sequence %2
}
zel.test @interleaved() {
  %0 = zel.get_sequence @self : !zel.sequence
  %1 = zel.randomize_sequence %0
  // expected-error @below {{'zel.embed_sequence' op sequence 'self' cannot be inlined: it is embedded within its own expansion}}
  zel.embed_sequence %1
}

// -----

// Naming a recursive sequence without embedding it, and embedding the same
// sequence twice one after the other, are fine.

zel.sequence @loop() {
  %0 = zel.get_sequence @loop : !zel.sequence
  %1 = zel.randomize_sequence %0
  zel.embed_sequence %1
}
zel.sequence @names() {
  %r = zel.constant #riscv.reg<a0>
  riscv.add %r, %r, %r
  %0 = zel.get_sequence @loop : !zel.sequence
}
// CHECK-LABEL: zel.test @naming()
// CHECK-NEXT:    zel.constant #riscv.reg<a0>
// CHECK-NEXT:    riscv.add
// CHECK-NEXT:    zel.constant #riscv.reg<a0>
// CHECK-NEXT:    riscv.add
// CHECK-NEXT:  }
zel.test @naming() {
  %0 = zel.get_sequence @names : !zel.sequence
  %1 = zel.randomize_sequence %0
  zel.embed_sequence %1
  zel.embed_sequence %1
}

// -----

// An interleaving of two sequences, one of which embeds the other: the copies
// of @leaf come from its own body within the expansion of @mixed, which is
// no recursion.

zel.sequence @leaf() {
  %r = zel.constant #riscv.reg<a0>
  riscv.add %r, %r, %r
}
zel.sequence @mixed() {
  %0 = zel.get_sequence @leaf : !zel.sequence
  %1 = zel.randomize_sequence %0
  zel.embed_sequence %1
}
// CHECK-LABEL: zel.test @interleaving_mixed()
// CHECK-COUNT-2: riscv.add
// CHECK-NOT:     zel.
// CHECK:       }
zel.test @interleaving_mixed() {
  %0 = zel.get_sequence @leaf : !zel.sequence
  %1 = zel.randomize_sequence %0
  %2 = zel.get_sequence @mixed : !zel.sequence
  %3 = zel.randomize_sequence %2
  %4 = zel.interleave_sequences %1, %3 batch 1
  zel.embed_sequence %4
}
