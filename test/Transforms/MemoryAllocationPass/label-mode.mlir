// RUN: zel-opt %s --pass-pipeline="builtin.module(zel.test(zel-memory-allocation{use-immediates=false}))" --split-input-file --verify-diagnostics

// Memories as labels do not exist: every test says so, also one without a
// target or without memories.

zel.target @board : !zel.dict<mem: !zel.memory_block<32>> {
  %b = zel.memory_block_declare [0, 0x1000] : !zel.memory_block<32>
  zel.yield %b : !zel.memory_block<32>
}

// expected-error @below {{'zel.test' op label mode not yet supported}}
zel.test @t_board(%mem: !zel.memory_block<32>) template "t" target @board {
  %c4 = zel.constant 4 : index
  %m = zel.memory_alloc %mem, %c4, %c4 : !zel.memory_block<32>
}

// -----

// expected-error @below {{'zel.test' op label mode not yet supported}}
zel.test @free() {
}
