// The file's content is split at commas only; each piece is trimmed and empty
// pieces are ignored. Two names on separate lines without a comma form one
// entry that matches nothing. A file that cannot be read (a missing file, a
// directory) adds nothing. Names given directly are not trimmed.
// RUN: rm -rf %t && mkdir -p %t
// RUN: printf ', riscv.add ,\n\triscv.sub,' > %t/list
// RUN: printf 'riscv.xor\nriscv.or' > %t/lines
// RUN: zel-opt %s --pass-pipeline="builtin.module(emit.file(zel-emit-isa-assembly{unsupported-instructions-file=%t/list}))" -o /dev/null | FileCheck %s --check-prefix=LIST
// RUN: zel-opt %s --pass-pipeline="builtin.module(emit.file(zel-emit-isa-assembly{unsupported-instructions-file=%t/lines}))" -o /dev/null | FileCheck %s --check-prefix=NONE
// RUN: zel-opt %s --pass-pipeline="builtin.module(emit.file(zel-emit-isa-assembly{unsupported-instructions-file=%t/missing}))" -o /dev/null | FileCheck %s --check-prefix=NONE
// RUN: zel-opt %s --pass-pipeline="builtin.module(emit.file(zel-emit-isa-assembly{unsupported-instructions-file=%t}))" -o /dev/null | FileCheck %s --check-prefix=NONE
// RUN: zel-opt %s --pass-pipeline="builtin.module(emit.file(zel-emit-isa-assembly{unsupported-instructions={riscv.xor, riscv.or}}))" -o /dev/null | FileCheck %s --check-prefix=UNTRIMMED

// LIST:           # add a0, a0, a0
// LIST-NEXT:      .word 0x
// LIST-NEXT:      # sub a0, a0, a0
// LIST-NEXT:      .word 0x
// LIST-NEXT:      xor a0, a0, a0
// LIST-NEXT:      or a0, a0, a0

// NONE-NOT:       .word
// NONE:           add a0, a0, a0
// NONE-NEXT:      sub a0, a0, a0
// NONE-NEXT:      xor a0, a0, a0
// NONE-NEXT:      or a0, a0, a0

// UNTRIMMED:      add a0, a0, a0
// UNTRIMMED-NEXT: sub a0, a0, a0
// UNTRIMMED-NEXT: # xor a0, a0, a0
// UNTRIMMED-NEXT: .word 0x
// UNTRIMMED-NEXT: or a0, a0, a0

emit.file "-" {
  %a0 = zel.constant #riscv.reg<a0>
  riscv.add %a0, %a0, %a0
  riscv.sub %a0, %a0, %a0
  riscv.xor %a0, %a0, %a0
  riscv.or %a0, %a0, %a0
}
