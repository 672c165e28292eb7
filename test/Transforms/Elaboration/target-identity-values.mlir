// RUN: zel-opt %s --zel-elaborate --split-input-file --verify-diagnostics

// A virtual register, label or memory made in a target cannot reach its
// tests: only memory blocks and contexts stay arguments of a test.

zel.target @T : !zel.dict<r: !riscv.reg> {
  %v = zel.virtual_reg [#riscv.reg<t0>, #riscv.reg<t1>] : !riscv.reg
  zel.yield %v : !riscv.reg
}
// expected-error @below {{'zel.test' op uses a value of type '!riscv.reg' that its target yields; only memory blocks and contexts can be passed from a target to its tests}}
zel.test @t(%r: !riscv.reg) {
  riscv.add %r, %r, %r
}

// -----

zel.target @T : !zel.dict<l: !zel.label> {
  %p = zel.constant "l" : !zel.string
  %l = zel.label_unique_decl %p
  zel.yield %l : !zel.label
}
// expected-error @below {{'zel.test' op uses a value of type '!zel.label' that its target yields}}
zel.test @t(%l: !zel.label) {
  zel.label local %l
}

// -----

// A target value the test does not use is no problem.
zel.target @T : !zel.dict<r: !riscv.reg> {
  %v = zel.virtual_reg [#riscv.reg<t0>] : !riscv.reg
  zel.yield %v : !riscv.reg
}
zel.test @t(%r: !riscv.reg) {
}
