// REQUIRES: riscv64-linux-gnu-as
// Both pipelines, one run each, on a test that two targets can run: every
// file they write is accepted by the GNU assembler, with one file per test
// and with all tests in one file, where the unique labels of the two tests
// get distinct names. Virtual registers are allocated.

// RUN: rm -rf %t && mkdir -p %t
// RUN: zel-opt %s --pass-pipeline='builtin.module(zel-randomization-pipeline{seed=11})' -o %t/plain.mlir
// RUN: zel-opt %t/plain.mlir --zel-emission-pipeline='split-output=true path=%t/split' -o /dev/null
// RUN: zel-opt %t/plain.mlir --zel-emission-pipeline='path=%t/all.s' -o /dev/null
// RUN: riscv64-linux-gnu-as -march=rv64im_zicsr %t/split/add_big.s -o %t/big.o
// RUN: riscv64-linux-gnu-as -march=rv64im_zicsr %t/split/add_small.s -o %t/small.o
// RUN: riscv64-linux-gnu-as -march=rv64im_zicsr %t/all.s -o %t/all.o
// RUN: ls %t/split | FileCheck %s --check-prefix=FILES
// RUN: FileCheck %s < %t/all.s

// FILES:      add_big.s
// FILES-NEXT: add_small.s
// FILES-NOT:  {{.}}

// CHECK:      # Begin of test 'add_big'
// CHECK:      addi a1, zero, 1
// CHECK-NEXT: [[BIG:again.*]]:
// CHECK-NEXT: add a0, a0, a1
// CHECK:      # End of test 'add_big'
// CHECK:      # Begin of test 'add_small'
// CHECK-NOT:  [[BIG]]:
// CHECK:      again{{.*}}:
// CHECK:      # End of test 'add_small'

zel.target @big : !zel.dict<cpu: !riscv.cpu, scratch: !zel.set<!riscv.reg>> {
  %cpu = zel.constant #riscv.cpu<0>
  %t0 = zel.constant #riscv.reg<t0>
  %t1 = zel.constant #riscv.reg<t1>
  %t2 = zel.constant #riscv.reg<t2>
  %regs = zel.set_create %t0, %t1, %t2 : !zel.set<!riscv.reg>
  zel.yield %cpu, %regs : !riscv.cpu, !zel.set<!riscv.reg>
}

zel.target @small : !zel.dict<scratch: !zel.set<!riscv.reg>> {
  %s0 = zel.constant #riscv.reg<s0>
  %regs = zel.set_create %s0 : !zel.set<!riscv.reg>
  zel.yield %regs : !zel.set<!riscv.reg>
}

zel.sequence @add_through(%tmp: !riscv.reg) {
  %a0 = zel.constant #riscv.reg<a0>
  %zero = zel.constant #riscv.reg<zero>
  %one = zel.constant #zel.imm<12, 1>
  %lo = index.constant 1
  %hi = index.constant 2000
  %n = zel.random_number_in_range [%lo, %hi]
  %imm = zel.int_to_immediate %n : !zel.imm<12>
  riscv.addi %tmp, %zero, %imm
  %prefix = zel.constant "again" : !zel.string
  %again = zel.label_unique_decl %prefix
  %minus1 = zel.constant #zel.imm<12, -1>
  %step = zel.virtual_reg [#riscv.reg<a1>, #riscv.reg<a2>] : !riscv.reg
  riscv.addi %step, %zero, %one
  zel.label local %again
  riscv.add %a0, %a0, %step
  riscv.addi %tmp, %tmp, %minus1
  riscv.bne %tmp, %zero, %again : !zel.label
}

zel.test @add(%scratch: !zel.set<!riscv.reg>) {
  %tmp = zel.set_select_random %scratch : !zel.set<!riscv.reg>
  %seq = zel.get_sequence @add_through : !zel.sequence<!riscv.reg>
  %bound = zel.substitute_sequence %seq(%tmp) : !zel.sequence<!riscv.reg>
  %r = zel.randomize_sequence %bound
  zel.embed_sequence %r
}
