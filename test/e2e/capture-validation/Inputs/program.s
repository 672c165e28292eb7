# Intrinsic labels as zel emits them, and variants selected with --defsym.
.text
.global _start
_start:
  addi a0, zero, -7
  addi s0, zero, 3
.global __zel_validate_a0_neg
__zel_validate_a0_neg:
.global __zel_validate_s0_a$20b$24c
__zel_validate_s0_a$20b$24c:
  addi t0, zero, 2
loop:
.global __zel_validate_s0_same.each_time
__zel_validate_s0_same.each_time:
.ifdef DIFFERS
.global __zel_validate_t0_counter
__zel_validate_t0_counter:
.endif
  addi t0, t0, -1
  bne t0, zero, loop
.ifdef SPIN
spin:
  beq zero, zero, spin
.endif
.ifdef MALFORMED
.global __zel_validate_a0_bad$zz
__zel_validate_a0_bad$zz:
.endif
.ifdef EQUALS
.global __zel_validate_a0_x$3dy
__zel_validate_a0_x$3dy:
.endif
  addi a1, zero, -1
.global __zel_validate_a1_all_ones
__zel_validate_a1_all_ones:
  addi a0, zero, 0
  addi a7, zero, 93
  ecall
.global __zel_validate_a0_never
__zel_validate_a0_never:
  addi a0, zero, 1
