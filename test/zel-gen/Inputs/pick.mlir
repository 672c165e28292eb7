// lui may not write x0 unless its constraint is made explicit: the seeds that
// pick zero fail in the emitter, the others succeed.
zel.target @hart : !zel.dict<cpu: !riscv.cpu> {
  %cpu = zel.constant #riscv.cpu<0>
  zel.yield %cpu : !riscv.cpu
}
zel.test @pick(%cpu: !riscv.cpu) {
  %a0 = zel.constant #riscv.reg<a0>
  %zero = zel.constant #riscv.reg<zero>
  %regs = zel.set_create %a0, %zero : !zel.set<!riscv.reg>
  %rd = zel.set_select_random %regs : !zel.set<!riscv.reg>
  %imm = zel.constant #zel.imm<20, 1>
  riscv.lui %rd, %imm
}
