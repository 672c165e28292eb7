// RUN: zel-opt %s --split-input-file --verify-diagnostics --allow-unregistered-dialect | FileCheck %s

// A hart is a context resource: targets yield it, context switches name it,
// and sequences run on it.

// CHECK-LABEL: zel.target @harts
// CHECK: %[[CPU:.*]] = zel.constant #riscv.cpu<1>
// CHECK: zel.context_switch #zel.default_context<!riscv.cpu>{{.*}} -> #riscv.cpu<1>{{.*}}, %{{.*}} : !zel.sequence<!riscv.cpu, !riscv.cpu, !zel.sequence>
// CHECK: zel.yield %[[CPU]] : !riscv.cpu
zel.sequence @switch(%from: !riscv.cpu, %to: !riscv.cpu, %seq: !zel.sequence) {
}

zel.sequence @work() {
  riscv.ecall
}

zel.target @harts : !zel.dict<cpu: !riscv.cpu> {
  %cpu = zel.constant #riscv.cpu<1>
  %sw = zel.get_sequence @switch : !zel.sequence<!riscv.cpu, !riscv.cpu, !zel.sequence>
  zel.context_switch #zel.default_context<!riscv.cpu> -> #riscv.cpu<1>, %sw : !zel.sequence<!riscv.cpu, !riscv.cpu, !zel.sequence>
  zel.yield %cpu : !riscv.cpu
}

// CHECK-LABEL: zel.test @on_hart
// CHECK: zel.on_context %{{.*}}, %{{.*}} : !riscv.cpu
zel.test @on_hart(%cpu: !riscv.cpu) {
  %seq = zel.get_sequence @work : !zel.sequence
  zel.on_context %cpu, %seq : !riscv.cpu
}

// -----

zel.sequence @work() {
}

"test.reg"() ({
^bb0(%r: !riscv.reg):
  %seq = zel.get_sequence @work : !zel.sequence
  // A register is no context.
  // expected-error @below {{operand #0 must be}}
  zel.on_context %r, %seq : !riscv.reg
}) : () -> ()
