// Step 1: a first test, with fixed registers. It exits with status 42.
//
//   make example EXAMPLES=guide/first-test

// The machine the test runs on. This one offers nothing that a test could
// ask for, so every test matches it.
zel.target @machine : !zel.dict<> {
  zel.yield
}

// A test is a list of instructions. This one is also the program entry, so
// it places the global label _start itself.
zel.test @first() {
  %start = zel.constant #zel.label<"_start">
  zel.label global %start

  %zero = zel.constant #riscv.reg<zero>
  %a0 = zel.constant #riscv.reg<a0>
  %a7 = zel.constant #riscv.reg<a7>
  %forty = zel.constant #zel.imm<12, 40>
  %two = zel.constant #zel.imm<12, 2>
  %exit = zel.constant #zel.imm<12, 93>

  // a0 = 40 + 2, then exit(a0)
  riscv.addi %a0, %zero, %forty
  riscv.addi %a0, %a0, %two
  riscv.addi %a7, %zero, %exit
  riscv.ecall
}
