// RUN: zel-opt %s -o %t && zel-opt %t | diff %t -
// RUN: zel-opt %s --mlir-print-op-generic | zel-opt | diff %t -
// RUN: FileCheck %s --input-file=%t
// RUN: zel-opt %s --canonicalize | FileCheck %s --check-prefix=FOLD
// RUN: zel-opt %s --cse | FileCheck %s --check-prefix=CSE

// Operations on registers, contexts and validation, with the registers and
// harts of the riscv dialect.

// CHECK-LABEL: zel.target @harts : !zel.dict<cpu: !riscv.cpu> {
// CHECK:         zel.context_switch #zel.default_context<!riscv.cpu> -> #riscv.cpu<1>, %{{.+}} : !zel.sequence<!riscv.cpu, !riscv.cpu, !zel.sequence>
// CHECK-NEXT:    zel.context_switch #zel.any_context<!riscv.cpu> -> #zel.any_context<!riscv.cpu>, %{{.+}} : !zel.sequence<!riscv.cpu, !riscv.cpu, !zel.sequence>
zel.sequence @switch(%from: !riscv.cpu, %to: !riscv.cpu, %seq: !zel.sequence) {
}
zel.sequence @work() {
}
zel.target @harts : !zel.dict<cpu: !riscv.cpu> {
  %cpu = zel.constant #riscv.cpu<1>
  %sw = zel.get_sequence @switch : !zel.sequence<!riscv.cpu, !riscv.cpu, !zel.sequence>
  zel.context_switch #zel.default_context<!riscv.cpu> -> #riscv.cpu<1>, %sw : !zel.sequence<!riscv.cpu, !riscv.cpu, !zel.sequence>
  zel.context_switch #zel.any_context<!riscv.cpu> : !riscv.cpu -> #zel.any_context<!riscv.cpu>, %sw : !zel.sequence<!riscv.cpu, !riscv.cpu, !zel.sequence>
  zel.yield %cpu : !riscv.cpu
}

// CHECK-LABEL: zel.test @on_hart(%cpu: !riscv.cpu)
// CHECK:         zel.on_context %cpu, %{{.+}} : !riscv.cpu
zel.test @on_hart(%cpu: !riscv.cpu) {
  %seq = zel.get_sequence @work : !zel.sequence
  zel.on_context %cpu, %seq : !riscv.cpu
}

// CHECK-LABEL: zel.test @registers()
// CHECK:         %[[V:.+]] = zel.virtual_reg [#riscv.reg<t0>, #riscv.reg<a0>] : !riscv.reg
// CHECK-NEXT:    zel.virtual_reg [] : !riscv.reg
// CHECK-NEXT:    zel.constant 9 : index
// CHECK-NEXT:    zel.index_to_register %{{.+}} : !riscv.reg
// CHECK-NEXT:    zel.register_to_index %[[V]] : !riscv.reg
// CHECK-NEXT:    zel.register_format %[[V]] : !riscv.reg
// CHECK-NEXT:    %[[D:.+]] = zel.constant 0 : i64
// CHECK-NEXT:    zel.validate %[[V]], %[[D]] : !riscv.reg -> i64
// CHECK-NEXT:    zel.validate %[[V]], %[[D]], "id" (%[[D]], %{{.+}} else %{{.+}}, %[[D]]) : !riscv.reg -> i64, i64, i64
// FOLD-LABEL: zel.test @registers()
// FOLD-DAG:     %[[IDX:.+]] = zel.constant 10 : index
// FOLD-DAG:     %[[REG:.+]] = zel.constant #riscv.reg<s1>
// FOLD-DAG:     %[[NAME:.+]] = zel.constant "s1" : !zel.string
// FOLD:         zel.yield %[[REG]], %[[IDX]], %[[NAME]]
zel.test @registers() {
  %v = zel.virtual_reg [#riscv.reg<t0>, #riscv.reg<a0>] : !riscv.reg
  %none = zel.virtual_reg [] : !riscv.reg
  %c9 = zel.constant 9 : index
  %r = zel.index_to_register %c9 : !riscv.reg
  %i = zel.register_to_index %v : !riscv.reg
  %s = zel.register_format %v : !riscv.reg
  %default = zel.constant 0 : i64
  %value = zel.validate %v, %default : !riscv.reg -> i64
  %w:3 = zel.validate %v, %default, "id" (%default, %value else %value, %default) : !riscv.reg -> i64, i64, i64
  %a0 = zel.constant #riscv.reg<a0>
  %a0index = zel.register_to_index %a0 : !riscv.reg
  %name = zel.register_format %r : !riscv.reg
  zel.yield %r, %a0index, %name, %i, %s, %w#2 : !riscv.reg, index, !zel.string, index, !zel.string, i64
}

// There are 32 integer registers: an index beyond them does not fold.
// FOLD-LABEL: zel.test @no_such_register()
// FOLD:         zel.index_to_register
zel.test @no_such_register() {
  %c32 = zel.constant 32 : index
  %r = zel.index_to_register %c32 : !riscv.reg
  zel.yield %r : !riscv.reg
}

// A validate op stays even when nothing uses its value, and two of them are
// two observations.
// FOLD-LABEL: zel.test @validate_is_kept()
// FOLD-COUNT-2: zel.validate
zel.test @validate_is_kept() {
  %a0 = zel.constant #riscv.reg<a0>
  %d = zel.constant 0 : i64
  %0 = zel.validate %a0, %d : !riscv.reg -> i64
  %1 = zel.validate %a0, %d : !riscv.reg -> i64
}

// Two virtual registers with the same choices are two registers.
// CSE-LABEL: zel.test @two_virtual_registers()
// CSE-COUNT-2: zel.virtual_reg
zel.test @two_virtual_registers() {
  %a = zel.virtual_reg [#riscv.reg<t0>] : !riscv.reg
  %b = zel.virtual_reg [#riscv.reg<t0>] : !riscv.reg
  zel.yield %a, %b : !riscv.reg, !riscv.reg
}
