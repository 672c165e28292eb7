// F and D extensions: arithmetic, fused multiply-add, square root, sign
// injection, min/max, compares, classification, conversions with explicit
// and dynamic rounding, moves between the register files and FP loads and
// stores. Every register is drawn at random from a pool of its own, but two
// that the register allocator chooses. acc sums integer results (running
// sums on the right); the program exits with acc = 113 whatever the choices.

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

zel.sequence @fp_sums(%x: !riscv.reg, %acc: !riscv.reg,
                      %f1: !riscv.freg, %f2: !riscv.freg, %f3: !riscv.freg,
                      %f4: !riscv.freg) {
  %zero = zel.constant #riscv.reg<zero>
  %sp = zel.constant #riscv.reg<sp>
  %a0 = zel.constant #riscv.reg<a0>
  %a7 = zel.constant #riscv.reg<a7>
  %c0 = zel.constant #zel.imm<12, 0>
  %c3 = zel.constant #zel.imm<12, 3>
  %c4 = zel.constant #zel.imm<12, 4>
  %m8 = zel.constant #zel.imm<12, -8>
  %m16 = zel.constant #zel.imm<12, -16>
  %c93 = zel.constant #zel.imm<12, 93>
  %c20 = zel.constant #zel.imm<12, 20>
  %sh56 = zel.constant #zel.imm<6, 56>
  %three_f = zel.constant #zel.imm<20, 0x40400>

  riscv.addi %acc, %zero, %c0
  riscv.addi %x, %zero, %c3
  riscv.fcvt.d.l %f1, %x                        // f1 = 3.0
  riscv.addi %x, %zero, %c4
  riscv.fcvt.d.w %f2, %x                        // f2 = 4.0
  riscv.fmul.d %f3, %f1, %f1                    // f3 = 9.0
  riscv.fmadd.d %f3, %f2, %f2, %f3              // f3 = 25.0
  riscv.fsqrt.d %f4, %f3, rne                   // f4 = 5.0
  riscv.fcvt.s.d %f1, %f4                       // f1 = 5.0f
  riscv.fadd.s %f1, %f1, %f1, rup               // f1 = 10.0f
  riscv.fcvt.d.s %f3, %f1                       // f3 = 10.0
  riscv.fdiv.d %f3, %f3, %f2, rtz               // f3 = 2.5
  riscv.fcvt.l.d %x, %f3, rtz                   // 2
  riscv.add %acc, %acc, %x                      // acc = 2
  riscv.fcvt.l.d %x, %f3, rup                   // 3
  riscv.add %acc, %acc, %x                      // acc = 5
  // The dynamic mode is the fcsr's, round to nearest even: 2.5 -> 2.
  riscv.fcvt.w.d %x, %f3                        // 2
  riscv.add %acc, %acc, %x                      // acc = 7
  riscv.fsgnjn.d %f2, %f3, %f3                  // f2 = -2.5
  riscv.fmin.d %f2, %f2, %f3                    // f2 = -2.5
  riscv.flt.d %x, %f2, %f3                      // 1
  riscv.add %acc, %acc, %x                      // acc = 8
  riscv.fmax.d %f1, %f2, %f3                    // f1 = 2.5
  riscv.feq.d %x, %f1, %f3                      // 1
  riscv.add %acc, %acc, %x                      // acc = 9
  riscv.fle.d %x, %f3, %f2                      // 0
  riscv.add %acc, %acc, %x                      // acc = 9
  riscv.fclass.d %x, %f2                        // negative normal: 1 << 1
  riscv.add %acc, %acc, %x                      // acc = 11
  riscv.fmv.x.d %x, %f3                         // 0x4004000000000000
  riscv.srli %x, %x, %sh56                      // 0x40
  riscv.add %acc, %acc, %x                      // acc = 75
  riscv.fsd %f4, %m8(%sp)
  riscv.fld %f1, %m8(%sp)                       // f1 = 5.0
  riscv.fcvt.w.d %x, %f1, rmm                   // 5
  riscv.add %acc, %acc, %x                      // acc = 80
  riscv.fcvt.s.w %f2, %x                        // f2 = 5.0f
  riscv.fadd.s %f2, %f2, %f2                    // f2 = 10.0f
  riscv.fsw %f2, %m16(%sp)
  riscv.flw %f3, %m16(%sp)
  riscv.fcvt.wu.s %x, %f3, rdn                  // 10
  riscv.add %acc, %acc, %x                      // acc = 90
  riscv.lui %x, %three_f
  riscv.fmv.w.x %f2, %x                         // f2 = 3.0f
  riscv.fcvt.l.s %x, %f2                        // 3
  riscv.add %acc, %acc, %x                      // acc = 93
  riscv.fmsub.d %f1, %f4, %f4, %f4              // f1 = 25 - 5 = 20.0
  riscv.fnmsub.d %f3, %f4, %f4, %f1             // f3 = -25 + 20 = -5.0
  riscv.fsgnjx.d %f3, %f3, %f3                  // f3 = 5.0 (sign xor sign)
  riscv.fnmadd.d %f2, %f3, %f3, %f3             // f2 = -(25) - 5 = -30.0
  riscv.fsub.d %f1, %f1, %f2                    // f1 = 20 + 30 = 50.0
  riscv.fsgnj.d %f1, %f1, %f2                   // f1 = -50.0
  riscv.fcvt.d.wu %f3, %acc                     // f3 = 93.0
  riscv.fadd.d %f1, %f1, %f3                    // f1 = 43.0
  // Registers left to the allocator: f5 from any of the pools (it must
  // avoid f1, live across it), y from the integer pools.
  %f5 = zel.virtual_reg [#riscv.freg<ft0>, #riscv.freg<ft1>, #riscv.freg<ft2>, #riscv.freg<fs0>, #riscv.freg<fs1>, #riscv.freg<fs2>, #riscv.freg<fa0>, #riscv.freg<fa1>, #riscv.freg<fa2>, #riscv.freg<ft8>, #riscv.freg<ft9>, #riscv.freg<ft11>] : !riscv.freg
  %y = zel.virtual_reg [#riscv.reg<t0>, #riscv.reg<t1>, #riscv.reg<t2>, #riscv.reg<s2>, #riscv.reg<s3>, #riscv.reg<s4>] : !riscv.reg
  riscv.fmv.d.x %f5, %zero                      // f5 = +0.0
  riscv.fmadd.s %f4, %f5, %f5, %f5              // f4 = 0.0f
  riscv.fcvt.lu.d %x, %f1                       // 43
  riscv.fcvt.d.lu %f3, %x                       // f3 = 43.0
  riscv.fcvt.s.lu %f4, %x                       // f4 = 43.0f
  riscv.fcvt.wu.d %y, %f3                       // 43
  riscv.fcvt.lu.s %a0, %f4                      // 43
  riscv.sub %a0, %a0, %y                        // 0
  riscv.add %a0, %a0, %acc                      // 93
  riscv.addi %a0, %a0, %c20                     // 113
  riscv.addi %a7, %zero, %c93
  riscv.ecall
}

zel.test @fp(%cpu: !riscv.cpu) {
  %t0 = zel.constant #riscv.reg<t0>
  %t1 = zel.constant #riscv.reg<t1>
  %t2 = zel.constant #riscv.reg<t2>
  %s2 = zel.constant #riscv.reg<s2>
  %s3 = zel.constant #riscv.reg<s3>
  %s4 = zel.constant #riscv.reg<s4>
  %xs = zel.set_create %t0, %t1, %t2 : !zel.set<!riscv.reg>
  %accs = zel.set_create %s2, %s3, %s4 : !zel.set<!riscv.reg>
  %x = zel.set_select_random %xs : !zel.set<!riscv.reg>
  %acc = zel.set_select_random %accs : !zel.set<!riscv.reg>
  %ft0 = zel.constant #riscv.freg<ft0>
  %ft1 = zel.constant #riscv.freg<ft1>
  %ft2 = zel.constant #riscv.freg<ft2>
  %fs0 = zel.constant #riscv.freg<fs0>
  %fs1 = zel.constant #riscv.freg<fs1>
  %fs2 = zel.constant #riscv.freg<fs2>
  %fa0 = zel.constant #riscv.freg<fa0>
  %fa1 = zel.constant #riscv.freg<fa1>
  %fa2 = zel.constant #riscv.freg<fa2>
  %ft8 = zel.constant #riscv.freg<ft8>
  %ft9 = zel.constant #riscv.freg<ft9>
  %ft11 = zel.constant #riscv.freg<ft11>
  %p1 = zel.set_create %ft0, %ft1, %ft2 : !zel.set<!riscv.freg>
  %p2 = zel.set_create %fs0, %fs1, %fs2 : !zel.set<!riscv.freg>
  %p3 = zel.set_create %fa0, %fa1, %fa2 : !zel.set<!riscv.freg>
  %p4 = zel.set_create %ft8, %ft9, %ft11 : !zel.set<!riscv.freg>
  %f1 = zel.set_select_random %p1 : !zel.set<!riscv.freg>
  %f2 = zel.set_select_random %p2 : !zel.set<!riscv.freg>
  %f3 = zel.set_select_random %p3 : !zel.set<!riscv.freg>
  %f4 = zel.set_select_random %p4 : !zel.set<!riscv.freg>
  %seq = zel.get_sequence @fp_sums : !zel.sequence<!riscv.reg, !riscv.reg, !riscv.freg, !riscv.freg, !riscv.freg, !riscv.freg>
  %bound = zel.substitute_sequence %seq(%x, %acc, %f1, %f2, %f3, %f4) : !zel.sequence<!riscv.reg, !riscv.reg, !riscv.freg, !riscv.freg, !riscv.freg, !riscv.freg>
  zel.on_context %cpu, %bound : !riscv.cpu
}
