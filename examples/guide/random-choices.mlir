// Step 3: random choices. Every choice below changes the program, none
// changes its result: it exits with status 42 whatever the seed.
//
//   make example EXAMPLES=guide/random-choices SEED=5
//
// Elaboration draws every choice from one generator per test, seeded with the
// pipeline's seed (zel-randomization-pipeline{seed=N}, default 0). The same
// input and seed always give the same program.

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

// Two ways to add 1 to a0.
zel.sequence @inc_imm() {
  %a0 = zel.constant #riscv.reg<a0>
  %one = zel.constant #zel.imm<12, 1>
  riscv.addi %a0, %a0, %one
}
zel.sequence @inc_sub() {
  %a0 = zel.constant #riscv.reg<a0>
  %minus1 = zel.constant #zel.imm<12, -1>
  %t0 = zel.constant #riscv.reg<t0>
  %zero = zel.constant #riscv.reg<zero>
  riscv.addi %t0, %zero, %minus1
  riscv.sub %a0, %a0, %t0
}

// Loads a random number into a random scratch register and takes it away
// again: different code, same a0.
zel.sequence @noise(%scratch: !zel.set<!riscv.reg>) {
  %a0 = zel.constant #riscv.reg<a0>
  %zero = zel.constant #riscv.reg<zero>
  %lo = index.constant 1
  %hi = index.constant 2000
  %n = zel.random_number_in_range [%lo, %hi]
  %imm = zel.int_to_immediate %n : !zel.imm<12>
  %tmp = zel.set_select_random %scratch : !zel.set<!riscv.reg>
  riscv.addi %tmp, %zero, %imm
  riscv.add %a0, %a0, %tmp
  riscv.sub %a0, %a0, %tmp
}

zel.sequence @main() {
  %zero = zel.constant #riscv.reg<zero>
  %a0 = zel.constant #riscv.reg<a0>
  %a7 = zel.constant #riscv.reg<a7>
  %imm40 = zel.constant #zel.imm<12, 40>
  riscv.addi %a0, %zero, %imm40

  // A bag draws its elements weighted by their counts: the immediate form
  // three times as often as the other. The loop runs at generation time, so
  // the program holds two additions, each drawn on its own.
  %c1 = index.constant 1
  %c2 = index.constant 2
  %c3 = index.constant 3
  %c0 = index.constant 0
  %imm = zel.get_sequence @inc_imm : !zel.sequence
  %sub = zel.get_sequence @inc_sub : !zel.sequence
  %ways = zel.bag_create (%imm x %c3, %sub x %c1) : !zel.bag<!zel.sequence>
  scf.for %i = %c0 to %c2 step %c1 {
    %way = zel.bag_select_random %ways : !zel.bag<!zel.sequence>
    %r = zel.randomize_sequence %way
    zel.embed_sequence %r
  }

  // A set draws each element alike.
  %t1 = zel.constant #riscv.reg<t1>
  %t2 = zel.constant #riscv.reg<t2>
  %t3 = zel.constant #riscv.reg<t3>
  %scratch = zel.set_create %t1, %t2, %t3 : !zel.set<!riscv.reg>
  %noise = zel.get_sequence @noise : !zel.sequence<!zel.set<!riscv.reg>>
  %bound = zel.substitute_sequence %noise(%scratch) : !zel.sequence<!zel.set<!riscv.reg>>
  %n1 = zel.randomize_sequence %bound
  zel.embed_sequence %n1

  // A random scope with a seed of its own draws the same whatever the
  // pipeline's seed: this part of the program never changes.
  zel.random_scope seed 1 {
    %n2 = zel.randomize_sequence %bound
    zel.embed_sequence %n2
  }

  %exit = zel.constant #zel.imm<12, 93>
  riscv.addi %a7, %zero, %exit
  riscv.ecall
}

zel.test @random(%cpu: !riscv.cpu) {
  %main = zel.get_sequence @main : !zel.sequence
  zel.on_context %cpu, %main : !riscv.cpu
}
