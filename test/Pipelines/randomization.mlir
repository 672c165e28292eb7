// The randomization pipeline without options draws from seed 0, deletes the
// test that no target can run, inlines the sequence and drops it, and places
// memories as immediates; it refuses to place them as labels.

// RUN: zel-opt %s --pass-pipeline='builtin.module(zel-randomization-pipeline)' | FileCheck %s
// RUN: zel-opt %s --pass-pipeline='builtin.module(zel-randomization-pipeline{seed=7})' | FileCheck %s --check-prefix=SEED7
// RUN: not zel-opt %s --zel-randomization-pipeline=memories-as-immediates=false 2>&1 | FileCheck %s --check-prefix=LABELS

// CHECK-NOT:   zel.sequence
// CHECK-NOT:   @unmatched
// CHECK-LABEL: zel.test @t_board(
// CHECK:         zel.constant "985772" : !zel.string
// CHECK:         %[[A:.*]] = zel.constant #zel.imm<32, 4096>
// CHECK-NEXT:    zel.memory_base_address %[[A]] : !zel.imm<32>
// CHECK-NOT:   zel.sequence
// CHECK-NOT:   @unmatched

// SEED7-LABEL: zel.test @t_board(
// SEED7:         zel.constant "585903" : !zel.string

zel.target @board : !zel.dict<cpu: !riscv.cpu, mem: !zel.memory_block<32>> {
  %cpu = zel.constant #riscv.cpu<0>
  %mem = zel.memory_block_declare [0x1000, 0x1fff] : !zel.memory_block<32>
  zel.yield %cpu, %mem : !riscv.cpu, !zel.memory_block<32>
}

zel.sequence @draw() {
  %lo = index.constant 0
  %hi = index.constant 1000000
  %n = zel.random_number_in_range [%lo, %hi]
  %s = zel.int_format %n
  zel.comment %s
}

// LABELS:     randomization.mlir:[[# @LINE + 2]]:1: error: 'zel.test' op label mode not yet supported
// LABELS-NOT:  error
zel.test @t(%mem: !zel.memory_block<32>) {
  %s = zel.get_sequence @draw : !zel.sequence
  %r = zel.randomize_sequence %s
  zel.embed_sequence %r
  %size = index.constant 8
  %align = index.constant 16
  %m = zel.memory_alloc %mem, %size, %align : !zel.memory_block<32>
  %a = zel.memory_base_address %m : !zel.memory<32>
  %hi = zel.slice_immediate %a from 12 : !zel.imm<32> -> !zel.imm<20>
  %t0 = zel.constant #riscv.reg<t0>
  riscv.lui %t0, %hi
}

zel.test @unmatched(%gpu: index) {
}
