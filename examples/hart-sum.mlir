// Two small randomized RISC-V programs. Each computes the same exit status
// whatever the random choices are, so that running it shows that the
// generated code is right.
//
// @sum exits with 92:
//   a0 = 4 * 3              (a loop, each round a randomly chosen way to add 3)
//   a1 = 5 + 7, a2 = 10 * 2 (two sequences interleaved instruction by instruction)
//   a0 = (a0 + a1 + a2 + 2) * 2
//                           (the 2 goes through a randomly chosen register)
//
// @countdown exits with 42: a loop on the machine, 7 rounds of adding 6, its
// counter in a randomly chosen register.
//
// Both exit through the exit system call (93) with a0 as the status.

// One hart. A test that runs a sequence on it switches there from the default
// context with @enter_hart.
zel.target @hart : !zel.dict<cpu: !riscv.cpu> {
  %enter = zel.get_sequence @enter_hart : !zel.sequence<!riscv.cpu, !riscv.cpu, !zel.sequence>
  zel.context_switch #zel.default_context<!riscv.cpu> -> #riscv.cpu<0>, %enter : !zel.sequence<!riscv.cpu, !riscv.cpu, !zel.sequence>
  %cpu = zel.constant #riscv.cpu<0>
  zel.yield %cpu : !riscv.cpu
}

// The program entry: the only thing needed to get from the loader to the test.
zel.sequence @enter_hart(%from: !riscv.cpu, %to: !riscv.cpu, %body: !zel.sequence) {
  %start = zel.constant #zel.label<"_start">
  zel.label global %start
  %run = zel.randomize_sequence %body
  zel.embed_sequence %run
}

// Two ways to add 3 to a0.
zel.sequence @add3_imm() {
  %a0 = zel.constant #riscv.reg<a0>
  %three = zel.constant #zel.imm<12, 3>
  riscv.addi %a0, %a0, %three
}
zel.sequence @add3_reg() {
  %a0 = zel.constant #riscv.reg<a0>
  %t0 = zel.constant #riscv.reg<t0>
  %zero = zel.constant #riscv.reg<zero>
  %three = zel.constant #zel.imm<12, 3>
  riscv.addi %t0, %zero, %three
  riscv.add %a0, %a0, %t0
}

// a1 = 5 + 7 and a2 = 10 * 2, independent of each other.
zel.sequence @make_a1() {
  %a1 = zel.constant #riscv.reg<a1>
  %zero = zel.constant #riscv.reg<zero>
  %five = zel.constant #zel.imm<12, 5>
  %seven = zel.constant #zel.imm<12, 7>
  riscv.addi %a1, %zero, %five
  riscv.addi %a1, %a1, %seven
}
zel.sequence @make_a2() {
  %a2 = zel.constant #riscv.reg<a2>
  %zero = zel.constant #riscv.reg<zero>
  %ten = zel.constant #zel.imm<12, 10>
  %one = zel.constant #zel.imm<6, 1>
  riscv.addi %a2, %zero, %ten
  riscv.slli %a2, %a2, %one
}

// Adds 2 to a0 through the register it is given.
zel.sequence @add2_through(%tmp: !riscv.reg) {
  %a0 = zel.constant #riscv.reg<a0>
  %zero = zel.constant #riscv.reg<zero>
  %two = zel.constant #zel.imm<12, 2>
  riscv.addi %tmp, %zero, %two
  riscv.add %a0, %a0, %tmp
}

zel.sequence @main() {
  %a0 = zel.constant #riscv.reg<a0>
  %a1 = zel.constant #riscv.reg<a1>
  %a2 = zel.constant #riscv.reg<a2>
  %a7 = zel.constant #riscv.reg<a7>
  %zero = zel.constant #riscv.reg<zero>
  %imm0 = zel.constant #zel.imm<12, 0>

  riscv.addi %a0, %zero, %imm0

  // Four rounds, each adding 3 in a randomly chosen way.
  %one = index.constant 1
  %four = index.constant 4
  %lb = index.constant 0
  %imm = zel.get_sequence @add3_imm : !zel.sequence
  %reg = zel.get_sequence @add3_reg : !zel.sequence
  %ways = zel.bag_create (%imm x %one, %reg x %one) : !zel.bag<!zel.sequence>
  scf.for %i = %lb to %four step %one {
    %way = zel.bag_select_random %ways : !zel.bag<!zel.sequence>
    %r = zel.randomize_sequence %way
    zel.embed_sequence %r
  }

  // a1 and a2, interleaved.
  %s1 = zel.get_sequence @make_a1 : !zel.sequence
  %s2 = zel.get_sequence @make_a2 : !zel.sequence
  %r1 = zel.randomize_sequence %s1
  %r2 = zel.randomize_sequence %s2
  %both = zel.interleave_sequences %r1, %r2
  zel.embed_sequence %both
  riscv.add %a0, %a0, %a1
  riscv.add %a0, %a0, %a2

  // + 2 through one of three scratch registers.
  %t1 = zel.constant #riscv.reg<t1>
  %t2 = zel.constant #riscv.reg<t2>
  %t3 = zel.constant #riscv.reg<t3>
  %scratch = zel.set_create %t1, %t2, %t3 : !zel.set<!riscv.reg>
  %tmp = zel.set_select_random %scratch : !zel.set<!riscv.reg>
  %add2 = zel.get_sequence @add2_through : !zel.sequence<!riscv.reg>
  %add2tmp = zel.substitute_sequence %add2(%tmp) : !zel.sequence<!riscv.reg>
  %add2r = zel.randomize_sequence %add2tmp
  zel.embed_sequence %add2r

  // * 2
  %t4 = zel.constant #riscv.reg<t4>
  %imm2 = zel.constant #zel.imm<12, 2>
  riscv.addi %t4, %zero, %imm2
  riscv.mul %a0, %a0, %t4

  %done = zel.get_sequence @exit : !zel.sequence
  %doner = zel.randomize_sequence %done
  zel.embed_sequence %doner
}

// exit(a0)
zel.sequence @exit() {
  %a7 = zel.constant #riscv.reg<a7>
  %zero = zel.constant #riscv.reg<zero>
  %exit = zel.constant #zel.imm<12, 93>
  riscv.addi %a7, %zero, %exit
  riscv.ecall
}

zel.sequence @countdown_loop(%counter: !riscv.reg) {
  %a0 = zel.constant #riscv.reg<a0>
  %zero = zel.constant #riscv.reg<zero>
  %imm0 = zel.constant #zel.imm<12, 0>
  %seven = zel.constant #zel.imm<12, 7>
  %six = zel.constant #zel.imm<12, 6>
  %minus1 = zel.constant #zel.imm<12, -1>
  riscv.addi %a0, %zero, %imm0
  riscv.addi %counter, %zero, %seven
  %loop = zel.constant #zel.label<"loop">
  zel.label local %loop
  riscv.addi %a0, %a0, %six
  riscv.addi %counter, %counter, %minus1
  riscv.bne %counter, %zero, %loop : !zel.label
  %done = zel.get_sequence @exit : !zel.sequence
  %doner = zel.randomize_sequence %done
  zel.embed_sequence %doner
}

// The programs, run on the hart.
zel.test @sum(%cpu: !riscv.cpu) {
  %main = zel.get_sequence @main : !zel.sequence
  zel.on_context %cpu, %main : !riscv.cpu
}

zel.test @countdown(%cpu: !riscv.cpu) {
  %t0 = zel.constant #riscv.reg<t0>
  %t1 = zel.constant #riscv.reg<t1>
  %t2 = zel.constant #riscv.reg<t2>
  %counters = zel.set_create %t0, %t1, %t2 : !zel.set<!riscv.reg>
  %counter = zel.set_select_random %counters : !zel.set<!riscv.reg>
  %loop = zel.get_sequence @countdown_loop : !zel.sequence<!riscv.reg>
  %bound = zel.substitute_sequence %loop(%counter) : !zel.sequence<!riscv.reg>
  zel.on_context %cpu, %bound : !riscv.cpu
}
