// RUN: not zel-opt %s --pass-pipeline="builtin.module(zel.test(zel-memory-allocation))" --mlir-print-ir-after-failure 2>&1 | FileCheck %s

// A failure keeps the memories placed before it and leaves the ones after it
// untouched, even one that would fit.

// CHECK:       error: 'zel.memory_alloc' op memory block not large enough to fit all allocations
// CHECK-LABEL: IR Dump After MemoryAllocationPass Failed
// CHECK:         zel.constant #zel.imm<32, 64>
// CHECK-NEXT:    zel.memory_alloc %{{.*}}, %[[C16:.+]], %[[C16]]
// CHECK-NEXT:    zel.memory_alloc %{{.*}}, %[[C4:.+]], %[[C4]]

zel.target @board : !zel.dict<mem: !zel.memory_block<32>> {
  %b = zel.memory_block_declare [64, 80] : !zel.memory_block<32>
  zel.yield %b : !zel.memory_block<32>
}

zel.test @t_board(%mem: !zel.memory_block<32>) template "t" target @board {
  %c4 = zel.constant 4 : index
  %c16 = zel.constant 16 : index
  %m0 = zel.memory_alloc %mem, %c4, %c4 : !zel.memory_block<32>
  %m1 = zel.memory_alloc %mem, %c16, %c16 : !zel.memory_block<32>
  %m2 = zel.memory_alloc %mem, %c4, %c4 : !zel.memory_block<32>
}
