// The same input and seed give byte-identical output, and the output is
// valid IR; another seed changes the draws.

// RUN: zel-opt %s --allow-unregistered-dialect --zel-elaborate=seed=3 > %t.a
// RUN: zel-opt %s --allow-unregistered-dialect --zel-elaborate=seed=3 > %t.b
// RUN: cmp %t.a %t.b
// RUN: zel-opt %s --allow-unregistered-dialect --zel-elaborate=seed=4 > %t.c
// RUN: not cmp -s %t.a %t.c
// RUN: zel-opt %t.a --allow-unregistered-dialect | FileCheck %s

// Two tests with identical bodies draw the same numbers; the element order
// of a set is the order of the first equal set of the run, also across
// tests.

// CHECK-LABEL: zel.test @a_board
// CHECK: %[[N:.*]] = zel.constant [[N:[0-9]+]] : index
// CHECK: zel.bag_create (%{{.*}} x %{{.*}}, %{{.*}} x %{{.*}}) : !zel.bag<i32>
// CHECK-LABEL: zel.test @b_board
// CHECK: zel.constant [[N]] : index

zel.sequence @body(%reg: !riscv.reg, %n: index) {
  %imm = zel.int_to_immediate %n : !zel.imm<12>
  riscv.addi %reg, %reg, %imm
  %p = zel.constant "loop" : !zel.string
  %l = zel.label_unique_decl %p
  zel.label local %l
}
zel.sequence @switch(%from: !riscv.cpu, %to: !riscv.cpu, %seq: !zel.sequence) {
  %r = zel.randomize_sequence %seq
  zel.embed_sequence %r
}
zel.target @board : !zel.dict<cpu: !riscv.cpu, mem: !zel.memory_block<32>> {
  %sw = zel.get_sequence @switch : !zel.sequence<!riscv.cpu, !riscv.cpu, !zel.sequence>
  zel.context_switch #zel.default_context<!riscv.cpu> -> #zel.any_context<!riscv.cpu>, %sw : !zel.sequence<!riscv.cpu, !riscv.cpu, !zel.sequence>
  %cpu = zel.constant #riscv.cpu<1>
  %m = zel.memory_block_declare [0x1000, 0x1fff] : !zel.memory_block<32>
  zel.yield %cpu, %m : !riscv.cpu, !zel.memory_block<32>
}
zel.test @a(%cpu: !riscv.cpu, %mem: !zel.memory_block<32>) {
  %c0 = zel.constant 0 : index
  %c1 = zel.constant 1 : index
  %c2 = zel.constant 2 : index
  %c4 = zel.constant 4 : index
  %c100 = zel.constant 100 : index
  %n = zel.random_number_in_range [%c0, %c100]
  "test.use"(%n) : (index) -> ()
  %x = zel.constant 1 : i32
  %y = zel.constant 2 : i32
  %xy = zel.set_create %x, %y : !zel.set<i32>
  %bag = zel.set_convert_to_bag %xy : !zel.set<i32>
  "test.use"(%bag) : (!zel.bag<i32>) -> ()
  %t0 = zel.constant #riscv.reg<t0>
  %t1 = zel.constant #riscv.reg<t1>
  %t2 = zel.constant #riscv.reg<t2>
  %regs = zel.set_create %t0, %t1, %t2 : !zel.set<!riscv.reg>
  %weights = zel.bag_create (%c1 x %c1, %c2 x %c4, %c4 x %c2) : !zel.bag<index>
  %s = zel.get_sequence @body : !zel.sequence<!riscv.reg, index>
  scf.for %i = %c0 to %c4 step %c1 {
    %reg = zel.set_select_random %regs : !zel.set<!riscv.reg>
    %w = zel.bag_select_random %weights : !zel.bag<index>
    %k = zel.random_scope -> index {
      %m = zel.random_number_in_range [%w, %c100]
      zel.yield %m : index
    }
    %b = zel.substitute_sequence %s(%reg, %k) : !zel.sequence<!riscv.reg, index>
    %r1 = zel.randomize_sequence %b
    %v = zel.virtual_reg [#riscv.reg<a0>, #riscv.reg<a1>] : !riscv.reg
    %b2 = zel.substitute_sequence %s(%v, %i) : !zel.sequence<!riscv.reg, index>
    %r2 = zel.randomize_sequence %b2
    %il = zel.interleave_sequences %r1, %r2
    zel.embed_sequence %il
  }
  %mem16 = zel.memory_alloc %mem, %c4, %c4 : !zel.memory_block<32>
  "test.use"(%mem16) : (!zel.memory<32>) -> ()
  %work = zel.get_sequence @body : !zel.sequence<!riscv.reg, index>
  %bw = zel.substitute_sequence %work(%t0, %n) : !zel.sequence<!riscv.reg, index>
  zel.on_context %cpu, %bw : !riscv.cpu
}
zel.test @b(%cpu: !riscv.cpu, %mem: !zel.memory_block<32>) {
  %c0 = zel.constant 0 : index
  %c100 = zel.constant 100 : index
  %n = zel.random_number_in_range [%c0, %c100]
  "test.use"(%n) : (index) -> ()
  %x = zel.constant 1 : i32
  %y = zel.constant 2 : i32
  %yx = zel.set_create %y, %x : !zel.set<i32>
  %bag = zel.set_convert_to_bag %yx : !zel.set<i32>
  "test.use"(%bag) : (!zel.bag<i32>) -> ()
}
