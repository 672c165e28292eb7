// lui may not write x0. Register allocation would take zero, the first
// register allowed, unless the constraint is made explicit first.
zel.target @hart : !zel.dict<cpu: !riscv.cpu> {
  %cpu = zel.constant #riscv.cpu<0>
  zel.yield %cpu : !riscv.cpu
}
zel.test @upper(%cpu: !riscv.cpu) {
  %rd = zel.virtual_reg [#riscv.reg<zero>, #riscv.reg<a0>] : !riscv.reg
  %imm = zel.constant #zel.imm<20, 1>
  riscv.lui %rd, %imm
}
