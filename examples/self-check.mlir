// A test that checks itself. It computes three values from random numbers
// into fixed registers, then validates each register: the validate op stands
// for the value the register holds at that point, which zel does not compute
// itself. The validated values are loaded into t0, t1 and t2, and each check
// exits with its number as status when a register differs from its value;
// when every check passes the program exits with 0.
//
// The values come from a first run (scripts/run-self-check):
//   1. emitted with intrinsic labels, where the validated values are still
//      the defaults (0), so this form fails its first check: exit status 1;
//   2. run once under qemu by tools/zel-capture-validation, which reads each
//      register where its label is reached and writes ID=value lines;
//   3. emitted again, same seed, with those values embedded: exit status 0.
//
//   a1 = r1               r1 in [1, 100]
//   a2 = a1 * r2          r2 in [1, 20]
//   a3 = a1 - a2          (zero or negative)

zel.target @machine : !zel.dict<> {}

zel.test @self_check() {
  %start = zel.constant #zel.label<"_start">
  zel.label global %start

  %zero = zel.constant #riscv.reg<zero>
  %a0 = zel.constant #riscv.reg<a0>
  %a1 = zel.constant #riscv.reg<a1>
  %a2 = zel.constant #riscv.reg<a2>
  %a3 = zel.constant #riscv.reg<a3>
  %a7 = zel.constant #riscv.reg<a7>
  %t0 = zel.constant #riscv.reg<t0>
  %t1 = zel.constant #riscv.reg<t1>
  %t2 = zel.constant #riscv.reg<t2>
  %fail = zel.constant #zel.label<"check_failed">

  %c1 = index.constant 1
  %c20 = index.constant 20
  %c100 = index.constant 100
  %r1 = zel.random_number_in_range [%c1, %c100]
  %r2 = zel.random_number_in_range [%c1, %c20]
  %i1 = zel.int_to_immediate %r1 : !zel.imm<12>
  %i2 = zel.int_to_immediate %r2 : !zel.imm<12>

  riscv.addi %a1, %zero, %i1
  riscv.addi %t0, %zero, %i2
  riscv.mul %a2, %a1, %t0
  riscv.sub %a3, %a1, %a2

  %none = zel.constant #zel.imm<12, 0>
  %n1 = zel.constant #zel.imm<12, 1>
  %n2 = zel.constant #zel.imm<12, 2>
  %n3 = zel.constant #zel.imm<12, 3>

  // Each validated value is loaded into its own register before the first
  // check: the labels mark the registers where the values are first used, so
  // the form with labels reaches all three even though its checks fail.
  %v1 = zel.validate %a1, %none : !riscv.reg -> !zel.imm<12>
  %v2 = zel.validate %a2, %none : !riscv.reg -> !zel.imm<12>
  %v3 = zel.validate %a3, %none : !riscv.reg -> !zel.imm<12>
  riscv.addi %t0, %zero, %v1
  riscv.addi %t1, %zero, %v2
  riscv.addi %t2, %zero, %v3

  riscv.addi %a0, %zero, %n1
  riscv.bne %a1, %t0, %fail : !zel.label
  riscv.addi %a0, %zero, %n2
  riscv.bne %a2, %t1, %fail : !zel.label
  riscv.addi %a0, %zero, %n3
  riscv.bne %a3, %t2, %fail : !zel.label

  // Every check passed: exit(0). A failed check arrives with its number in
  // a0: exit(a0).
  riscv.addi %a0, %zero, %none
  zel.label local %fail
  %exit = zel.constant #zel.imm<12, 93>
  riscv.addi %a7, %zero, %exit
  riscv.ecall
}
