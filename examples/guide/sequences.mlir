// Step 2: sequences, contexts and unique labels. The program exits with
// status 42.
//
//   make example EXAMPLES=guide/sequences
//
// A sequence is a snippet of instructions with arguments. A test or another
// sequence binds the arguments (substitute_sequence), makes one copy of it
// (randomize_sequence) and places that copy (embed_sequence). Two copies can
// also be interleaved, one instruction of each in turn (`batch N` takes N
// instructions per turn). Interleaving counts the instructions of the
// sequences' own bodies: a sequence embedded inside one of them stays whole.

// A target with one hart. Tests name the resources they need by the target's
// entry names: a test with a `cpu` argument runs on every target that yields
// a `cpu`.
//
// The target also says how to switch from the default context (where the
// program starts) to the hart: with @boot. A test that runs something on the
// hart with on_context gets @boot in front of it, so @boot is the place for
// the program entry.
zel.target @hart : !zel.dict<cpu: !riscv.cpu> {
  %boot = zel.get_sequence @boot : !zel.sequence<!riscv.cpu, !riscv.cpu, !zel.sequence>
  zel.context_switch #zel.default_context<!riscv.cpu> -> #riscv.cpu<0>, %boot : !zel.sequence<!riscv.cpu, !riscv.cpu, !zel.sequence>
  %cpu = zel.constant #riscv.cpu<0>
  zel.yield %cpu : !riscv.cpu
}

// A context switch gets the two contexts and the sequence to run there.
zel.sequence @boot(%from: !riscv.cpu, %to: !riscv.cpu, %body: !zel.sequence) {
  %start = zel.constant #zel.label<"_start">
  zel.label global %start
  %run = zel.randomize_sequence %body
  zel.embed_sequence %run
}

// reg += imm, twice
zel.sequence @add_twice(%reg: !riscv.reg, %imm: !zel.imm<12>) {
  riscv.addi %reg, %reg, %imm
  riscv.addi %reg, %reg, %imm
}

// a0 += 6, in a loop that runs on the machine. A label declared with
// label_unique_decl gets a name of its own in every copy (loop_0, loop_1,
// ...), so the sequence can be placed twice in one program.
zel.sequence @add6_loop(%counter: !riscv.reg) {
  %zero = zel.constant #riscv.reg<zero>
  %a0 = zel.constant #riscv.reg<a0>
  %three = zel.constant #zel.imm<12, 3>
  %two = zel.constant #zel.imm<12, 2>
  %minus1 = zel.constant #zel.imm<12, -1>
  %prefix = zel.constant "loop" : !zel.string
  %loop = zel.label_unique_decl %prefix
  riscv.addi %counter, %zero, %three
  zel.label local %loop
  riscv.addi %a0, %a0, %two
  riscv.addi %counter, %counter, %minus1
  riscv.bne %counter, %zero, %loop : !zel.label
}

// exit(a0)
zel.sequence @exit() {
  %zero = zel.constant #riscv.reg<zero>
  %a7 = zel.constant #riscv.reg<a7>
  %exit = zel.constant #zel.imm<12, 93>
  riscv.addi %a7, %zero, %exit
  riscv.ecall
}

zel.sequence @main() {
  %zero = zel.constant #riscv.reg<zero>
  %a0 = zel.constant #riscv.reg<a0>
  %a1 = zel.constant #riscv.reg<a1>
  %imm0 = zel.constant #zel.imm<12, 0>
  %three = zel.constant #zel.imm<12, 3>
  %five = zel.constant #zel.imm<12, 5>
  %seven = zel.constant #zel.imm<12, 7>
  riscv.addi %a0, %zero, %imm0
  riscv.addi %a1, %zero, %imm0

  // a0 = 5 + 5
  %twice = zel.get_sequence @add_twice : !zel.sequence<!riscv.reg, !zel.imm<12>>
  %a0by5 = zel.substitute_sequence %twice(%a0, %five) : !zel.sequence<!riscv.reg, !zel.imm<12>>
  %r = zel.randomize_sequence %a0by5
  zel.embed_sequence %r

  // a0 += 3 + 3 and a1 = 7 + 7, one instruction of each in turn
  %a0by3 = zel.substitute_sequence %twice(%a0, %three) : !zel.sequence<!riscv.reg, !zel.imm<12>>
  %a1by7 = zel.substitute_sequence %twice(%a1, %seven) : !zel.sequence<!riscv.reg, !zel.imm<12>>
  %x = zel.randomize_sequence %a0by3
  %y = zel.randomize_sequence %a1by7
  %xy = zel.interleave_sequences %x, %y
  zel.embed_sequence %xy

  riscv.add %a0, %a0, %a1

  // 30 + 6 + 6
  %t0 = zel.constant #riscv.reg<t0>
  %loop = zel.get_sequence @add6_loop : !zel.sequence<!riscv.reg>
  %loopT0 = zel.substitute_sequence %loop(%t0) : !zel.sequence<!riscv.reg>
  %l1 = zel.randomize_sequence %loopT0
  zel.embed_sequence %l1
  %l2 = zel.randomize_sequence %loopT0
  zel.embed_sequence %l2

  %exit = zel.get_sequence @exit : !zel.sequence
  %e = zel.randomize_sequence %exit
  zel.embed_sequence %e
}

zel.test @sequences(%cpu: !riscv.cpu) {
  %main = zel.get_sequence @main : !zel.sequence
  zel.on_context %cpu, %main : !riscv.cpu
}
