// The randomization pipeline without options draws from seed 0, deletes the
// test that no target can run, inlines the sequence and drops it.

// RUN: zel-opt %s --pass-pipeline='builtin.module(zel-randomization-pipeline)' | FileCheck %s
// RUN: zel-opt %s --pass-pipeline='builtin.module(zel-randomization-pipeline{seed=7})' | FileCheck %s --check-prefix=SEED7

// CHECK-NOT:   zel.sequence
// CHECK-NOT:   @unmatched
// CHECK-LABEL: zel.test @t_board(
// CHECK:         zel.constant "985772" : !zel.string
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

zel.test @t(%mem: !zel.memory_block<32>) {
  %s = zel.get_sequence @draw : !zel.sequence
  %r = zel.randomize_sequence %s
  zel.embed_sequence %r
}

zel.test @unmatched(%gpu: index) {
}
