// RUN: zel-opt %s --pass-pipeline="builtin.module(zel.test(zel-memory-allocation))" --split-input-file --verify-diagnostics

// When a memory has several faults, the one checked first is reported: the
// block, then whether size and alignment are constants, then their values,
// and their width last. Each test stops at its first fault, so the faulty
// memory after it is not reported.

zel.target @board : !zel.dict<mem: !zel.memory_block<32>, n: index> {
  %b = zel.memory_block_declare [0, 0x1000] : !zel.memory_block<32>
  %n = zel.constant 4 : index
  zel.yield %b, %n : !zel.memory_block<32>, index
}

// A block declared in the test itself is none of the target's.
zel.test @own_block(%n: index) template "t" target @board {
  %own = zel.memory_block_declare [0, 0x1000] : !zel.memory_block<32>
  // expected-error @below {{'zel.memory_alloc' op memory block not found}}
  %m = zel.memory_alloc %own, %n, %n : !zel.memory_block<32>
}

zel.test @size_first(%mem: !zel.memory_block<32>, %n: index) template "t" target @board {
  // expected-error @below {{'zel.memory_alloc' op could not determine memory allocation size}}
  %m = zel.memory_alloc %mem, %n, %n : !zel.memory_block<32>
}

zel.test @zero_size_first(%mem: !zel.memory_block<32>, %n: index) template "t" target @board {
  %c0 = zel.constant 0 : index
  %c3 = zel.constant 3 : index
  // expected-error @below {{'zel.memory_alloc' op memory allocation size must be greater than zero (was 0)}}
  %m = zel.memory_alloc %mem, %c0, %c3 : !zel.memory_block<32>
  %later = zel.memory_alloc %mem, %n, %c3 : !zel.memory_block<32>
}

// The alignment is checked before either value is narrowed to 32 bits, and
// printed unsigned at its own width.
zel.test @alignment_before_width(%mem: !zel.memory_block<32>) template "t" target @board {
  %big = zel.constant 0x100000000 : index
  %all = zel.constant -1 : index
  // expected-error @below {{'zel.memory_alloc' op memory allocation alignment must be a power of two (was 18446744073709551615)}}
  %m = zel.memory_alloc %mem, %big, %all : !zel.memory_block<32>
}

zel.test @alignment_too_wide(%mem: !zel.memory_block<32>) template "t" target @board {
  %c4 = zel.constant 4 : index
  %big = zel.constant 0x100000000 : index
  // expected-error @below {{cannot truncate APInt because value is too big to fit}}
  %m = zel.memory_alloc %mem, %c4, %big : !zel.memory_block<32>
}
