// Step 4: virtual registers. The program exits with status 42.
//
//   make example EXAMPLES=guide/virtual-registers
//
// A virtual register stands for "some register from this list". The emission
// pipeline's register allocator picks, for each, the first register of its
// list that no other register uses while it is live, so registers that are
// live at the same time never share a register. A sequence that takes its
// registers as arguments can then be placed anywhere without clobbering what
// is around it.

zel.target @hart : !zel.dict<cpu: !riscv.cpu> {
  %boot = zel.get_sequence @boot : !zel.sequence<!riscv.cpu, !riscv.cpu, !zel.sequence>
  zel.context_switch #zel.default_context<!riscv.cpu> -> #riscv.cpu<0>, %boot : !zel.sequence<!riscv.cpu, !riscv.cpu, !zel.sequence>
  %cpu = zel.constant #riscv.cpu<0>
  zel.yield %cpu : !riscv.cpu
}

zel.sequence @boot(%from: !riscv.cpu, %to: !riscv.cpu, %body: !zel.sequence) {
  %start = zel.constant #zel.label<"_start">
  zel.label global %start
  %run = zel.randomize_sequence %body
  zel.embed_sequence %run
}

// dst = imm, through a scratch register of its own.
zel.sequence @load(%dst: !riscv.reg, %imm: !zel.imm<12>) {
  %zero = zel.constant #riscv.reg<zero>
  %tmp = zel.virtual_reg [#riscv.reg<t0>, #riscv.reg<t1>, #riscv.reg<t2>, #riscv.reg<t3>] : !riscv.reg
  riscv.addi %tmp, %zero, %imm
  riscv.add %dst, %zero, %tmp
}

zel.sequence @main() {
  %zero = zel.constant #riscv.reg<zero>
  %a0 = zel.constant #riscv.reg<a0>
  %a7 = zel.constant #riscv.reg<a7>

  // Three values live at the same time: three different registers.
  %x = zel.virtual_reg [#riscv.reg<t0>, #riscv.reg<t1>, #riscv.reg<t2>, #riscv.reg<t3>] : !riscv.reg
  %y = zel.virtual_reg [#riscv.reg<t0>, #riscv.reg<t1>, #riscv.reg<t2>, #riscv.reg<t3>] : !riscv.reg
  %z = zel.virtual_reg [#riscv.reg<t0>, #riscv.reg<t1>, #riscv.reg<t2>, #riscv.reg<t3>] : !riscv.reg
  %v20 = zel.constant #zel.imm<12, 20>
  %v15 = zel.constant #zel.imm<12, 15>
  %v7 = zel.constant #zel.imm<12, 7>
  %load = zel.get_sequence @load : !zel.sequence<!riscv.reg, !zel.imm<12>>
  %lx = zel.substitute_sequence %load(%x, %v20) : !zel.sequence<!riscv.reg, !zel.imm<12>>
  %ly = zel.substitute_sequence %load(%y, %v15) : !zel.sequence<!riscv.reg, !zel.imm<12>>
  %lz = zel.substitute_sequence %load(%z, %v7) : !zel.sequence<!riscv.reg, !zel.imm<12>>
  %rx = zel.randomize_sequence %lx
  zel.embed_sequence %rx
  %ry = zel.randomize_sequence %ly
  zel.embed_sequence %ry
  %rz = zel.randomize_sequence %lz
  zel.embed_sequence %rz

  // exit(20 + 15 + 7)
  riscv.add %a0, %x, %y
  riscv.add %a0, %a0, %z
  %exit = zel.constant #zel.imm<12, 93>
  riscv.addi %a7, %zero, %exit
  riscv.ecall
}

zel.test @virtual(%cpu: !riscv.cpu) {
  %main = zel.get_sequence @main : !zel.sequence
  zel.on_context %cpu, %main : !riscv.cpu
}
