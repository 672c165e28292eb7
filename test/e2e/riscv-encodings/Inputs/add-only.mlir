%r = "test.operands"() : () -> !riscv.reg
riscv.add %r, %r, %r
