// RUN: zel-opt %s --split-input-file --allow-unregistered-dialect --zel-elaborate --verify-diagnostics | FileCheck %s

// Each randomization that is embedded becomes a new sequence s_0, s_1, ...
// placed before s and holding the elaborated body; the test refers to it.
// A randomization embedded twice is materialized once. A virtual register
// of the test used by the body becomes an argument of the new sequence,
// bound in the test by substitute_sequence.

// CHECK-LABEL: zel.sequence @s_0(%arg0: !riscv.reg) {
// CHECK-NEXT:    %[[IMM:.*]] = zel.constant #zel.imm<12, 5>
// CHECK-NEXT:    riscv.addi %arg0, %arg0, %[[IMM]]
// CHECK-NEXT:  }
// CHECK-LABEL: zel.sequence @s_1(%arg0: !riscv.reg) {
// CHECK-NEXT:    %[[IMM:.*]] = zel.constant #zel.imm<12, 7>
// CHECK-NEXT:    riscv.addi %arg0, %arg0, %[[IMM]]
// CHECK-NEXT:  }
// CHECK-LABEL: zel.sequence @s(
// CHECK-LABEL: zel.test @t_T
// CHECK-NEXT:    %[[REG:.*]] = zel.virtual_reg [#riscv.reg<t0>] : !riscv.reg
// CHECK-NEXT:    %[[S0:.*]] = zel.get_sequence @s_0 : !zel.sequence<!riscv.reg>
// CHECK-NEXT:    %[[B0:.*]] = zel.substitute_sequence %[[S0]](%[[REG]]) : !zel.sequence<!riscv.reg>
// CHECK-NEXT:    %[[R0:.*]] = zel.randomize_sequence %[[B0]]
// CHECK-NEXT:    zel.embed_sequence %[[R0]]
// CHECK-NEXT:    zel.embed_sequence %[[R0]]
// CHECK-NEXT:    %[[S1:.*]] = zel.get_sequence @s_1 : !zel.sequence<!riscv.reg>
// CHECK-NEXT:    %[[B1:.*]] = zel.substitute_sequence %[[S1]](%[[REG]]) : !zel.sequence<!riscv.reg>
// CHECK-NEXT:    %[[R1:.*]] = zel.randomize_sequence %[[B1]]
// CHECK-NEXT:    zel.embed_sequence %[[R1]]
// CHECK-NEXT:  }
zel.sequence @s(%reg: !riscv.reg, %n: index) {
  %imm = zel.int_to_immediate %n : !zel.imm<12>
  riscv.addi %reg, %reg, %imm
}
zel.target @T : !zel.dict<> {}
zel.test @t() {
  %reg = zel.virtual_reg [#riscv.reg<t0>] : !riscv.reg
  %c5 = zel.constant 5 : index
  %c7 = zel.constant 7 : index
  %s = zel.get_sequence @s : !zel.sequence<!riscv.reg, index>
  %a = zel.substitute_sequence %s(%reg) : !zel.sequence<!riscv.reg, index>
  %a5 = zel.substitute_sequence %a(%c5) : !zel.sequence<index>
  %a7 = zel.substitute_sequence %s(%reg, %c7) : !zel.sequence<!riscv.reg, index>
  %r0 = zel.randomize_sequence %a5
  %r1 = zel.randomize_sequence %a7
  %unused = zel.randomize_sequence %a7
  zel.embed_sequence %r0
  zel.embed_sequence %r0
  zel.embed_sequence %r1
}

// -----

// Sequence values are uniqued: get_sequence twice is one value, and
// substituting (a) and then (b) equals substituting (a, b) at once. Each
// randomization is a value of its own; a randomization used twice is one
// value, and so are two interleavings of the same parts.

// CHECK-LABEL: zel.test @values_T
// CHECK-DAG: %[[ONE:.*]] = zel.constant 1 : index
// CHECK-DAG: %[[TWO:.*]] = zel.constant 2 : index
// CHECK: "test.use"(%[[ONE]], %[[ONE]], %[[TWO]], %[[TWO]])
zel.sequence @s(%a: index, %b: index) {}
zel.target @T : !zel.dict<> {}
zel.test @values() {
  %c1 = zel.constant 1 : index
  %c2 = zel.constant 2 : index
  %s1 = zel.get_sequence @s : !zel.sequence<index, index>
  %s2 = zel.get_sequence @s : !zel.sequence<index, index>
  %gets = zel.set_create %s1, %s2 : !zel.set<!zel.sequence<index, index>>
  %n1 = zel.set_size %gets : !zel.set<!zel.sequence<index, index>>
  %a = zel.substitute_sequence %s1(%c1) : !zel.sequence<index, index>
  %ab = zel.substitute_sequence %a(%c2) : !zel.sequence<index>
  %ab2 = zel.substitute_sequence %s2(%c1, %c2) : !zel.sequence<index, index>
  %subs = zel.set_create %ab, %ab2 : !zel.set<!zel.sequence>
  %n2 = zel.set_size %subs : !zel.set<!zel.sequence>
  %r1 = zel.randomize_sequence %ab
  %r2 = zel.randomize_sequence %ab
  %rs = zel.set_create %r1, %r2 : !zel.set<!zel.randomized_sequence>
  %n3 = zel.set_size %rs : !zel.set<!zel.randomized_sequence>
  %i1 = zel.interleave_sequences %r1, %r2
  %i2 = zel.interleave_sequences %r1, %r2
  %is = zel.set_create %r1, %r1, %i1, %i2 : !zel.set<!zel.randomized_sequence>
  %n4 = zel.set_size %is : !zel.set<!zel.randomized_sequence>
  "test.use"(%n1, %n2, %n3, %n4) : (index, index, index, index) -> ()
}

// -----

// Interleaving records its operands in order with the batch size; nothing is
// emitted until the result is embedded. An interleaving of one sequence is
// that sequence. Random choices inside a sequence are made when it is first
// materialized, in materialization order: @b_0 takes the first draw of
// mt19937(0) (2357136044, masked with 1023: 684), @a_0 the second (559).

// CHECK-LABEL: zel.sequence @a_0() {
// CHECK-NEXT:    %[[N:.*]] = zel.constant 559 : index
// CHECK-NEXT:    "test.use"(%[[N]])
// CHECK-LABEL: zel.sequence @b_0() {
// CHECK-NEXT:    %[[N:.*]] = zel.constant 684 : index
// CHECK-NEXT:    "test.use"(%[[N]])
// CHECK-LABEL: zel.test @interleave_T
// CHECK-NEXT:    %[[B:.*]] = zel.get_sequence @b_0 : !zel.sequence
// CHECK-NEXT:    %[[RB:.*]] = zel.randomize_sequence %[[B]]
// CHECK-NEXT:    zel.embed_sequence %[[RB]]
// CHECK-NEXT:    %[[A:.*]] = zel.get_sequence @a_0 : !zel.sequence
// CHECK-NEXT:    %[[RA:.*]] = zel.randomize_sequence %[[A]]
// CHECK-NEXT:    %[[I:.*]] = zel.interleave_sequences %[[RA]], %[[RB]] batch 2
// CHECK-NEXT:    zel.embed_sequence %[[I]]
// CHECK-NEXT:  }
zel.sequence @a() {
  %c0 = zel.constant 0 : index
  %c1000 = zel.constant 1000 : index
  %n = zel.random_number_in_range [%c0, %c1000]
  "test.use"(%n) : (index) -> ()
}
zel.sequence @b() {
  %c0 = zel.constant 0 : index
  %c1000 = zel.constant 1000 : index
  %n = zel.random_number_in_range [%c0, %c1000]
  "test.use"(%n) : (index) -> ()
}
zel.target @T : !zel.dict<> {}
zel.test @interleave() {
  %a = zel.get_sequence @a : !zel.sequence
  %b = zel.get_sequence @b : !zel.sequence
  %ra = zel.randomize_sequence %a
  %rb = zel.randomize_sequence %b
  %i = zel.interleave_sequences %ra, %rb batch 2
  %single = zel.interleave_sequences %rb
  zel.embed_sequence %single
  zel.embed_sequence %i
}

// -----

// Each interleaving that is embedded is created with its own batch size; the
// default one is not printed.

// CHECK-LABEL: zel.test @batches_T
// CHECK:         zel.interleave_sequences %[[R0:.*]], %[[R1:[^ ]*]]{{$}}
// CHECK:         zel.interleave_sequences %[[R0]], %[[R1]] batch 3
// CHECK:         zel.interleave_sequences %[[R1]], %[[R0]] batch 2
// CHECK:         zel.interleave_sequences %[[R1]], %[[R0]] batch 3
zel.sequence @a() {}
zel.target @T : !zel.dict<> {}
zel.test @batches() {
  %a = zel.get_sequence @a : !zel.sequence
  %r0 = zel.randomize_sequence %a
  %r1 = zel.randomize_sequence %a
  %i1 = zel.interleave_sequences %r0, %r1
  %i3 = zel.interleave_sequences %r0, %r1 batch 3
  %i2 = zel.interleave_sequences %r1, %r0 batch 2
  %i3b = zel.interleave_sequences %r1, %r0 batch 3
  zel.embed_sequence %i1
  zel.embed_sequence %i3
  zel.embed_sequence %i2
  zel.embed_sequence %i3b
}

// -----

// A sequence that randomizes and embeds another gets its own copy of it;
// unique labels declared in a body elaborated twice are distinct.

// CHECK-LABEL: zel.sequence @inner_0() {
// CHECK-NEXT:    %[[P:.*]] = zel.constant "l" : !zel.string
// CHECK-NEXT:    %[[L:.*]] = zel.label_unique_decl %[[P]]
// CHECK-NEXT:    zel.label local %[[L]]
// CHECK-LABEL: zel.sequence @inner_1() {
// CHECK-NEXT:    %[[P:.*]] = zel.constant "l" : !zel.string
// CHECK-NEXT:    %[[L:.*]] = zel.label_unique_decl %[[P]]
// CHECK-NEXT:    zel.label local %[[L]]
// CHECK-LABEL: zel.sequence @inner(
// CHECK-LABEL: zel.sequence @outer_0() {
// CHECK-NEXT:    %[[S:.*]] = zel.get_sequence @inner_0 : !zel.sequence
// CHECK-NEXT:    %[[R:.*]] = zel.randomize_sequence %[[S]]
// CHECK-NEXT:    zel.embed_sequence %[[R]]
// CHECK-NEXT:  }
// CHECK-LABEL: zel.sequence @outer_1() {
// CHECK-NEXT:    %[[S:.*]] = zel.get_sequence @inner_1 : !zel.sequence
// CHECK-LABEL: zel.test @nested_T
// CHECK-NEXT:    zel.get_sequence @outer_0
// CHECK-NEXT:    zel.randomize_sequence
// CHECK-NEXT:    zel.embed_sequence
// CHECK-NEXT:    zel.get_sequence @outer_1
zel.sequence @inner(%p: !zel.string) {
  %l = zel.label_unique_decl %p
  zel.label local %l
}
zel.sequence @outer() {
  %p = zel.constant "l" : !zel.string
  %s = zel.get_sequence @inner : !zel.sequence<!zel.string>
  %b = zel.substitute_sequence %s(%p) : !zel.sequence<!zel.string>
  %r = zel.randomize_sequence %b
  zel.embed_sequence %r
}
zel.target @T : !zel.dict<> {}
zel.test @nested() {
  %s = zel.get_sequence @outer : !zel.sequence
  %r1 = zel.randomize_sequence %s
  %r2 = zel.randomize_sequence %s
  zel.embed_sequence %r1
  zel.embed_sequence %r2
}

// -----

// A sequence that embeds itself without end is stopped with an error instead
// of exhausting the stack.

zel.sequence @s() {
  %s = zel.get_sequence @s : !zel.sequence
  %r = zel.randomize_sequence %s
  // expected-error @below {{cannot materialize sequence 's': randomized sequences are nested more than 256 levels deep}}
  // expected-note @below {{while materializing value for operand#0}}
  zel.embed_sequence %r
}
zel.target @T : !zel.dict<> {}
zel.test @t() {
  %s = zel.get_sequence @s : !zel.sequence
  %r = zel.randomize_sequence %s
  zel.embed_sequence %r
}

// -----

// The same from inside nested random scopes: the scopes cost no native stack,
// so the guard is reached before the stack runs out.

zel.sequence @s() {
  %s = zel.get_sequence @s : !zel.sequence
  zel.random_scope seed 1 { zel.random_scope seed 1 { zel.random_scope seed 1 {
    %r = zel.randomize_sequence %s
    // expected-error @below {{cannot materialize sequence 's': randomized sequences are nested more than 256 levels deep}}
    // expected-note @below {{while materializing value for operand#0}}
    zel.embed_sequence %r
  } } }
}
zel.target @T : !zel.dict<> {}
zel.test @t() {
  %s = zel.get_sequence @s : !zel.sequence
  %r = zel.randomize_sequence %s
  zel.embed_sequence %r
}

// -----

// A reference to a sequence the input does not define is an error, also when
// the name is one that a randomization of another sequence takes (s_0 here):
// a sequence made by elaboration is never found by a name from the input.

zel.target @T : !zel.dict<> {
  zel.yield
}
zel.sequence @s() {
  "test.op"() : () -> ()
}
zel.test @t() {
  %0 = zel.get_sequence @s : !zel.sequence
  %1 = zel.randomize_sequence %0
  zel.embed_sequence %1
  %2 = zel.get_sequence @s_0 : !zel.sequence
  %3 = zel.randomize_sequence %2
  // expected-error @below {{no sequence named 's_0'}}
  // expected-note @below {{while materializing value for operand#0}}
  zel.embed_sequence %3
}
