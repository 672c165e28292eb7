// RUN: zel-opt %s --pass-pipeline="builtin.module(zel.test(zel-memory-allocation))" --split-input-file --verify-diagnostics

zel.target @board : !zel.dict<mem: !zel.memory_block<32>> {
  %b = zel.memory_block_declare [64, 83] : !zel.memory_block<32>
  zel.yield %b : !zel.memory_block<32>
}

// The second memory would end at 84, one past the end of the block.
zel.test @t_board(%mem: !zel.memory_block<32>) template "t" target @board {
  %c4 = zel.constant 4 : index
  %c8 = zel.constant 8 : index
  %c16 = zel.constant 16 : index
  %m0 = zel.memory_alloc %mem, %c8, %c4 : !zel.memory_block<32>
  // expected-error @below {{'zel.memory_alloc' op memory block not large enough to fit all allocations}}
  %m1 = zel.memory_alloc %mem, %c4, %c16 : !zel.memory_block<32>
}

// -----

zel.target @board : !zel.dict<mem: !zel.memory_block<32>> {
  %b = zel.memory_block_declare [0xfffffff0, 0xffffffff] : !zel.memory_block<32>
  zel.yield %b : !zel.memory_block<32>
}

// The end of the memory would wrap around to 0x10, below the end address.
zel.test @t_board(%mem: !zel.memory_block<32>) template "t" target @board {
  %c1 = zel.constant 1 : index
  %c32 = zel.constant 32 : index
  // expected-error @below {{'zel.memory_alloc' op memory block not large enough to fit all allocations}}
  %m = zel.memory_alloc %mem, %c32, %c1 : !zel.memory_block<32>
}

// -----

zel.target @board : !zel.dict<mem: !zel.memory_block<32>> {
  %b = zel.memory_block_declare [0x80000001, 0xffffffff] : !zel.memory_block<32>
  zel.yield %b : !zel.memory_block<32>
}

// Rounding 0x80000001 up to the alignment 0x80000000 wraps around to 0.
zel.test @t_board(%mem: !zel.memory_block<32>) template "t" target @board {
  %c1 = zel.constant 1 : index
  %align = zel.constant 0x80000000 : index
  // expected-error @below {{'zel.memory_alloc' op memory block not large enough to fit all allocations}}
  %m = zel.memory_alloc %mem, %c1, %align : !zel.memory_block<32>
}

// -----

zel.target @board : !zel.dict<mem: !zel.memory_block<32>> {
  %b = zel.memory_block_declare [0, 0x1000] : !zel.memory_block<32>
  zel.yield %b : !zel.memory_block<32>
}

// The test's entry has no counterpart among the target's entries.
zel.test @t_board(%other: !zel.memory_block<32>) template "t" target @board {
  %c4 = zel.constant 4 : index
  // expected-error @below {{'zel.memory_alloc' op memory block not found}}
  %m = zel.memory_alloc %other, %c4, %c4 : !zel.memory_block<32>
}

// -----

zel.target @board : !zel.dict<mem: !zel.memory_block<32>, n: index> {
  %b = zel.memory_block_declare [0, 0x1000] : !zel.memory_block<32>
  %n = zel.constant 4 : index
  zel.yield %b, %n : !zel.memory_block<32>, index
}

zel.test @t_board(%mem: !zel.memory_block<32>, %n: index) template "t" target @board {
  %c4 = zel.constant 4 : index
  // expected-error @below {{'zel.memory_alloc' op could not determine memory allocation size}}
  %m = zel.memory_alloc %mem, %n, %c4 : !zel.memory_block<32>
}

// -----

zel.target @board : !zel.dict<mem: !zel.memory_block<32>, n: index> {
  %b = zel.memory_block_declare [0, 0x1000] : !zel.memory_block<32>
  %n = zel.constant 4 : index
  zel.yield %b, %n : !zel.memory_block<32>, index
}

zel.test @t_board(%mem: !zel.memory_block<32>, %n: index) template "t" target @board {
  %c4 = zel.constant 4 : index
  // expected-error @below {{'zel.memory_alloc' op could not determine memory allocation alignment}}
  %m = zel.memory_alloc %mem, %c4, %n : !zel.memory_block<32>
}

// -----

zel.target @board : !zel.dict<mem: !zel.memory_block<32>> {
  %b = zel.memory_block_declare [0, 0x1000] : !zel.memory_block<32>
  zel.yield %b : !zel.memory_block<32>
}

zel.test @t_board(%mem: !zel.memory_block<32>) template "t" target @board {
  %c0 = zel.constant 0 : index
  %c4 = zel.constant 4 : index
  // expected-error @below {{'zel.memory_alloc' op memory allocation size must be greater than zero (was 0)}}
  %m = zel.memory_alloc %mem, %c0, %c4 : !zel.memory_block<32>
}

// -----

zel.target @board : !zel.dict<mem: !zel.memory_block<32>> {
  %b = zel.memory_block_declare [0, 0x1000] : !zel.memory_block<32>
  zel.yield %b : !zel.memory_block<32>
}

zel.test @t_board(%mem: !zel.memory_block<32>) template "t" target @board {
  %c0 = zel.constant 0 : index
  %c4 = zel.constant 4 : index
  // expected-error @below {{'zel.memory_alloc' op memory allocation alignment must be a power of two (was 0)}}
  %m = zel.memory_alloc %mem, %c4, %c0 : !zel.memory_block<32>
}

// -----

zel.target @board : !zel.dict<mem: !zel.memory_block<32>> {
  %b = zel.memory_block_declare [0, 0x1000] : !zel.memory_block<32>
  zel.yield %b : !zel.memory_block<32>
}

zel.test @t_board(%mem: !zel.memory_block<32>) template "t" target @board {
  %c3 = zel.constant 3 : index
  %c4 = zel.constant 4 : index
  // expected-error @below {{'zel.memory_alloc' op memory allocation alignment must be a power of two (was 3)}}
  %m = zel.memory_alloc %mem, %c4, %c3 : !zel.memory_block<32>
}

// -----

zel.target @board : !zel.dict<mem: !zel.memory_block<32>> {
  %b = zel.memory_block_declare [0, 0xffffffff] : !zel.memory_block<32>
  zel.yield %b : !zel.memory_block<32>
}

// 2^32 needs 33 bits; the addresses of the block have 32.
zel.test @t_board(%mem: !zel.memory_block<32>) template "t" target @board {
  %big = zel.constant 0x100000000 : index
  %c4 = zel.constant 4 : index
  // expected-error @below {{cannot truncate APInt because value is too big to fit}}
  %m = zel.memory_alloc %mem, %big, %c4 : !zel.memory_block<32>
}

// -----

zel.target @board : !zel.dict<mem: !zel.memory_block<64>> {
  %b = zel.memory_block_declare [0xfffffffffffffff0, 0xffffffffffffffff] : !zel.memory_block<64>
  zel.yield %b : !zel.memory_block<64>
}

// 64-bit addresses: the first two memories reach 0xfffffffffffffffc; the
// third would end at 2^64, which wraps around to 0.
zel.test @t_board(%mem: !zel.memory_block<64>) template "t" target @board {
  %c4 = zel.constant 4 : index
  %c8 = zel.constant 8 : index
  %m0 = zel.memory_alloc %mem, %c8, %c8 : !zel.memory_block<64>
  %m1 = zel.memory_alloc %mem, %c4, %c4 : !zel.memory_block<64>
  // expected-error @below {{'zel.memory_alloc' op memory block not large enough to fit all allocations}}
  %m2 = zel.memory_alloc %mem, %c4, %c4 : !zel.memory_block<64>
}

// -----

zel.target @board : !zel.dict<mem: !zel.memory_block<64>> {
  %b = zel.memory_block_declare [0xc000000000000001, 0xffffffffffffffff] : !zel.memory_block<64>
  zel.yield %b : !zel.memory_block<64>
}

// Rounding 0xc000000000000001 up to the alignment 2^62 wraps around to 0.
zel.test @t_board(%mem: !zel.memory_block<64>) template "t" target @board {
  %c1 = zel.constant 1 : index
  %align = zel.constant 0x4000000000000000 : index
  // expected-error @below {{'zel.memory_alloc' op memory block not large enough to fit all allocations}}
  %m = zel.memory_alloc %mem, %c1, %align : !zel.memory_block<64>
}
