// RUN: rm -rf %t && mkdir -p %t && cd %t
// RUN: not zel-opt %s --pass-pipeline="builtin.module(emit.file(zel-emit-isa-assembly{unsupported-instructions=add,riscv.sub}))" -o /dev/null 2>%t/err >%t/out
// RUN: FileCheck %s --check-prefix=OUT --strict-whitespace --match-full-lines < %t/out
// RUN: FileCheck %s --check-prefix=ERR < %t/err
// RUN: FileCheck %s --check-prefix=KEPT --strict-whitespace --match-full-lines < %t/kept.s

// Constants of the file body serve uses in every segment. Unsupported names are full operation names:
// "add" without its dialect matches nothing.

// OUT:.text
// OUT-NEXT:    add a0, a0, a0
// OUT-NEXT:    # outer
// OUT-NEXT:    # inner
// OUT-NEXT:.data
// OUT-NEXT:    # sub a0, a0, a0
// OUT-NEXT:    .word 0x40a50533
// OUT-NEXT:    # outer
// OUT-NOT:{{.}}

emit.file "-" {
  %a0 = zel.constant #riscv.reg<a0>
  %c = zel.constant "outer" : !zel.string
  zel.segment text {
    riscv.add %a0, %a0, %a0
    zel.comment %c
    %in = zel.constant "inner" : !zel.string
    zel.comment %in
  }
  zel.segment data {
    riscv.sub %a0, %a0, %a0
    zel.comment %c
  }
}

// A failure stops the file, but what was written to a named file before it
// stays there.

// ERR: error: 'emit.ref' op emitter unknown ZEL operation
// KEPT:.text
// KEPT-NEXT:    # written before
// KEPT-NOT:{{.}}

emit.file "kept.s" {
  zel.segment text {
    %0 = zel.constant "written before" : !zel.string
    zel.comment %0
    emit.ref @t
  }
}
