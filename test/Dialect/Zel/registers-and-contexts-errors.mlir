// RUN: zel-opt %s --split-input-file --verify-diagnostics

zel.sequence @switch(%from: !riscv.cpu, %to: !riscv.cpu) {
}
zel.target @t : !zel.dict<> {
  %sw = zel.get_sequence @switch : !zel.sequence<!riscv.cpu, !riscv.cpu>
  // expected-error @below {{'zel.context_switch' op sequence must have type '!zel.sequence<!riscv.cpu, !riscv.cpu, !zel.sequence>', but has type '!zel.sequence<!riscv.cpu, !riscv.cpu>'}}
  zel.context_switch #riscv.cpu<0> -> #riscv.cpu<1>, %sw : !zel.sequence<!riscv.cpu, !riscv.cpu>
}

// -----

zel.target @t : !zel.dict<> {
  %sw = zel.get_sequence @switch : !zel.sequence<!riscv.cpu, !riscv.cpu, !zel.sequence>
  // expected-error @below {{expected a context attribute, got #riscv.reg<a0>}}
  zel.context_switch #riscv.reg<a0> -> #riscv.cpu<1>, %sw : !zel.sequence<!riscv.cpu, !riscv.cpu, !zel.sequence>
}

// -----

zel.sequence @work(%a: index) {
}
zel.test @t(%cpu: !riscv.cpu) {
  %seq = zel.get_sequence @work : !zel.sequence<index>
  // expected-error @below {{'zel.on_context' op operand #1 must be sequence without unbound arguments, but got '!zel.sequence<index>'}}
  "zel.on_context"(%cpu, %seq) : (!riscv.cpu, !zel.sequence<index>) -> ()
}

// -----

zel.test @t() {
  // expected-error @below {{expected a register attribute, got #riscv.cpu<0>}}
  %v = zel.virtual_reg [#riscv.reg<a0>, #riscv.cpu<0>] : !riscv.reg
}

// -----

zel.test @t() {
  // expected-error @below {{'zel.virtual_reg' op result #0 must be register type, but got '!riscv.cpu'}}
  %v = zel.virtual_reg [] : !riscv.cpu
}

// -----

zel.test @t() {
  %a0 = zel.constant #riscv.reg<a0>
  %d = zel.constant 0 : i32
  // expected-error @below {{'zel.validate' op default value has type 'i32', but the result has type 'i64'}}
  %0 = "zel.validate"(%a0, %d) <{operandSegmentSizes = array<i32: 1, 1, 0, 0>}> : (!riscv.reg, i32) -> i64
}

// -----

zel.test @t() {
  %a0 = zel.constant #riscv.reg<a0>
  %d = zel.constant 0 : i64
  // expected-error @below {{'zel.validate' op needs one default value and one else value per extra result, of the result's type}}
  %0:2 = "zel.validate"(%a0, %d, %d) <{operandSegmentSizes = array<i32: 1, 1, 1, 0>}> : (!riscv.reg, i64, i64) -> (i64, i64)
}

// -----

zel.test @t() {
  %a0 = zel.constant #riscv.reg<a0>
  %d = zel.constant 0 : i64
  // expected-error @below {{expected 1 default and else values, one per extra result type}}
  %0:2 = zel.validate %a0, %d : !riscv.reg -> i64, i64
}

// -----

zel.test @t() {
  %d = zel.constant 0 : i64
  // expected-error @below {{'zel.validate' op operand #0 must be type that can be validated, but got 'i64'}}
  %0 = "zel.validate"(%d, %d) <{operandSegmentSizes = array<i32: 1, 1, 0, 0>}> : (i64, i64) -> i64
}
