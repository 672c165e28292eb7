// RUN: zel-opt %s --pass-pipeline='builtin.module(any(zel-simple-canonicalizer))' --mlir-print-debuginfo --mlir-print-local-scope | FileCheck %s

// Where the canonicalizer leaves constants is part of the IR that later
// passes and the MLIR output see, so a faster canonicalizer has to leave them
// exactly here. Constants of a segment move up to the file body, one per
// value, and lose their location there: the ones folding made come first,
// the one met last on top, then the original ones, likewise last met on top.
// Address immediates fold through the base address and the slices; the
// register `t0` written twice and the low half 4 met twice leave one
// constant each.

// CHECK-LABEL: emit.file "f" {
// CHECK-NEXT:    %[[HI1:.+]] = zel.constant #zel.imm<20, 65538> loc(unknown)
// CHECK-NEXT:    %[[LO:.+]] = zel.constant #zel.imm<12, 4> loc(unknown)
// CHECK-NEXT:    %[[HI0:.+]] = zel.constant #zel.imm<20, 65537> loc(unknown)
// CHECK-NEXT:    %[[T1:.+]] = zel.constant #riscv.reg<t1> loc(unknown)
// CHECK-NEXT:    %[[T0:.+]] = zel.constant #riscv.reg<t0> loc(unknown)
// CHECK-NEXT:    zel.segment text {
// CHECK-NEXT:      riscv.lui %[[T0]], %[[HI0]] loc("lui0")
// CHECK-NEXT:      riscv.sd %[[T1]], %[[LO]](%[[T0]]) loc("sd0")
// CHECK-NEXT:      riscv.lui %[[T0]], %[[HI1]] loc("lui1")
// CHECK-NEXT:      riscv.sd %[[T1]], %[[LO]](%[[T0]]) loc("sd1")
// CHECK-NEXT:      riscv.lui %[[T0]], %[[HI0]] loc("lui2")
// CHECK-NEXT:      riscv.addi %[[T0]], %[[T0]], %[[LO]] loc("addi")
// CHECK-NEXT:    } loc(
// CHECK-NEXT:  } loc(
emit.file "f" {
  zel.segment text {
    %t0 = zel.constant #riscv.reg<t0> loc("t0")
    %t1 = zel.constant #riscv.reg<t1> loc("t1")
    %a0 = zel.constant #zel.imm<32, 0x10001004> loc("a0")
    %b0 = zel.memory_base_address %a0 : !zel.imm<32> loc("b0")
    %h0 = zel.slice_immediate %b0 from 12 : !zel.imm<32> -> !zel.imm<20> loc("h0")
    riscv.lui %t0, %h0 loc("lui0")
    %l0 = zel.slice_immediate %b0 from 0 : !zel.imm<32> -> !zel.imm<12> loc("l0")
    riscv.sd %t1, %l0(%t0) loc("sd0")
    %a1 = zel.constant #zel.imm<32, 0x10002004> loc("a1")
    %b1 = zel.memory_base_address %a1 : !zel.imm<32> loc("b1")
    %h1 = zel.slice_immediate %b1 from 12 : !zel.imm<32> -> !zel.imm<20> loc("h1")
    riscv.lui %t0, %h1 loc("lui1")
    %l1 = zel.slice_immediate %b1 from 0 : !zel.imm<32> -> !zel.imm<12> loc("l1")
    riscv.sd %t1, %l1(%t0) loc("sd1")
    %t0b = zel.constant #riscv.reg<t0> loc("t0b")
    riscv.lui %t0b, %h0 loc("lui2")
    riscv.addi %t0b, %t0b, %l0 loc("addi")
  }
}
