// RUN: zel-opt %s --pass-pipeline="builtin.module(emit.file(zel-linear-scan-register-allocation))" --split-input-file | FileCheck %s

// Ranges are visited by start, the longer one first on an equal start: %b
// takes t1 although %a comes first in the block. A range whose end is smaller
// than the next start frees its register (%a for %d, everything for %c);
// ranges that touch (%b ends where %d starts) conflict. Each virtual register
// becomes a constant in its place; the instructions keep their operands.

// CHECK-LABEL: emit.file "order"
// CHECK:         %[[A:.+]] = zel.constant #riscv.reg<t2>
// CHECK-NEXT:    %[[B:.+]] = zel.constant #riscv.reg<t1>
// CHECK-NEXT:    %[[C:.+]] = zel.constant #riscv.reg<t1>
// CHECK-NEXT:    %[[D:.+]] = zel.constant #riscv.reg<t2>
// CHECK-NEXT:    riscv.add %[[A]], %[[A]], %[[B]]
// CHECK-NEXT:    riscv.add %[[A]], %[[A]], %[[A]]
// CHECK-NEXT:    riscv.add %[[B]], %[[B]], %[[D]]
// CHECK-NEXT:    riscv.add %[[C]], %[[C]], %[[C]]
// CHECK-NOT:     zel.virtual_reg
emit.file "order" {
  zel.segment text {
    %a = zel.virtual_reg [#riscv.reg<t1>, #riscv.reg<t2>, #riscv.reg<t3>] : !riscv.reg
    %b = zel.virtual_reg [#riscv.reg<t1>, #riscv.reg<t2>, #riscv.reg<t3>] : !riscv.reg
    %c = zel.virtual_reg [#riscv.reg<t1>, #riscv.reg<t2>, #riscv.reg<t3>] : !riscv.reg
    %d = zel.virtual_reg [#riscv.reg<t1>, #riscv.reg<t2>, #riscv.reg<t3>] : !riscv.reg
    riscv.add %a, %a, %b
    riscv.add %a, %a, %a
    riscv.add %b, %b, %d
    riscv.add %c, %c, %c
  }
}

// -----

// Equal ranges keep block order: %p is defined first and gets the first
// register, whatever order the instruction names them in.

// CHECK-LABEL: emit.file "tie"
// CHECK:         %[[P:.+]] = zel.constant #riscv.reg<t1>
// CHECK-NEXT:    %[[Q:.+]] = zel.constant #riscv.reg<t2>
// CHECK-NEXT:    riscv.add %[[Q]], %[[P]], %[[Q]]
emit.file "tie" {
  zel.segment text {
    %p = zel.virtual_reg [#riscv.reg<t1>, #riscv.reg<t2>] : !riscv.reg
    %q = zel.virtual_reg [#riscv.reg<t1>, #riscv.reg<t2>] : !riscv.reg
    riscv.add %q, %p, %q
  }
}

// -----

// A fixed register blocks from its first to its last use: t1, used only
// after %v's range, still keeps %v from it, while t3, used only before %w's
// range, does not keep %w from it. A fixed register without uses (t4) blocks
// nothing that starts after position 0.

// CHECK-LABEL: emit.file "fixed"
// CHECK:         zel.constant #riscv.reg<t2>
// CHECK-NEXT:    zel.constant #riscv.reg<t3>
// CHECK-NEXT:    zel.constant #riscv.reg<t4>
// CHECK-NOT:     zel.virtual_reg
emit.file "fixed" {
  zel.segment text {
    %t1 = zel.constant #riscv.reg<t1>
    %t3 = zel.constant #riscv.reg<t3>
    %t4 = zel.constant #riscv.reg<t4>
    riscv.add %t3, %t3, %t3
    %v = zel.virtual_reg [#riscv.reg<t1>, #riscv.reg<t2>] : !riscv.reg
    %w = zel.virtual_reg [#riscv.reg<t3>] : !riscv.reg
    %x = zel.virtual_reg [#riscv.reg<t4>] : !riscv.reg
    riscv.add %v, %v, %v
    riscv.add %w, %w, %x
    riscv.add %t1, %t1, %t1
  }
}

// -----

// A value computed from a virtual register occupies the register it
// evaluates to (%v is t0, so %next is t1) over its own uses; %w cannot have
// t1 there. The computation stays and now starts from the constant.

// CHECK-LABEL: emit.file "derived"
// CHECK:         %[[V:.+]] = zel.constant #riscv.reg<t0>
// CHECK-NEXT:    %[[I:.+]] = zel.register_to_index %[[V]]
// CHECK:         %[[NEXT:.+]] = zel.index_to_register
// CHECK-NEXT:    %[[W:.+]] = zel.constant #riscv.reg<t2>
// CHECK-NEXT:    riscv.add %[[V]], %[[V]], %[[V]]
// CHECK-NEXT:    riscv.add %[[W]], %[[NEXT]], %[[W]]
emit.file "derived" {
  zel.segment text {
    %v = zel.virtual_reg [#riscv.reg<t0>, #riscv.reg<t1>] : !riscv.reg
    %i = zel.register_to_index %v : !riscv.reg
    %one = index.constant 1
    %j = index.add %i, %one
    %next = zel.index_to_register %j : !riscv.reg
    %w = zel.virtual_reg [#riscv.reg<t1>, #riscv.reg<t2>] : !riscv.reg
    riscv.add %v, %v, %v
    riscv.add %w, %next, %w
  }
}

// -----

// An immediate computed from a virtual register extends its live range but
// holds no register: it blocks nobody, not even another register's immediate.

// CHECK-LABEL: emit.file "immediate"
// CHECK:         zel.constant #riscv.reg<t1>
// CHECK:         zel.constant #riscv.reg<t2>
// CHECK-NOT:     zel.virtual_reg
emit.file "immediate" {
  zel.segment text {
    %v = zel.virtual_reg [#riscv.reg<t1>] : !riscv.reg
    %vi = zel.register_to_index %v : !riscv.reg
    %vimm = zel.int_to_immediate %vi : !zel.imm<12>
    %w = zel.virtual_reg [#riscv.reg<t2>] : !riscv.reg
    %wi = zel.register_to_index %w : !riscv.reg
    %wimm = zel.int_to_immediate %wi : !zel.imm<12>
    riscv.addi %v, %w, %vimm
    riscv.addi %w, %v, %wimm
  }
}

// -----

// A constraint computed from the register is evaluated for every candidate:
// zero fails it, t0 is taken. It has no part in the live ranges.

// CHECK-LABEL: emit.file "constraint"
// CHECK:         %[[V:.+]] = zel.constant #riscv.reg<t0>
// CHECK-NEXT:    zel.constant #zel.imm<20, 1>
// CHECK-NEXT:    riscv.lui %[[V]], %{{.+}} constrained
// CHECK-NEXT:    zel.register_to_index %[[V]]
// CHECK:         zel.constraint
emit.file "constraint" {
  zel.segment text {
    %v = zel.virtual_reg [#riscv.reg<zero>, #riscv.reg<t0>] : !riscv.reg
    %imm = zel.constant #zel.imm<20, 1>
    riscv.lui %v, %imm constrained
    %i = zel.register_to_index %v : !riscv.reg
    %zero = index.constant 0
    %ok = index.cmp ne(%i, %zero)
    zel.constraint %ok
  }
}

// -----

// A virtual register that no register-using operation needs, directly or
// through computed values, stays as it is; one that is also printed in a
// comment is allocated (the comment has nothing to evaluate).

// CHECK-LABEL: emit.file "unused"
// CHECK:         %[[U:.+]] = zel.virtual_reg [#riscv.reg<t1>] : !riscv.reg
// CHECK-NEXT:    %[[UNAME:.+]] = zel.register_format %[[U]]
// CHECK-NEXT:    zel.comment %[[UNAME]]
// CHECK-NEXT:    zel.virtual_reg [#riscv.reg<t2>] : !riscv.reg
// CHECK-NEXT:    %[[V:.+]] = zel.constant #riscv.reg<t3>
// CHECK-NEXT:    %[[VNAME:.+]] = zel.register_format %[[V]]
// CHECK-NEXT:    zel.comment %[[VNAME]]
// CHECK-NEXT:    riscv.add %[[V]], %[[V]], %[[V]]
emit.file "unused" {
  zel.segment text {
    %u = zel.virtual_reg [#riscv.reg<t1>] : !riscv.reg
    %uname = zel.register_format %u : !riscv.reg
    zel.comment %uname
    %unused = zel.virtual_reg [#riscv.reg<t2>] : !riscv.reg
    %v = zel.virtual_reg [#riscv.reg<t3>] : !riscv.reg
    %vname = zel.register_format %v : !riscv.reg
    zel.comment %vname
    riscv.add %v, %v, %v
  }
}

// -----

// A register used inside another operation of the segment is live where
// that operation stands: %v cannot share t1 with the fixed register used next
// to it, nor t2 with the one defined and used in the same region.

// CHECK-LABEL: emit.file "nested"
// CHECK:         %[[V:.+]] = zel.constant #riscv.reg<t3>
// CHECK:         scf.if
// CHECK-NEXT:      riscv.add %[[V]], %[[V]], %[[V]]
emit.file "nested" {
  zel.segment text {
    %t1 = zel.constant #riscv.reg<t1>
    %v = zel.virtual_reg [#riscv.reg<t1>, #riscv.reg<t2>, #riscv.reg<t3>] : !riscv.reg
    %true = arith.constant true
    scf.if %true {
      riscv.add %v, %v, %v
      riscv.add %t1, %t1, %t1
      %t2 = zel.constant #riscv.reg<t2>
      riscv.add %t2, %t2, %t2
    }
  }
}

// -----

// Every text segment is allocated on its own, so both get t1; a data
// segment is left alone. Virtual registers outside segments are not looked at.

// CHECK-LABEL: emit.file "segments"
// CHECK:         zel.segment text {
// CHECK-NEXT:      zel.constant #riscv.reg<t1>
// CHECK:         zel.segment data {
// CHECK-NEXT:      zel.virtual_reg [#riscv.reg<t1>]
// CHECK:         zel.segment text {
// CHECK-NEXT:      zel.constant #riscv.reg<t1>
// CHECK:         zel.virtual_reg [#riscv.reg<t2>]
emit.file "segments" {
  zel.segment text {
    %a = zel.virtual_reg [#riscv.reg<t1>] : !riscv.reg
    riscv.add %a, %a, %a
  }
  zel.segment data {
    %b = zel.virtual_reg [#riscv.reg<t1>] : !riscv.reg
    riscv.add %b, %b, %b
  }
  zel.segment text {
    %c = zel.virtual_reg [#riscv.reg<t1>] : !riscv.reg
    riscv.add %c, %c, %c
  }
  %d = zel.virtual_reg [#riscv.reg<t2>] : !riscv.reg
  riscv.add %d, %d, %d
}

// -----

// Ranges are visited out of block order, each with a value computed from it:
// %early starts first and takes t0, its successor %enext holding t1 until the
// third add. %late starts while both are live, so it can be neither t0 nor
// t1 and takes t2 (its successor t3 is free). A computed value blocks on
// behalf of the range it was computed from, not its neighbour in the block.

// CHECK-LABEL: emit.file "derived-out-of-order"
// CHECK:         zel.constant #riscv.reg<t2>
// CHECK-NEXT:    zel.constant #riscv.reg<t0>
// CHECK-NOT:     zel.virtual_reg
emit.file "derived-out-of-order" {
  zel.segment text {
    %late = zel.virtual_reg [#riscv.reg<t0>, #riscv.reg<t1>, #riscv.reg<t2>, #riscv.reg<t3>] : !riscv.reg
    %early = zel.virtual_reg [#riscv.reg<t0>, #riscv.reg<t1>, #riscv.reg<t2>, #riscv.reg<t3>] : !riscv.reg
    %one = index.constant 1
    %ei = zel.register_to_index %early : !riscv.reg
    %ej = index.add %ei, %one
    %enext = zel.index_to_register %ej : !riscv.reg
    %li = zel.register_to_index %late : !riscv.reg
    %lj = index.add %li, %one
    %lnext = zel.index_to_register %lj : !riscv.reg
    riscv.add %early, %early, %early
    riscv.add %late, %late, %late
    riscv.add %enext, %enext, %enext
    riscv.add %lnext, %lnext, %lnext
  }
}
