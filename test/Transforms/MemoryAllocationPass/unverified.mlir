// RUN: zel-opt %s --mlir-very-unsafe-disable-verifier-on-parsing --pass-pipeline="builtin.module(zel.test(zel-memory-allocation))" --split-input-file --verify-diagnostics

// The verifier rejects both of these; the pass still reports them instead of
// reading a target that is not there or mixing address widths.

// expected-error @below {{'zel.test' op target 'missing' does not name a target}}
zel.test @t_missing() template "t" target @missing {
}

// -----

zel.target @board : !zel.dict<mem: !zel.memory_block<32>> {
  // expected-error @below {{'zel.memory_block_declare' op base address has 32 bits but end address has 64 bits}}
  %b = "zel.memory_block_declare"() <{baseAddress = 0 : i32, endAddress = 4096 : i64}> : () -> !zel.memory_block<32>
  zel.yield %b : !zel.memory_block<32>
}

zel.test @t_board(%mem: !zel.memory_block<32>) template "t" target @board {
  %c4 = zel.constant 4 : index
  %m = zel.memory_alloc %mem, %c4, %c4 : !zel.memory_block<32>
}
