// A extension: atomic memory operations and LR/SC on a doubleword below the
// stack pointer, every register drawn at random from a pool of its own. Each
// AMO adds the old value it returns to acc (running sums on the right); the
// program exits with acc + the final doubleword (2) + the sc results (0)
// - 200 = 84, whatever the choices. The W forms work on the low word and
// sign-extend what they return.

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

// acc accumulates the old values; the exit status is acc + the final
// memory word + the sc result.
zel.sequence @amo_sums(%addr: !riscv.reg, %v: !riscv.reg, %old: !riscv.reg, %acc: !riscv.reg) {
  %zero = zel.constant #riscv.reg<zero>
  %sp = zel.constant #riscv.reg<sp>
  %a0 = zel.constant #riscv.reg<a0>
  %a7 = zel.constant #riscv.reg<a7>
  %m64 = zel.constant #zel.imm<12, -64>
  %c0 = zel.constant #zel.imm<12, 0>
  %c5 = zel.constant #zel.imm<12, 5>
  %c7 = zel.constant #zel.imm<12, 7>
  %c20 = zel.constant #zel.imm<12, 20>
  %c3 = zel.constant #zel.imm<12, 3>
  %c17 = zel.constant #zel.imm<12, 17>
  %c32 = zel.constant #zel.imm<12, 32>
  %cm2 = zel.constant #zel.imm<12, -2>
  %c60 = zel.constant #zel.imm<12, 60>
  %cm60 = zel.constant #zel.imm<12, -60>
  %c62 = zel.constant #zel.imm<12, 62>
  %c93 = zel.constant #zel.imm<12, 93>
  %cm200 = zel.constant #zel.imm<12, -200>

  riscv.addi %addr, %sp, %m64
  riscv.addi %acc, %zero, %c0
  riscv.addi %v, %zero, %c5
  riscv.sd %v, %c0(%addr)
  riscv.addi %v, %zero, %c7
  riscv.amoadd.d %old, %v, (%addr) aq           // acc = 5
  riscv.add %acc, %acc, %old
  riscv.addi %v, %zero, %c20
  riscv.amoswap.d %old, %v, (%addr) rl          // acc = 17
  riscv.add %acc, %acc, %old
  riscv.addi %v, %zero, %c3
  riscv.amomax.d %old, %v, (%addr) aq rl        // acc = 37
  riscv.add %acc, %acc, %old
  riscv.addi %v, %zero, %c17
  riscv.amominu.w %old, %v, (%addr)             // acc = 57
  riscv.add %acc, %acc, %old
  riscv.addi %v, %zero, %c32
  riscv.amoor.w %old, %v, (%addr) aq            // acc = 74
  riscv.add %acc, %acc, %old
  riscv.addi %v, %zero, %cm2
  riscv.amoand.d %old, %v, (%addr)              // acc = 123
  riscv.add %acc, %acc, %old
  riscv.addi %v, %zero, %c3
  riscv.amoxor.w %old, %v, (%addr) rl           // acc = 171
  riscv.add %acc, %acc, %old
  riscv.addi %v, %zero, %c60
  riscv.amomaxu.d %old, %v, (%addr) aq rl       // acc = 222
  riscv.add %acc, %acc, %old
  riscv.addi %v, %zero, %cm60
  riscv.amomin.w %old, %v, (%addr)              // acc = 282
  riscv.add %acc, %acc, %old
  // The word is now -60; its upper neighbour is still 0.
  riscv.lr.w %old, (%addr) aq                   // -60, sign-extended
  riscv.addi %old, %old, %c62
  riscv.sc.w %v, %old, (%addr) rl               // v = 0: stored 2
  riscv.add %acc, %acc, %v                      // acc = 282
  riscv.lr.d %old, (%addr)                      // 2
  riscv.sc.d %v, %old, (%addr) aq rl           // v = 0: stored 2 again
  riscv.add %acc, %acc, %v
  riscv.add %a0, %acc, %old                     // 284
  riscv.addi %a0, %a0, %cm200                   // 84
  riscv.addi %a7, %zero, %c93
  riscv.ecall
}

zel.test @atomics(%cpu: !riscv.cpu) {
  %t0 = zel.constant #riscv.reg<t0>
  %t1 = zel.constant #riscv.reg<t1>
  %t2 = zel.constant #riscv.reg<t2>
  %t3 = zel.constant #riscv.reg<t3>
  %t4 = zel.constant #riscv.reg<t4>
  %t5 = zel.constant #riscv.reg<t5>
  %s2 = zel.constant #riscv.reg<s2>
  %s3 = zel.constant #riscv.reg<s3>
  %s4 = zel.constant #riscv.reg<s4>
  %s5 = zel.constant #riscv.reg<s5>
  %s6 = zel.constant #riscv.reg<s6>
  %s7 = zel.constant #riscv.reg<s7>
  %p0 = zel.set_create %t0, %t1, %t2 : !zel.set<!riscv.reg>
  %p1 = zel.set_create %t3, %t4, %t5 : !zel.set<!riscv.reg>
  %p2 = zel.set_create %s2, %s3, %s4 : !zel.set<!riscv.reg>
  %p3 = zel.set_create %s5, %s6, %s7 : !zel.set<!riscv.reg>
  %addr = zel.set_select_random %p0 : !zel.set<!riscv.reg>
  %v = zel.set_select_random %p1 : !zel.set<!riscv.reg>
  %old = zel.set_select_random %p2 : !zel.set<!riscv.reg>
  %acc = zel.set_select_random %p3 : !zel.set<!riscv.reg>
  %seq = zel.get_sequence @amo_sums : !zel.sequence<!riscv.reg, !riscv.reg, !riscv.reg, !riscv.reg>
  %bound = zel.substitute_sequence %seq(%addr, %v, %old, %acc) : !zel.sequence<!riscv.reg, !riscv.reg, !riscv.reg, !riscv.reg>
  zel.on_context %cpu, %bound : !riscv.cpu
}
