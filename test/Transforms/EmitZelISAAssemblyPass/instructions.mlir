// RUN: zel-opt %s --pass-pipeline="builtin.module(emit.file(zel-emit-isa-assembly))" -o /dev/null | FileCheck %s --check-prefix=ALL --strict-whitespace --match-full-lines
// RUN: zel-opt %s --pass-pipeline="builtin.module(emit.file(zel-emit-isa-assembly{unsupported-instructions=riscv.add,riscv.lui}))" -o /dev/null | FileCheck %s --check-prefix=WORD --strict-whitespace --match-full-lines

// A supported instruction prints its assembly. An unsupported one (named by
// its full operation name) prints its assembly as a comment and then its
// encoding as a .word. An instruction whose implicit constraint is
// materialized prints like any other.

// ALL:.text
// ALL-NEXT:    # Begin of test 't'
// ALL-NEXT:.global L
// ALL-NEXT:L:
// ALL-NEXT:    addi a0, zero, 5
// ALL-NEXT:    add a0, a0, a1
// ALL-NEXT:    lui t0, 5
// ALL-NEXT:    beq a0, zero, L
// ALL-NEXT:    # End of test 't'
// ALL-NOT:{{.}}

// WORD:.text
// WORD-NEXT:    # Begin of test 't'
// WORD-NEXT:.global L
// WORD-NEXT:L:
// WORD-NEXT:    addi a0, zero, 5
// WORD-NEXT:    # add a0, a0, a1
// WORD-NEXT:    .word 0x00b50533
// WORD-NEXT:    # lui t0, 5
// WORD-NEXT:    .word 0x000052b7
// WORD-NEXT:    beq a0, zero, L
// WORD-NEXT:    # End of test 't'
// WORD-NOT:{{.}}

emit.file "-" {
  zel.segment text {
    %begin = zel.constant "Begin of test 't'" : !zel.string
    zel.comment %begin
    %l = zel.constant #zel.label<"L">
    zel.label global %l
    %a0 = zel.constant #riscv.reg<a0>
    %a1 = zel.constant #riscv.reg<a1>
    %t0 = zel.constant #riscv.reg<t0>
    %zero = zel.constant #riscv.reg<zero>
    %i12 = zel.constant #zel.imm<12, 5>
    riscv.addi %a0, %zero, %i12
    riscv.add %a0, %a0, %a1
    %i20 = zel.constant #zel.imm<20, 5>
    riscv.lui %t0, %i20 constrained
    riscv.beq %a0, %zero, %l : !zel.label
    %end = zel.constant "End of test 't'" : !zel.string
    zel.comment %end
  }
}
