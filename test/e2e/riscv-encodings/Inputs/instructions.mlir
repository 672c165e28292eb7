// One sample of every riscv instruction. Only the operand types matter: the
// check replaces the operands by its table of values.
%r, %i4, %i5, %i6, %i12, %i13, %i20, %i21, %l = "test.operands"() : () -> (!riscv.reg, !zel.imm<4>, !zel.imm<5>, !zel.imm<6>, !zel.imm<12>, !zel.imm<13>, !zel.imm<20>, !zel.imm<21>, !zel.label)

riscv.add %r, %r, %r
riscv.sub %r, %r, %r
riscv.sll %r, %r, %r
riscv.slt %r, %r, %r
riscv.sltu %r, %r, %r
riscv.xor %r, %r, %r
riscv.srl %r, %r, %r
riscv.sra %r, %r, %r
riscv.or %r, %r, %r
riscv.and %r, %r, %r
riscv.addw %r, %r, %r
riscv.subw %r, %r, %r
riscv.sllw %r, %r, %r
riscv.srlw %r, %r, %r
riscv.sraw %r, %r, %r

riscv.addi %r, %r, %i12
riscv.slti %r, %r, %i12
riscv.sltiu %r, %r, %i12
riscv.xori %r, %r, %i12
riscv.ori %r, %r, %i12
riscv.andi %r, %r, %i12
riscv.addiw %r, %r, %i12

riscv.slli %r, %r, %i6
riscv.srli %r, %r, %i6
riscv.srai %r, %r, %i6
riscv.slliw %r, %r, %i5
riscv.srliw %r, %r, %i5
riscv.sraiw %r, %r, %i5

riscv.lb %r, %i12(%r)
riscv.lh %r, %i12(%r)
riscv.lw %r, %i12(%r)
riscv.ld %r, %i12(%r)
riscv.lbu %r, %i12(%r)
riscv.lhu %r, %i12(%r)
riscv.lwu %r, %i12(%r)

riscv.sb %r, %i12(%r)
riscv.sh %r, %i12(%r)
riscv.sw %r, %i12(%r)
riscv.sd %r, %i12(%r)

riscv.beq %r, %r, %i13 : !zel.imm<13>
riscv.bne %r, %r, %i13 : !zel.imm<13>
riscv.blt %r, %r, %i13 : !zel.imm<13>
riscv.bge %r, %r, %i13 : !zel.imm<13>
riscv.bltu %r, %r, %i13 : !zel.imm<13>
riscv.bgeu %r, %r, %i13 : !zel.imm<13>
riscv.beq %r, %r, %l : !zel.label
riscv.bne %r, %r, %l : !zel.label
riscv.blt %r, %r, %l : !zel.label
riscv.bge %r, %r, %l : !zel.label
riscv.bltu %r, %r, %l : !zel.label
riscv.bgeu %r, %r, %l : !zel.label

riscv.jal %r, %i21 : !zel.imm<21>
riscv.jal %r, %l : !zel.label
riscv.jalr %r, %i12(%r)

riscv.lui %r, %i20
riscv.auipc %r, %i20

riscv.fence %i4, %i4
riscv.fence.tso
riscv.fence.i
riscv.ecall
riscv.ebreak

riscv.mul %r, %r, %r
riscv.mulh %r, %r, %r
riscv.mulhsu %r, %r, %r
riscv.mulhu %r, %r, %r
riscv.div %r, %r, %r
riscv.divu %r, %r, %r
riscv.rem %r, %r, %r
riscv.remu %r, %r, %r
riscv.mulw %r, %r, %r
riscv.divw %r, %r, %r
riscv.divuw %r, %r, %r
riscv.remw %r, %r, %r
riscv.remuw %r, %r, %r

riscv.csrrw %r, %i12, %r
riscv.csrrs %r, %i12, %r
riscv.csrrc %r, %i12, %r
riscv.csrrwi %r, %i12, %i5
riscv.csrrsi %r, %i12, %i5
riscv.csrrci %r, %i12, %i5

// Zba, Zbb, Zbs
riscv.add.uw %r, %r, %r
riscv.sh1add %r, %r, %r
riscv.sh2add %r, %r, %r
riscv.sh3add %r, %r, %r
riscv.sh1add.uw %r, %r, %r
riscv.sh2add.uw %r, %r, %r
riscv.sh3add.uw %r, %r, %r
riscv.andn %r, %r, %r
riscv.orn %r, %r, %r
riscv.xnor %r, %r, %r
riscv.max %r, %r, %r
riscv.maxu %r, %r, %r
riscv.min %r, %r, %r
riscv.minu %r, %r, %r
riscv.rol %r, %r, %r
riscv.rolw %r, %r, %r
riscv.ror %r, %r, %r
riscv.rorw %r, %r, %r
riscv.bclr %r, %r, %r
riscv.bext %r, %r, %r
riscv.binv %r, %r, %r
riscv.bset %r, %r, %r
riscv.clz %r, %r
riscv.clzw %r, %r
riscv.ctz %r, %r
riscv.ctzw %r, %r
riscv.cpop %r, %r
riscv.cpopw %r, %r
riscv.sext.b %r, %r
riscv.sext.h %r, %r
riscv.zext.h %r, %r
riscv.orc.b %r, %r
riscv.rev8 %r, %r
riscv.slli.uw %r, %r, %i6
riscv.rori %r, %r, %i6
riscv.bclri %r, %r, %i6
riscv.bexti %r, %r, %i6
riscv.binvi %r, %r, %i6
riscv.bseti %r, %r, %i6
riscv.roriw %r, %r, %i5

// A
riscv.lr.w %r, (%r)
riscv.sc.w %r, %r, (%r)
riscv.amoswap.w %r, %r, (%r)
riscv.amoadd.w %r, %r, (%r)
riscv.amoxor.w %r, %r, (%r)
riscv.amoand.w %r, %r, (%r)
riscv.amoor.w %r, %r, (%r)
riscv.amomin.w %r, %r, (%r)
riscv.amomax.w %r, %r, (%r)
riscv.amominu.w %r, %r, (%r)
riscv.amomaxu.w %r, %r, (%r)
riscv.lr.d %r, (%r)
riscv.sc.d %r, %r, (%r)
riscv.amoswap.d %r, %r, (%r)
riscv.amoadd.d %r, %r, (%r)
riscv.amoxor.d %r, %r, (%r)
riscv.amoand.d %r, %r, (%r)
riscv.amoor.d %r, %r, (%r)
riscv.amomin.d %r, %r, (%r)
riscv.amomax.d %r, %r, (%r)
riscv.amominu.d %r, %r, (%r)
riscv.amomaxu.d %r, %r, (%r)

// F and D
%f = "test.operands"() : () -> !riscv.freg
riscv.flw %f, %i12(%r)
riscv.fsw %f, %i12(%r)
riscv.fadd.s %f, %f, %f
riscv.fsub.s %f, %f, %f
riscv.fmul.s %f, %f, %f
riscv.fdiv.s %f, %f, %f
riscv.fsgnj.s %f, %f, %f
riscv.fsgnjn.s %f, %f, %f
riscv.fsgnjx.s %f, %f, %f
riscv.fmin.s %f, %f, %f
riscv.fmax.s %f, %f, %f
riscv.fsqrt.s %f, %f
riscv.fmadd.s %f, %f, %f, %f
riscv.fmsub.s %f, %f, %f, %f
riscv.fnmsub.s %f, %f, %f, %f
riscv.fnmadd.s %f, %f, %f, %f
riscv.feq.s %r, %f, %f
riscv.flt.s %r, %f, %f
riscv.fle.s %r, %f, %f
riscv.fclass.s %r, %f
riscv.fcvt.w.s %r, %f
riscv.fcvt.s.w %f, %r
riscv.fcvt.wu.s %r, %f
riscv.fcvt.s.wu %f, %r
riscv.fcvt.l.s %r, %f
riscv.fcvt.s.l %f, %r
riscv.fcvt.lu.s %r, %f
riscv.fcvt.s.lu %f, %r
riscv.fmv.x.w %r, %f
riscv.fmv.w.x %f, %r
riscv.fld %f, %i12(%r)
riscv.fsd %f, %i12(%r)
riscv.fadd.d %f, %f, %f
riscv.fsub.d %f, %f, %f
riscv.fmul.d %f, %f, %f
riscv.fdiv.d %f, %f, %f
riscv.fsgnj.d %f, %f, %f
riscv.fsgnjn.d %f, %f, %f
riscv.fsgnjx.d %f, %f, %f
riscv.fmin.d %f, %f, %f
riscv.fmax.d %f, %f, %f
riscv.fsqrt.d %f, %f
riscv.fmadd.d %f, %f, %f, %f
riscv.fmsub.d %f, %f, %f, %f
riscv.fnmsub.d %f, %f, %f, %f
riscv.fnmadd.d %f, %f, %f, %f
riscv.feq.d %r, %f, %f
riscv.flt.d %r, %f, %f
riscv.fle.d %r, %f, %f
riscv.fclass.d %r, %f
riscv.fcvt.w.d %r, %f
riscv.fcvt.d.w %f, %r
riscv.fcvt.wu.d %r, %f
riscv.fcvt.d.wu %f, %r
riscv.fcvt.l.d %r, %f
riscv.fcvt.d.l %f, %r
riscv.fcvt.lu.d %r, %f
riscv.fcvt.d.lu %f, %r
riscv.fmv.x.d %r, %f
riscv.fmv.d.x %f, %r
riscv.fcvt.s.d %f, %f
riscv.fcvt.d.s %f, %f
