// RUN: zel-opt %s --pass-pipeline="builtin.module(emit.file(zel-emit-isa-assembly{unsupported-instructions=riscv.beq}))" --split-input-file --verify-diagnostics -o /dev/null | FileCheck %s --strict-whitespace --match-full-lines

// The start of the line of an unsupported instruction with a label operand is
// already written when the error is reported.
// CHECK:.text
// CHECK-NEXT:    # {{$}}

emit.file "-" {
  zel.segment text {
    %a0 = zel.constant #riscv.reg<a0>
    %l = zel.constant #zel.label<"L">
    // expected-error @below {{'riscv.beq' op labels cannot be emitted as binary}}
    riscv.beq %a0, %a0, %l : !zel.label
  }
}

// -----

// lui into x0 carries an implicit constraint.
emit.file "-" {
  %zero = zel.constant #riscv.reg<zero>
  %i20 = zel.constant #zel.imm<20, 5>
  // expected-error @below {{'riscv.lui' op implicit constraint not materialized}}
  riscv.lui %zero, %i20
}
