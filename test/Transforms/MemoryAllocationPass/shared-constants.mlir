// RUN: zel-opt %s --pass-pipeline="builtin.module(zel.test(zel-memory-allocation))" --split-input-file --verify-diagnostics | FileCheck %s

// The same size and alignment constants feed allocations from blocks of
// different address widths, interleaved: each allocation brings the constant
// to the width of its own block, whatever an earlier one made of it.

zel.target @board : !zel.dict<narrow: !zel.memory_block<16>, wide: !zel.memory_block<64>> {
  %n = zel.memory_block_declare [0x10, 0x40] : !zel.memory_block<16>
  %w = zel.memory_block_declare [0x100000000, 0x100000040] : !zel.memory_block<64>
  zel.yield %n, %w : !zel.memory_block<16>, !zel.memory_block<64>
}

// CHECK-LABEL: zel.test @t_board
// CHECK:         zel.constant #zel.imm<16, 16>
// CHECK-NEXT:    zel.constant #zel.imm<64, 4294967296>
// CHECK-NEXT:    zel.constant #zel.imm<16, 24>
// CHECK-NEXT:    zel.constant #zel.imm<64, 4294967304>
// CHECK-NEXT:    zel.constant #zel.imm<16, 28>
// CHECK-NOT:     zel.memory_alloc
zel.test @t_board(%narrow: !zel.memory_block<16>, %wide: !zel.memory_block<64>) template "t" target @board {
  %c4 = zel.constant 4 : index
  %c8 = zel.constant 8 : index
  %m0 = zel.memory_alloc %narrow, %c8, %c4 : !zel.memory_block<16>
  %m1 = zel.memory_alloc %wide, %c8, %c4 : !zel.memory_block<64>
  %m2 = zel.memory_alloc %narrow, %c4, %c8 : !zel.memory_block<16>
  %m3 = zel.memory_alloc %wide, %c4, %c8 : !zel.memory_block<64>
  %m4 = zel.memory_alloc %narrow, %c4, %c4 : !zel.memory_block<16>
}

// -----

// A size that fits the wide block's addresses is still too big for the
// narrow block's after it was used for the wide one.

zel.target @board : !zel.dict<narrow: !zel.memory_block<16>, wide: !zel.memory_block<64>> {
  %n = zel.memory_block_declare [0, 0xffff] : !zel.memory_block<16>
  %w = zel.memory_block_declare [0, 0x1000000] : !zel.memory_block<64>
  zel.yield %n, %w : !zel.memory_block<16>, !zel.memory_block<64>
}

zel.test @t_board(%narrow: !zel.memory_block<16>, %wide: !zel.memory_block<64>) template "t" target @board {
  %big = zel.constant 0x10000 : index
  %c1 = zel.constant 1 : index
  %m0 = zel.memory_alloc %wide, %big, %c1 : !zel.memory_block<64>
  // expected-error @below {{cannot truncate APInt because value is too big to fit}}
  %m1 = zel.memory_alloc %narrow, %big, %c1 : !zel.memory_block<16>
}
