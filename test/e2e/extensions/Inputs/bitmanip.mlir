// Zba, Zbb and Zbs: shifted adds, counts, min/max, extensions, rotations,
// byte operations and single-bit operations. Every register is drawn at
// random from a pool of its own. acc sums the results (running sums on the
// right); the program exits with acc + 84 = 200 whatever the choices.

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

zel.sequence @bit_sums(%x: !riscv.reg, %y: !riscv.reg, %r: !riscv.reg,
                       %acc: !riscv.reg) {
  %zero = zel.constant #riscv.reg<zero>
  %a0 = zel.constant #riscv.reg<a0>
  %a7 = zel.constant #riscv.reg<a7>
  %c0 = zel.constant #zel.imm<12, 0>
  %c240 = zel.constant #zel.imm<12, 240>
  %cm3 = zel.constant #zel.imm<12, -3>
  %c93 = zel.constant #zel.imm<12, 93>
  %c1 = zel.constant #zel.imm<12, 1>
  %c8 = zel.constant #zel.imm<12, 8>
  %i4 = zel.constant #zel.imm<6, 4>
  %i32 = zel.constant #zel.imm<6, 32>
  %i35 = zel.constant #zel.imm<6, 35>
  %w28 = zel.constant #zel.imm<5, 28>
  %c84 = zel.constant #zel.imm<12, 84>

  riscv.addi %acc, %zero, %c0
  riscv.addi %x, %zero, %c240                   // x = 0xf0
  riscv.cpop %r, %x                             // 4
  riscv.add %acc, %acc, %r                      // acc = 4
  riscv.clz %r, %x                              // 56
  riscv.add %acc, %acc, %r                      // acc = 60
  riscv.ctzw %r, %x                             // 4
  riscv.add %acc, %acc, %r                      // acc = 64
  riscv.clzw %r, %x                             // 24
  riscv.sub %acc, %acc, %r                      // acc = 40
  riscv.bseti %y, %zero, %i35                   // y = 1 << 35
  riscv.ctz %r, %y                              // 35
  riscv.add %acc, %acc, %r                      // acc = 75
  riscv.cpopw %r, %y                            // 0: the low word is 0
  riscv.add %acc, %acc, %r                      // acc = 75
  riscv.bexti %r, %y, %i35                      // 1
  riscv.add %acc, %acc, %r                      // acc = 76
  riscv.binvi %y, %y, %i4                       // y = 2^35 + 16
  riscv.bclri %y, %y, %i35                      // y = 16
  riscv.add %acc, %acc, %y                      // acc = 92
  riscv.addi %r, %zero, %cm3                    // r = -3
  riscv.sh1add %y, %r, %y                       // y = -6 + 16 = 10
  riscv.add %acc, %acc, %y                      // acc = 102
  riscv.min %y, %r, %x                          // -3
  riscv.add %acc, %acc, %y                      // acc = 99
  riscv.minu %y, %r, %x                         // 240
  riscv.maxu %y, %y, %r                         // -3 as unsigned
  riscv.max %y, %y, %x                          // 240
  riscv.sub %acc, %acc, %y                      // acc = -141
  riscv.add.uw %y, %r, %zero                    // 0xfffffffd
  riscv.sh2add.uw %y, %r, %y                    // 5 * 0xfffffffd = 0x4fffffff1
  riscv.srli %y, %y, %i32                       // 4
  riscv.add %acc, %acc, %y                      // acc = -137
  riscv.slli.uw %y, %r, %i4                     // 0xfffffffd0
  riscv.sh3add %y, %x, %y                       // 0xfffffffd0 + 0x780 = 0x1000000750
  riscv.srli %y, %y, %i35                       // 2
  riscv.add %acc, %acc, %y                      // acc = -135
  riscv.sh1add.uw %y, %x, %zero                 // 480
  riscv.sh2add %y, %x, %y                       // 960 + 480 = 1440
  riscv.sh3add.uw %y, %x, %y                    // 1920 + 1440 = 3360
  riscv.srli %y, %y, %i4                        // 210
  riscv.add %acc, %acc, %y                      // acc = 75
  riscv.sext.b %y, %x                           // -16
  riscv.add %acc, %acc, %y                      // acc = 59
  riscv.sext.h %y, %r                           // -3
  riscv.zext.h %y, %y                           // 0xfffd
  riscv.srli %y, %y, %i4                        // 0xfff
  riscv.cpop %y, %y                             // 12
  riscv.add %acc, %acc, %y                      // acc = 71
  riscv.rori %y, %x, %i4                        // 0xf
  riscv.add %acc, %acc, %y                      // acc = 86
  riscv.ror %y, %x, %x                          // by 240 mod 64 = 48: 0xf0 << 16
  riscv.roriw %y, %y, %w28                      // word 0x00f00000 -> 0x0f000000
  riscv.addi %r, %zero, %c8
  riscv.rolw %y, %y, %r                         // 0x0f000000 -> 0x0000000f
  riscv.add %acc, %acc, %y                      // acc = 101
  riscv.rol %y, %x, %r                          // 0xf000
  riscv.rorw %y, %y, %r                         // 0xf0
  riscv.rev8 %y, %y                             // 0xf0 << 56
  riscv.clz %y, %y                              // 0
  riscv.add %acc, %acc, %y                      // acc = 101
  riscv.addi %r, %zero, %c1
  riscv.orc.b %y, %r                            // 0xff
  riscv.bclr %y, %y, %r                         // 0xfd
  riscv.bset %y, %y, %r                         // 0xff
  riscv.binv %y, %y, %zero                      // 0xfe
  riscv.bext %r, %y, %r                         // 1
  riscv.add %acc, %acc, %r                      // acc = 102
  riscv.andn %y, %y, %x                         // 0x0e
  riscv.add %acc, %acc, %y                      // acc = 116
  riscv.orn %y, %zero, %x                       // ~0xf0
  riscv.xnor %y, %y, %x                         // ~(~0xf0 ^ 0xf0) = 0
  riscv.add %acc, %acc, %y                      // acc = 116
  riscv.addi %a0, %acc, %c84                    // 200
  riscv.addi %a7, %zero, %c93
  riscv.ecall
}

zel.test @bitmanip(%cpu: !riscv.cpu) {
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
  %x = zel.set_select_random %p0 : !zel.set<!riscv.reg>
  %y = zel.set_select_random %p1 : !zel.set<!riscv.reg>
  %r = zel.set_select_random %p2 : !zel.set<!riscv.reg>
  %acc = zel.set_select_random %p3 : !zel.set<!riscv.reg>
  %seq = zel.get_sequence @bit_sums : !zel.sequence<!riscv.reg, !riscv.reg, !riscv.reg, !riscv.reg>
  %bound = zel.substitute_sequence %seq(%x, %y, %r, %acc) : !zel.sequence<!riscv.reg, !riscv.reg, !riscv.reg, !riscv.reg>
  zel.on_context %cpu, %bound : !riscv.cpu
}
