// RUN: zel-opt %s --pass-pipeline="builtin.module(zel.test(zel-memory-allocation))" --split-input-file | FileCheck %s

// Each memory starts at the next free address rounded up to its alignment. The
// block ends before address 84, so the second memory ends exactly there and
// fits. Every test starts again at the base of its target's block, and the
// uses of a memory now use its address. Sizes and alignments are 64-bit index
// constants; small ones are brought to the 32 bits of the addresses silently.

zel.target @board : !zel.dict<mem: !zel.memory_block<32>> {
  %b = zel.memory_block_declare [64, 84] : !zel.memory_block<32>
  zel.yield %b : !zel.memory_block<32>
}

// CHECK-LABEL: zel.test @t_board
// CHECK-NEXT:    %[[C4:.+]] = zel.constant 4 : index
// CHECK-NEXT:    %[[C8:.+]] = zel.constant 8 : index
// CHECK-NEXT:    %[[C16:.+]] = zel.constant 16 : index
// CHECK-NEXT:    %[[M0:.+]] = zel.constant #zel.imm<32, 64>
// CHECK-NEXT:    zel.memory_base_address %[[M0]] : !zel.imm<32>
// CHECK-NEXT:    %[[M1:.+]] = zel.constant #zel.imm<32, 80>
// CHECK-NEXT:    zel.memory_base_address %[[M1]] : !zel.imm<32>
// CHECK-NEXT:  }
zel.test @t_board(%mem: !zel.memory_block<32>) template "t" target @board {
  %c4 = zel.constant 4 : index
  %c8 = zel.constant 8 : index
  %c16 = zel.constant 16 : index
  %m0 = zel.memory_alloc %mem, %c8, %c4 : !zel.memory_block<32>
  %a0 = zel.memory_base_address %m0 : !zel.memory<32>
  %m1 = zel.memory_alloc %mem, %c4, %c16 : !zel.memory_block<32>
  %a1 = zel.memory_base_address %m1 : !zel.memory<32>
}

// CHECK-LABEL: zel.test @u_board
// CHECK:         zel.constant #zel.imm<32, 64>
// CHECK-NOT:     zel.memory_alloc
zel.test @u_board(%mem: !zel.memory_block<32>) template "u" target @board {
  %c4 = zel.constant 4 : index
  %c8 = zel.constant 8 : index
  %m0 = zel.memory_alloc %mem, %c8, %c4 : !zel.memory_block<32>
}

// A test without a target is left as it is.
// CHECK-LABEL: zel.test @free
// CHECK:         zel.memory_alloc
zel.test @free(%mem: !zel.memory_block<32>) {
  %c4 = zel.constant 4 : index
  %m0 = zel.memory_alloc %mem, %c4, %c4 : !zel.memory_block<32>
}

// -----

// A block at address 0 hands out 0 first, whatever the alignment; the next
// memory is rounded up from the end of the first.

zel.target @low : !zel.dict<mem: !zel.memory_block<16>> {
  %b = zel.memory_block_declare [0, 0x100] : !zel.memory_block<16>
  zel.yield %b : !zel.memory_block<16>
}

// CHECK-LABEL: zel.test @t_low
// CHECK:         zel.constant #zel.imm<16, 0>
// CHECK:         zel.constant #zel.imm<16, 8>
// CHECK:         zel.constant #zel.imm<16, 9>
zel.test @t_low(%mem: !zel.memory_block<16>) template "t" target @low {
  %c1 = index.constant 1
  %c3 = arith.constant 3 : index
  %c8 = zel.constant 8 : index
  %c64 = zel.constant 64 : index
  %m0 = zel.memory_alloc %mem, %c3, %c64 : !zel.memory_block<16>
  %m1 = zel.memory_alloc %mem, %c1, %c8 : !zel.memory_block<16>
  %m2 = zel.memory_alloc %mem, %c1, %c1 : !zel.memory_block<16>
}

// -----

// Test entries are paired with the target's entries of the same name, in
// byte order ("B" < "a" < "a2" < "b"), skipping target entries the test does
// not ask for and entries that are no memory block. Addresses wider than 64
// bits keep their width.

zel.target @many : !zel.dict<"B": !zel.memory_block<32>, a: !zel.memory_block<32>, a2: !zel.memory_block<128>, b: index, c: !zel.memory_block<32>> {
  %upper = zel.memory_block_declare [0x100, 0x200] : !zel.memory_block<32>
  %a = zel.memory_block_declare [0x1000, 0x2000] : !zel.memory_block<32>
  %a2 = zel.memory_block_declare [0x100000000000000000000, 0x100000000000000001000] : !zel.memory_block<128>
  %b = zel.constant 1 : index
  %c = zel.memory_block_declare [0x3000, 0x4000] : !zel.memory_block<32>
  zel.yield %upper, %a, %a2, %b, %c : !zel.memory_block<32>, !zel.memory_block<32>, !zel.memory_block<128>, index, !zel.memory_block<32>
}

// CHECK-LABEL: zel.test @t_many
// CHECK:         zel.constant #zel.imm<128, 1208925819614629174706176>
// CHECK:         zel.constant #zel.imm<32, 12288>
// CHECK:         zel.constant #zel.imm<32, 256>
zel.test @t_many("B" %upper: !zel.memory_block<32>, %a2: !zel.memory_block<128>, %c: !zel.memory_block<32>) template "t" target @many {
  %c4 = zel.constant 4 : index
  %m0 = zel.memory_alloc %a2, %c4, %c4 : !zel.memory_block<128>
  %m1 = zel.memory_alloc %c, %c4, %c4 : !zel.memory_block<32>
  %m2 = zel.memory_alloc %upper, %c4, %c4 : !zel.memory_block<32>
}
