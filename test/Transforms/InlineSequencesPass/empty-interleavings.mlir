// RUN: zel-opt %s --zel-inline-sequences | FileCheck %s
// RUN: zel-opt %s --zel-elaborate --zel-inline-sequences | FileCheck %s --check-prefix=ELAB

// An interleaving with batch size 0, or with no sequences, is empty:
// embedding it inserts nothing.

zel.sequence @s() {
  %a0 = zel.constant #riscv.reg<a0>
  riscv.add %a0, %a0, %a0
}

// CHECK-LABEL: zel.test @batch_zero
// CHECK-NEXT:    %[[R:.+]] = zel.constant #riscv.reg<a0>
// CHECK-NEXT:    riscv.sub %[[R]], %[[R]], %[[R]]
// CHECK-NEXT:  }
// ELAB-LABEL: zel.test @batch_zero_T
// ELAB-NEXT:    %[[R:.+]] = zel.constant #riscv.reg<a0>
// ELAB-NEXT:    riscv.sub %[[R]], %[[R]], %[[R]]
// ELAB-NEXT:  }
zel.test @batch_zero() {
  %s = zel.get_sequence @s : !zel.sequence
  %r = zel.randomize_sequence %s
  %i = zel.interleave_sequences %r, %r batch 0
  zel.embed_sequence %i
  %a0 = zel.constant #riscv.reg<a0>
  riscv.sub %a0, %a0, %a0
}

// CHECK-LABEL: zel.test @no_sequences
// CHECK-NEXT:    %[[R:.+]] = zel.constant #riscv.reg<a0>
// CHECK-NEXT:    riscv.sub %[[R]], %[[R]], %[[R]]
// CHECK-NEXT:  }
// ELAB-LABEL: zel.test @no_sequences_T
// ELAB-NEXT:    %[[R:.+]] = zel.constant #riscv.reg<a0>
// ELAB-NEXT:    riscv.sub %[[R]], %[[R]], %[[R]]
// ELAB-NEXT:  }
zel.test @no_sequences() {
  %i = zel.interleave_sequences
  zel.embed_sequence %i
  %a0 = zel.constant #riscv.reg<a0>
  riscv.sub %a0, %a0, %a0
}

zel.target @T : !zel.dict<> {}
