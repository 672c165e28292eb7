// Step 6: a test that checks itself. It exits with status 0 when the check
// passes.
//
//   make self-check EXAMPLE=examples/guide/validation.mlir OUT=out/guide/validation
//
// A random number goes through a computation whose result zel does not work
// out itself. `zel.validate %reg, %default` stands for the value that %reg
// holds at that point when the program runs; the program compares it with
// the register and exits with 1 if they differ.
//
// Where the value comes from (scripts/run-self-check):
//   1. The test is randomized, then emitted by the emission pipeline: it
//      allocates registers and places a global label at the validate op,
//      named after the register and the validate op's ID, with the default
//      (here 0) in place of the value. This form fails its check.
//   2. tools/zel-capture-validation runs it once under qemu, reads the
//      register where the label is reached and writes `ID=value` lines.
//   3. The randomized test is emitted again with zel-embed-validation-values
//      reading those lines: the value is now a constant in the program, and
//      the check passes. Run on a faulty processor, it would fail.

zel.target @machine : !zel.dict<> {}

zel.test @check() {
  %start = zel.constant #zel.label<"_start">
  zel.label global %start

  %zero = zel.constant #riscv.reg<zero>
  %a0 = zel.constant #riscv.reg<a0>
  %a7 = zel.constant #riscv.reg<a7>
  %t0 = zel.constant #riscv.reg<t0>

  // x = r * 7 with r in [1, 250]: at most 1750, so it fits the 12-bit
  // immediate the value is loaded with. x is a virtual register: the label
  // names the register it is given.
  %x = zel.virtual_reg [#riscv.reg<s1>, #riscv.reg<s2>, #riscv.reg<s3>] : !riscv.reg
  %c1 = index.constant 1
  %c250 = index.constant 250
  %r = zel.random_number_in_range [%c1, %c250]
  %imm = zel.int_to_immediate %r : !zel.imm<12>
  %seven = zel.constant #zel.imm<12, 7>
  riscv.addi %x, %zero, %imm
  riscv.addi %t0, %zero, %seven
  riscv.mul %x, %x, %t0

  %default = zel.constant #zel.imm<12, 0>
  %expected = zel.validate %x, %default : !riscv.reg -> !zel.imm<12>
  riscv.addi %t0, %zero, %expected

  // exit(x == expected ? 0 : 1)
  %one = zel.constant #zel.imm<12, 1>
  %done = zel.constant #zel.label<"done">
  riscv.addi %a0, %zero, %one
  riscv.bne %x, %t0, %done : !zel.label
  riscv.addi %a0, %zero, %default
  zel.label local %done
  %exit = zel.constant #zel.imm<12, 93>
  riscv.addi %a7, %zero, %exit
  riscv.ecall
}
