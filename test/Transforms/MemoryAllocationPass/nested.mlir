// RUN: zel-opt %s --pass-pipeline="builtin.module(zel.test(zel-memory-allocation))" | FileCheck %s

// Only memories at the top level of a test are placed: one inside a nested
// region is left as it is and takes no room from the block.

// CHECK-LABEL: zel.test @t_board
// CHECK:         zel.segment text {
// CHECK-NEXT:      zel.memory_alloc
// CHECK-NEXT:    }
// CHECK-NEXT:    zel.constant #zel.imm<32, 256>

zel.target @board : !zel.dict<mem: !zel.memory_block<32>> {
  %b = zel.memory_block_declare [0x100, 0x1000] : !zel.memory_block<32>
  zel.yield %b : !zel.memory_block<32>
}

zel.test @t_board(%mem: !zel.memory_block<32>) template "t" target @board {
  %c4 = zel.constant 4 : index
  zel.segment text {
    %inner = zel.memory_alloc %mem, %c4, %c4 : !zel.memory_block<32>
  }
  %m = zel.memory_alloc %mem, %c4, %c4 : !zel.memory_block<32>
}
