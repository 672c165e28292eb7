// RUN: zel-opt %s --zel-lower-validate-to-labels --split-input-file --verify-diagnostics

zel.test @arg(%r: !riscv.reg) {
  %d = zel.constant #zel.imm<12, 0>
  // expected-error @below {{could not determine register defining operation}}
  %v = zel.validate %r, %d, "id" : !riscv.reg -> !zel.imm<12>
}

// -----

zel.test @virtual() {
  %r = zel.virtual_reg [#riscv.reg<a0>, #riscv.reg<a1>] : !riscv.reg
  %d = zel.constant #zel.imm<12, 0>
  // expected-error @below {{could not determine register defining operation}}
  %v = zel.validate %r, %d, "id" : !riscv.reg -> !zel.imm<12>
}

// -----

// A constant of register type whose value is not a register.
zel.test @not_a_register() {
  %c = zel.constant "a0" : !riscv.reg
  %d = zel.constant #zel.imm<12, 0>
  // expected-error-re @below {{could not determine register{{$}}}}
  %v = zel.validate %c, %d, "id" : !riscv.reg -> !zel.imm<12>
}

// -----

// The first op is lowered before the second one fails.
zel.test @no_id() {
  %a0 = zel.constant #riscv.reg<a0>
  %d = zel.constant #zel.imm<12, 0>
  %v = zel.validate %a0, %d, "id" : !riscv.reg -> !zel.imm<12>
  // expected-error @below {{expected ID to be set}}
  %w = zel.validate %a0, %d : !riscv.reg -> !zel.imm<12>
}
