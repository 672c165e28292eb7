// RUN: zel-opt %s --split-input-file --pass-pipeline='builtin.module(any(zel-simple-canonicalizer))' --mlir-print-debuginfo --mlir-print-local-scope > %t.fast
// RUN: FileCheck %s < %t.fast
// RUN: zel-opt %s --split-input-file --pass-pipeline='builtin.module(any(zel-simple-canonicalizer{force-greedy}))' --mlir-print-debuginfo --mlir-print-local-scope > %t.greedy
// RUN: diff %t.fast %t.greedy
// RUN: zel-opt %s --split-input-file --pass-pipeline='builtin.module(zel-simple-canonicalizer)' --mlir-print-debuginfo --mlir-print-local-scope | diff %t.fast -

// The canonicalizer's own driver handles regions of zel, riscv and emit
// operations; it must leave byte for byte what MLIR's greedy driver leaves
// (force-greedy), locations included, also when run on the module. The
// constants test pins the order of constants in a segment; these cases add
// the file body, values made again by folding, dead code, several regions
// and an operation with a pattern, which takes the greedy driver.

// In the file body, a constant made by folding right behind a constant that
// stays keeps its place; one behind another operation moves to the front.
// Both keep their locations: they stay in their block. Of a chain of folds
// only the last value stays.

// CHECK-LABEL: emit.file "f" {
// CHECK-NEXT:    %[[ABBBA:.+]] = zel.constant "abbba" : !zel.string loc("abba")
// CHECK-NEXT:    %[[A:.+]] = zel.constant "a" : !zel.string loc("a")
// CHECK-NEXT:    %[[AB:.+]] = zel.constant "ab" : !zel.string loc("ab")
// CHECK-NEXT:    zel.comment %[[AB]] loc("c0")
// CHECK-NEXT:    zel.comment %[[A]] loc("c1")
// CHECK-NEXT:    zel.comment %[[ABBBA]] loc("c2")
// CHECK-NEXT:  } loc(
emit.file "f" {
  %a = zel.constant "a" : !zel.string loc("a")
  %b = zel.constant "b" : !zel.string loc("b")
  %ab = zel.string_concat %a, %b loc("ab")
  zel.comment %ab loc("c0")
  zel.comment %a loc("c1")
  %abb = zel.string_concat %ab, %b loc("abb")
  %abba = zel.string_concat %abb, %b, %a loc("abba")
  zel.comment %abba loc("c2")
}

// -----

// A folded value equal to a constant that stays is replaced by it, which
// loses its location. A constant whose users all fold goes; its value, made
// again by folding, comes back as a new constant on top.

// CHECK-LABEL: emit.file "f" {
// CHECK-NEXT:    %[[HI:.+]] = zel.constant #zel.imm<20, 65537> loc(unknown)
// CHECK-NEXT:    %[[LO:.+]] = zel.constant #zel.imm<12, 4> loc(unknown)
// CHECK-NEXT:    %[[T0:.+]] = zel.constant #riscv.reg<t0> loc("t0")
// CHECK-NEXT:    zel.segment text {
// CHECK-NEXT:      riscv.addi %[[T0]], %[[T0]], %[[LO]] loc("i0")
// CHECK-NEXT:      riscv.addi %[[T0]], %[[T0]], %[[LO]] loc("i1")
// CHECK-NEXT:      riscv.lui %[[T0]], %[[HI]] loc("u0")
// CHECK-NEXT:      riscv.lui %[[T0]], %[[HI]] loc("u1")
// CHECK-NEXT:    } loc(
// CHECK-NEXT:  } loc(
emit.file "f" {
  %keep = zel.constant #zel.imm<12, 4> loc("keep")
  %t0 = zel.constant #riscv.reg<t0> loc("t0")
  zel.segment text {
    %gone = zel.constant #zel.imm<32, 0x10001004> loc("gone")
    %one = zel.constant #zel.imm<20, 0x10001> loc("one")
    riscv.addi %t0, %t0, %keep loc("i0")
    %b = zel.memory_base_address %gone : !zel.imm<32> loc("b")
    %lo = zel.slice_immediate %b from 0 : !zel.imm<32> -> !zel.imm<12> loc("lo")
    riscv.addi %t0, %t0, %lo loc("i1")
    %x = zel.concat_immediate %one, %keep : !zel.imm<20>, !zel.imm<12> loc("x")
    %s = zel.slice_immediate %x from 12 : !zel.imm<32> -> !zel.imm<20> loc("s")
    riscv.lui %t0, %s loc("u0")
    %hi = zel.slice_immediate %b from 12 : !zel.imm<32> -> !zel.imm<20> loc("hi")
    riscv.lui %t0, %hi loc("u1")
  }
}

// -----

// Dead operations go, and with them what fed only them: a constant unused
// from the start, a fold nobody uses and the constant that fed only it, an
// operation reading a register nobody uses (the allocation of the register
// stays: it has an effect).

// CHECK-LABEL: emit.file "f" {
// CHECK-NEXT:    %[[A2:.+]] = zel.constant #riscv.reg<a2> loc(unknown)
// CHECK-NEXT:    zel.segment text {
// CHECK-NEXT:      zel.virtual_reg [#riscv.reg<a1>] : !riscv.reg loc("v")
// CHECK-NEXT:      riscv.add %[[A2]], %[[A2]], %[[A2]] loc("add")
// CHECK-NEXT:    } loc(
// CHECK-NEXT:  } loc(
emit.file "f" {
  %unused = zel.constant #riscv.reg<a0> loc("unused")
  %a2 = zel.constant #riscv.reg<a2> loc("a2")
  zel.segment text {
    %v = zel.virtual_reg [#riscv.reg<a1>] : !riscv.reg loc("v")
    %i = zel.register_to_index %v : !riscv.reg loc("i")
    %j = zel.register_to_index %a2 : !riscv.reg loc("j")
    %t = zel.index_to_register %j : !riscv.reg loc("t")
    riscv.add %t, %t, %t loc("add")
  }
}

// -----

// A dead operation that uses the same value twice: what fed it goes once.

// CHECK-LABEL: emit.file "f" {
// CHECK-NEXT:    zel.segment text {
// CHECK-NEXT:      zel.virtual_reg [#riscv.reg<a1>] : !riscv.reg loc("v")
// CHECK-NEXT:    } loc(
// CHECK-NEXT:  } loc(
emit.file "f" {
  zel.segment text {
    %v = zel.virtual_reg [#riscv.reg<a1>] : !riscv.reg loc("v")
    %i = zel.register_to_index %v : !riscv.reg loc("i")
    %a = zel.int_to_immediate %i : !zel.imm<12> loc("a")
    %c = zel.concat_immediate %a, %a : !zel.imm<12>, !zel.imm<12> loc("c")
  }
}

// -----

// Constants of both segments meet in the file body, one per value, whether
// written or folded.

// CHECK-LABEL: emit.file "f" {
// CHECK-NEXT:    %[[LO:.+]] = zel.constant #zel.imm<12, 564> loc(unknown)
// CHECK-NEXT:    %[[T0:.+]] = zel.constant #riscv.reg<t0> loc(unknown)
// CHECK-NEXT:    zel.segment text {
// CHECK-NEXT:      riscv.addi %[[T0]], %[[T0]], %[[LO]] loc("ia")
// CHECK-NEXT:    } loc(
// CHECK-NEXT:    zel.segment text {
// CHECK-NEXT:      riscv.addi %[[T0]], %[[T0]], %[[LO]] loc("ib")
// CHECK-NEXT:    } loc(
// CHECK-NEXT:  } loc(
emit.file "f" {
  zel.segment text {
    %t0 = zel.constant #riscv.reg<t0> loc("t0a")
    %m = zel.constant #zel.imm<32, 0x1234> loc("ma")
    %lo = zel.slice_immediate %m from 0 : !zel.imm<32> -> !zel.imm<12> loc("loa")
    riscv.addi %t0, %t0, %lo loc("ia")
  }
  zel.segment text {
    %t0 = zel.constant #riscv.reg<t0> loc("t0b")
    %m = zel.constant #zel.imm<32, 0x5234> loc("mb")
    %lo = zel.slice_immediate %m from 0 : !zel.imm<32> -> !zel.imm<12> loc("lob")
    riscv.addi %t0, %t0, %lo loc("ib")
  }
}

// -----

// An operation with a canonicalization pattern: the constraint that holds
// goes, and the folds around it place their constants as everywhere else.

// CHECK-LABEL: emit.file "f" {
// CHECK-NEXT:    %[[LO:.+]] = zel.constant #zel.imm<12, 564> loc(unknown)
// CHECK-NEXT:    %[[T0:.+]] = zel.constant #riscv.reg<t0> loc(unknown)
// CHECK-NEXT:    zel.segment text {
// CHECK-NEXT:      riscv.addi %[[T0]], %[[T0]], %[[LO]] loc("i")
// CHECK-NEXT:    } loc(
// CHECK-NEXT:  } loc(
emit.file "f" {
  %true = zel.constant true loc("true")
  zel.segment text {
    %t0 = zel.constant #riscv.reg<t0> loc("t0")
    %m = zel.constant #zel.imm<32, 0x1234> loc("m")
    %lo = zel.slice_immediate %m from 0 : !zel.imm<32> -> !zel.imm<12> loc("lo")
    zel.constraint %true loc("k")
    riscv.addi %t0, %t0, %lo loc("i")
  }
}

// -----

// Files are isolated: run on the module, each keeps its own constants.

// CHECK-LABEL: emit.file "f" {
// CHECK-NEXT:    %[[LO:.+]] = zel.constant #zel.imm<12, 564> loc(unknown)
// CHECK-NEXT:    %[[T0:.+]] = zel.constant #riscv.reg<t0> loc("t0f")
// CHECK-NEXT:    zel.segment text {
// CHECK-NEXT:      riscv.addi %[[T0]], %[[T0]], %[[LO]] loc("if")
// CHECK-NEXT:    } loc(
// CHECK-NEXT:  } loc(
// CHECK-NEXT:  emit.file "g" {
// CHECK-NEXT:    %[[LO:.+]] = zel.constant #zel.imm<12, 564> loc(unknown)
// CHECK-NEXT:    %[[T0:.+]] = zel.constant #riscv.reg<t0> loc(unknown)
// CHECK-NEXT:    zel.segment text {
// CHECK-NEXT:      riscv.addi %[[T0]], %[[T0]], %[[LO]] loc("ig")
// CHECK-NEXT:    } loc(
// CHECK-NEXT:  } loc(
emit.file "f" {
  %t0 = zel.constant #riscv.reg<t0> loc("t0f")
  zel.segment text {
    %m = zel.constant #zel.imm<32, 0x1234> loc("mf")
    %lo = zel.slice_immediate %m from 0 : !zel.imm<32> -> !zel.imm<12> loc("lof")
    riscv.addi %t0, %t0, %lo loc("if")
  }
}
emit.file "g" {
  zel.segment text {
    %t0 = zel.constant #riscv.reg<t0> loc("t0g")
    %m = zel.constant #zel.imm<32, 0x1234> loc("mg")
    %lo = zel.slice_immediate %m from 0 : !zel.imm<32> -> !zel.imm<12> loc("log")
    riscv.addi %t0, %t0, %lo loc("ig")
  }
}

