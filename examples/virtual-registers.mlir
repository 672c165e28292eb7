// A RISC-V program whose registers are chosen by register allocation. It
// exits with 42 whatever the seed, and only if every register was chosen
// right:
//
//   a0 = 0
//   a0 += n + (20 - n)        n random; n goes into a temporary, 20 - n into the
//   a0 += m + (21 - m)        register after it, while a third register holds 0
//   a0 += 1                   through a register that lui writes: it must not
//                             be zero, which lui's implicit constraint rules out
//
// Run it with the constraints materialized before allocation:
//
//   zel-opt examples/virtual-registers.mlir --pass-pipeline="builtin.module(
//     zel-randomization-pipeline{seed=1},zel-materialize-constraints,
//     zel-emission-pipeline{split-output=true path=out})"

// One hart; the program starts on it.
zel.target @hart : !zel.dict<cpu: !riscv.cpu> {
  %enter = zel.get_sequence @enter_hart : !zel.sequence<!riscv.cpu, !riscv.cpu, !zel.sequence>
  zel.context_switch #zel.default_context<!riscv.cpu> -> #riscv.cpu<0>, %enter : !zel.sequence<!riscv.cpu, !riscv.cpu, !zel.sequence>
  %cpu = zel.constant #riscv.cpu<0>
  zel.yield %cpu : !riscv.cpu
}

zel.sequence @enter_hart(%from: !riscv.cpu, %to: !riscv.cpu, %body: !zel.sequence) {
  %start = zel.constant #zel.label<"_start">
  zel.label global %start
  %run = zel.randomize_sequence %body
  zel.embed_sequence %run
}

// a0 += n + (k - n). n goes into a temporary and k - n into the register
// whose number is one higher. While both are live, a third register holds 0:
// it cannot be the temporary's neighbour, although that one is never named
// in the allowed list of the temporary.
zel.sequence @split(%n: index, %k: index) {
  %a0 = zel.constant #riscv.reg<a0>
  %zero = zel.constant #riscv.reg<zero>
  %imm0 = zel.constant #zel.imm<12, 0>

  // a0 holds the sum, so the temporary gets its second choice.
  %tmp = zel.virtual_reg [#riscv.reg<a0>, #riscv.reg<t0>, #riscv.reg<t2>] : !riscv.reg
  %index = zel.register_to_index %tmp : !riscv.reg
  %one = index.constant 1
  %nextIndex = index.add %index, %one
  %next = zel.index_to_register %nextIndex : !riscv.reg
  %keep = zel.virtual_reg [#riscv.reg<t1>, #riscv.reg<t2>] : !riscv.reg

  %rest = index.sub %k, %n
  %nImm = zel.int_to_immediate %n : !zel.imm<12>
  %restImm = zel.int_to_immediate %rest : !zel.imm<12>
  riscv.addi %tmp, %zero, %nImm
  riscv.addi %keep, %zero, %imm0
  riscv.addi %next, %zero, %restImm
  riscv.add %a0, %a0, %tmp
  riscv.add %a0, %a0, %next
  riscv.add %a0, %a0, %keep
}

// a0 += 4096 >> 12, then exit(a0). The 1 goes through a register that the
// allocator chooses; zero is free by then, but lui's implicit constraint
// rules it out: x0 would read back as 0.
zel.sequence @finish() {
  %a0 = zel.constant #riscv.reg<a0>
  %a7 = zel.constant #riscv.reg<a7>
  %zero = zel.constant #riscv.reg<zero>
  %exit = zel.constant #zel.imm<12, 93>
  riscv.addi %a7, %zero, %exit

  %u = zel.virtual_reg [#riscv.reg<zero>, #riscv.reg<t3>] : !riscv.reg
  %imm1 = zel.constant #zel.imm<20, 1>
  %twelve = zel.constant #zel.imm<6, 12>
  riscv.lui %u, %imm1
  riscv.srli %u, %u, %twelve
  riscv.add %a0, %a0, %u
  riscv.ecall
}

zel.sequence @main() {
  %a0 = zel.constant #riscv.reg<a0>
  %zero = zel.constant #riscv.reg<zero>
  %imm0 = zel.constant #zel.imm<12, 0>
  riscv.addi %a0, %zero, %imm0

  %lo = index.constant 0
  %hi = index.constant 20
  %twenty = index.constant 20
  %twentyOne = index.constant 21
  %split = zel.get_sequence @split : !zel.sequence<index, index>
  %n = zel.random_number_in_range [%lo, %hi]
  %first = zel.substitute_sequence %split(%n, %twenty) : !zel.sequence<index, index>
  %firstRun = zel.randomize_sequence %first
  zel.embed_sequence %firstRun
  %m = zel.random_number_in_range [%lo, %hi]
  %second = zel.substitute_sequence %split(%m, %twentyOne) : !zel.sequence<index, index>
  %secondRun = zel.randomize_sequence %second
  zel.embed_sequence %secondRun

  %finish = zel.get_sequence @finish : !zel.sequence
  %finishRun = zel.randomize_sequence %finish
  zel.embed_sequence %finishRun
}

zel.test @registers(%cpu: !riscv.cpu) {
  %main = zel.get_sequence @main : !zel.sequence
  zel.on_context %cpu, %main : !riscv.cpu
}
