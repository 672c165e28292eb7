// RUN: zel-opt %s --zel-inline-sequences --split-input-file | FileCheck %s

// Sequences are taken in turn, each turn copying operations up to and
// including the batch-size-th instruction; a sequence that runs out is
// skipped. Operations that are not instructions go with the turn in which
// they are passed.

zel.sequence @A() {
  %r = zel.constant #riscv.reg<a0>
  riscv.add %r, %r, %r
  riscv.sub %r, %r, %r
  riscv.xor %r, %r, %r
}
zel.sequence @B() {
  %r = zel.constant #riscv.reg<a1>
  riscv.or %r, %r, %r
}

// CHECK-LABEL: zel.test @batch2()
// CHECK-NEXT:    %[[A:.+]] = zel.constant #riscv.reg<a0>
// CHECK-NEXT:    riscv.add %[[A]], %[[A]], %[[A]]
// CHECK-NEXT:    riscv.sub %[[A]], %[[A]], %[[A]]
// CHECK-NEXT:    %[[B:.+]] = zel.constant #riscv.reg<a1>
// CHECK-NEXT:    riscv.or %[[B]], %[[B]], %[[B]]
// CHECK-NEXT:    riscv.xor %[[A]], %[[A]], %[[A]]
// CHECK-NEXT:  }
zel.test @batch2() {
  %a = zel.get_sequence @A : !zel.sequence
  %ra = zel.randomize_sequence %a
  %b = zel.get_sequence @B : !zel.sequence
  %rb = zel.randomize_sequence %b
  %i = zel.interleave_sequences %ra, %rb batch 2
  zel.embed_sequence %i
}

// -----

zel.sequence @A() {
  %l = zel.constant #zel.label<"L">
  zel.label local %l
  %r = zel.constant #riscv.reg<a0>
  riscv.add %r, %r, %r
  riscv.sub %r, %r, %r
}
zel.sequence @B() {
  %r = zel.constant #riscv.reg<a1>
  riscv.or %r, %r, %r
}

// CHECK-LABEL: zel.test @batch1()
// CHECK-NEXT:    %[[L:.+]] = zel.constant #zel.label<"L">
// CHECK-NEXT:    zel.label local %[[L]]
// CHECK-NEXT:    %[[A:.+]] = zel.constant #riscv.reg<a0>
// CHECK-NEXT:    riscv.add %[[A]]
// CHECK-NEXT:    %[[B:.+]] = zel.constant #riscv.reg<a1>
// CHECK-NEXT:    riscv.or %[[B]]
// CHECK-NEXT:    riscv.sub %[[A]]
// CHECK-NEXT:  }
zel.test @batch1() {
  %a = zel.get_sequence @A : !zel.sequence
  %ra = zel.randomize_sequence %a
  %b = zel.get_sequence @B : !zel.sequence
  %rb = zel.randomize_sequence %b
  %i = zel.interleave_sequences %ra, %rb
  zel.embed_sequence %i
}

// -----

// Arguments bound by a substitution are replaced in the copies, in an
// interleaving as in a plain embedding. An interleaving of interleavings
// interleaves their copies in turn.

zel.sequence @S(%r: !riscv.reg) {
  riscv.add %r, %r, %r
  riscv.sub %r, %r, %r
}
zel.sequence @T(%r: !riscv.reg) {
  riscv.or %r, %r, %r
}

// CHECK-LABEL: zel.test @bound()
// CHECK-NEXT:    %[[X:.+]] = zel.constant #riscv.reg<a3>
// CHECK-NEXT:    %[[Y:.+]] = zel.constant #riscv.reg<a4>
// CHECK-NEXT:    riscv.add %[[X]], %[[X]], %[[X]]
// CHECK-NEXT:    riscv.or %[[Y]], %[[Y]], %[[Y]]
// CHECK-NEXT:    riscv.sub %[[X]], %[[X]], %[[X]]
// CHECK-NEXT:    riscv.add %[[Y]], %[[Y]], %[[Y]]
// CHECK-NEXT:    riscv.or %[[X]], %[[X]], %[[X]]
// CHECK-NEXT:    riscv.sub %[[Y]], %[[Y]], %[[Y]]
// CHECK-NEXT:  }
zel.test @bound() {
  %x = zel.constant #riscv.reg<a3>
  %y = zel.constant #riscv.reg<a4>
  %s = zel.get_sequence @S : !zel.sequence<!riscv.reg>
  %t = zel.get_sequence @T : !zel.sequence<!riscv.reg>
  %sx = zel.substitute_sequence %s(%x) : !zel.sequence<!riscv.reg>
  %ty = zel.substitute_sequence %t(%y) : !zel.sequence<!riscv.reg>
  %sy = zel.substitute_sequence %s(%y) : !zel.sequence<!riscv.reg>
  %tx = zel.substitute_sequence %t(%x) : !zel.sequence<!riscv.reg>
  %rsx = zel.randomize_sequence %sx
  %rty = zel.randomize_sequence %ty
  %rsy = zel.randomize_sequence %sy
  %rtx = zel.randomize_sequence %tx
  // add(x) or(y) sub(x) | add(y) or(x) sub(y)
  %first = zel.interleave_sequences %rsx, %rty
  %second = zel.interleave_sequences %rsy, %rtx
  // Batch 3 takes each inner interleaving whole.
  %both = zel.interleave_sequences %first, %second batch 3
  zel.embed_sequence %both
}

// -----

// A bound argument can itself be a sequence of the test: the copy of the
// embedding in the interleaving refers to it and is expanded once embedded.
// The test's sequence operations are erased although the interleaving still
// holds a copy that used one of them.

zel.sequence @I() {
  %r = zel.constant #riscv.reg<a5>
  riscv.and %r, %r, %r
}
zel.sequence @W(%inner: !zel.randomized_sequence) {
  %r = zel.constant #riscv.reg<a6>
  riscv.add %r, %r, %r
  zel.embed_sequence %inner
}
zel.sequence @V() {
  %r = zel.constant #riscv.reg<a7>
  riscv.or %r, %r, %r
}

// CHECK-LABEL: zel.test @sequence_argument()
// CHECK-NEXT:    zel.constant #riscv.reg<a6>
// CHECK-NEXT:    riscv.add
// CHECK-NEXT:    zel.constant #riscv.reg<a7>
// CHECK-NEXT:    riscv.or
// CHECK-NEXT:    zel.constant #riscv.reg<a5>
// CHECK-NEXT:    riscv.and
// CHECK-NEXT:  }
zel.test @sequence_argument() {
  %i = zel.get_sequence @I : !zel.sequence
  %ri = zel.randomize_sequence %i
  %w = zel.get_sequence @W : !zel.sequence<!zel.randomized_sequence>
  %ws = zel.substitute_sequence %w(%ri) : !zel.sequence<!zel.randomized_sequence>
  %rw = zel.randomize_sequence %ws
  %v = zel.get_sequence @V : !zel.sequence
  %rv = zel.randomize_sequence %v
  %il = zel.interleave_sequences %rw, %rv
  zel.embed_sequence %il
}

// -----

// A sequence that runs out in the middle is skipped while the ones before and
// after it keep their turns in operand order.

zel.sequence @A() {
  %r = zel.constant #riscv.reg<a0>
  riscv.add %r, %r, %r
  riscv.sub %r, %r, %r
  riscv.xor %r, %r, %r
}
zel.sequence @B() {
  %r = zel.constant #riscv.reg<a1>
  riscv.or %r, %r, %r
}
zel.sequence @C() {
  %r = zel.constant #riscv.reg<a2>
  riscv.and %r, %r, %r
  riscv.sll %r, %r, %r
  riscv.srl %r, %r, %r
  riscv.sra %r, %r, %r
}

// CHECK-LABEL: zel.test @middle_runs_out()
// CHECK-NEXT:    zel.constant #riscv.reg<a0>
// CHECK-NEXT:    riscv.add
// CHECK-NEXT:    zel.constant #riscv.reg<a1>
// CHECK-NEXT:    riscv.or
// CHECK-NEXT:    zel.constant #riscv.reg<a2>
// CHECK-NEXT:    riscv.and
// CHECK-NEXT:    riscv.sub
// CHECK-NEXT:    riscv.sll
// CHECK-NEXT:    riscv.xor
// CHECK-NEXT:    riscv.srl
// CHECK-NEXT:    riscv.sra
// CHECK-NEXT:  }
zel.test @middle_runs_out() {
  %a = zel.get_sequence @A : !zel.sequence
  %ra = zel.randomize_sequence %a
  %b = zel.get_sequence @B : !zel.sequence
  %rb = zel.randomize_sequence %b
  %c = zel.get_sequence @C : !zel.sequence
  %rc = zel.randomize_sequence %c
  %i = zel.interleave_sequences %ra, %rb, %rc
  zel.embed_sequence %i
}

// -----

// A randomized sequence or an interleaving bound to a sequence argument is
// embedded once by each embedding in the copies of that sequence, and once
// more by the test: three copies. Copies made from the argument are uses that
// did not exist when the value was resolved, so neither may its resolution be
// forgotten after the uses counted then, nor may one embedding take the
// operations of the interleaving away from the others.

zel.sequence @leaf() {
  %r = zel.constant #riscv.reg<a0>
  riscv.add %r, %r, %r
}
zel.sequence @twice(%s: !zel.randomized_sequence) {
  zel.embed_sequence %s
  zel.embed_sequence %s
}

// CHECK-LABEL: zel.test @bound_interleaving()
// CHECK-NEXT:    zel.constant #riscv.reg<a0>
// CHECK-NEXT:    riscv.add
// CHECK-NEXT:    zel.constant #riscv.reg<a0>
// CHECK-NEXT:    riscv.add
// CHECK-NEXT:    zel.constant #riscv.reg<a0>
// CHECK-NEXT:    riscv.add
// CHECK-NEXT:  }
zel.test @bound_interleaving() {
  %0 = zel.get_sequence @leaf : !zel.sequence
  %1 = zel.randomize_sequence %0
  %i = zel.interleave_sequences %1
  %w = zel.get_sequence @twice : !zel.sequence<!zel.randomized_sequence>
  %ws = zel.substitute_sequence %w(%i) : !zel.sequence<!zel.randomized_sequence>
  %wr = zel.randomize_sequence %ws
  zel.embed_sequence %wr
  zel.embed_sequence %i
}

// CHECK-LABEL: zel.test @bound_sequence()
// CHECK-NEXT:    zel.constant #riscv.reg<a0>
// CHECK-NEXT:    riscv.add
// CHECK-NEXT:    zel.constant #riscv.reg<a0>
// CHECK-NEXT:    riscv.add
// CHECK-NEXT:    zel.constant #riscv.reg<a0>
// CHECK-NEXT:    riscv.add
// CHECK-NEXT:  }
zel.test @bound_sequence() {
  %0 = zel.get_sequence @leaf : !zel.sequence
  %1 = zel.randomize_sequence %0
  %w = zel.get_sequence @twice : !zel.sequence<!zel.randomized_sequence>
  %ws = zel.substitute_sequence %w(%1) : !zel.sequence<!zel.randomized_sequence>
  %wr = zel.randomize_sequence %ws
  zel.embed_sequence %wr
  zel.embed_sequence %1
}
