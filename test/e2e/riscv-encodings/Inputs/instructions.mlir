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
