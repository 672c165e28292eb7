// RUN: zel-opt %s --zel-inline-sequences | FileCheck %s
// RUN: zel-opt %s --zel-inline-sequences=fail-on-remaining=true | FileCheck %s --check-prefix=FLAG

// Nested regions are entered only with the flag. Without it the embedding in
// the region stays, and so does the chain that feeds it.

// CHECK-LABEL: zel.test @t()
// CHECK-NEXT:    %[[S:.+]] = zel.get_sequence @s
// CHECK-NEXT:    %[[R:.+]] = zel.randomize_sequence %[[S]]
// CHECK-NEXT:    %[[C:.+]] = arith.constant true
// CHECK-NEXT:    scf.if %[[C]] {
// CHECK-NEXT:      zel.embed_sequence %[[R]]
// CHECK-NEXT:    }
// CHECK-NEXT:  }

// FLAG-LABEL: zel.test @t()
// FLAG-NEXT:    %[[C:.+]] = arith.constant true
// FLAG-NEXT:    scf.if %[[C]] {
// FLAG-NEXT:      zel.constant #riscv.reg<a0>
// FLAG-NEXT:      riscv.add
// FLAG-NEXT:    }
// FLAG-NEXT:  }

zel.sequence @s() {
  %r = zel.constant #riscv.reg<a0>
  riscv.add %r, %r, %r
}
zel.test @t() {
  %0 = zel.get_sequence @s : !zel.sequence
  %1 = zel.randomize_sequence %0
  %c = arith.constant true
  scf.if %c {
    zel.embed_sequence %1
  }
}

// An interleaving used inside a region and after it. With the flag the
// region's embedding is expanded first, and both places get the operations.
// Without it the region keeps its embedding, and the interleaving it uses.

// CHECK-LABEL: zel.test @u()
// CHECK:         %[[I:.+]] = zel.interleave_sequences
// CHECK:         scf.if
// CHECK-NEXT:      zel.embed_sequence %[[I]]
// CHECK-NEXT:    }
// CHECK-NEXT:    zel.constant #riscv.reg<a0>
// CHECK-NEXT:    riscv.add
// CHECK-NEXT:    zel.constant #riscv.reg<a0>
// CHECK-NEXT:    riscv.add
// CHECK-NEXT:  }

// FLAG-LABEL: zel.test @u()
// FLAG-NEXT:    %[[C:.+]] = arith.constant true
// FLAG-NEXT:    scf.if %[[C]] {
// FLAG-NEXT:      zel.constant #riscv.reg<a0>
// FLAG-NEXT:      riscv.add
// FLAG-NEXT:      zel.constant #riscv.reg<a0>
// FLAG-NEXT:      riscv.add
// FLAG-NEXT:    }
// FLAG-NEXT:    zel.constant #riscv.reg<a0>
// FLAG-NEXT:    riscv.add
// FLAG-NEXT:    zel.constant #riscv.reg<a0>
// FLAG-NEXT:    riscv.add
// FLAG-NEXT:  }
zel.test @u() {
  %0 = zel.get_sequence @s : !zel.sequence
  %1 = zel.randomize_sequence %0
  %2 = zel.randomize_sequence %0
  %i = zel.interleave_sequences %1, %2
  %c = arith.constant true
  scf.if %c {
    zel.embed_sequence %i
  }
  zel.embed_sequence %i
}

// A region that first embeds an interleaving of the enclosing block, then
// builds one of its own that is never embedded. Copies in that interleaving
// use the randomized sequence its substitution bound, so the region's chain
// can be erased only once the interleaving lets go of it at the end of the
// region. Without the flag the region is not entered and nothing in it
// changes.

// CHECK-LABEL: zel.test @w()
// CHECK:         scf.if
// CHECK-NEXT:      zel.embed_sequence
// CHECK-NEXT:      zel.get_sequence @s
// CHECK-NEXT:      zel.randomize_sequence
// CHECK-NEXT:      zel.get_sequence @c
// CHECK-NEXT:      zel.substitute_sequence
// CHECK-NEXT:      zel.randomize_sequence
// CHECK-NEXT:      zel.interleave_sequences
// CHECK-NEXT:    }
// CHECK-NEXT:  }

// FLAG-LABEL: zel.test @w()
// FLAG-NEXT:    %[[C:.+]] = arith.constant true
// FLAG-NEXT:    scf.if %[[C]] {
// FLAG-NEXT:      zel.constant #riscv.reg<a0>
// FLAG-NEXT:      riscv.add
// FLAG-NEXT:    }
// FLAG-NEXT:  }
zel.sequence @c(%q: !zel.randomized_sequence) {
  zel.embed_sequence %q
}
zel.test @w() {
  %0 = zel.get_sequence @s : !zel.sequence
  %1 = zel.randomize_sequence %0
  %i = zel.interleave_sequences %1
  %c = arith.constant true
  scf.if %c {
    zel.embed_sequence %i
    %gs = zel.get_sequence @s : !zel.sequence
    %qs = zel.randomize_sequence %gs
    %gc = zel.get_sequence @c : !zel.sequence<!zel.randomized_sequence>
    %sc = zel.substitute_sequence %gc(%qs) : !zel.sequence<!zel.randomized_sequence>
    %qc = zel.randomize_sequence %sc
    %ic = zel.interleave_sequences %qc
  }
}
