// Two ops with one ID are reported on the later op before the file is read:
// the file named here does not exist, and that goes unreported.
// RUN: zel-opt %s --verify-diagnostics --zel-embed-validation-values=filename=%t.absent

%a0 = zel.constant #riscv.reg<a0>
%d = zel.constant #zel.imm<12, 0>
%0 = zel.validate %a0, %d, "twice" : !riscv.reg -> !zel.imm<12>
zel.segment text {
  // expected-error @below {{at least two validate ops have the same ID: twice}}
  %1 = zel.validate %a0, %d, "twice" : !riscv.reg -> !zel.imm<12>
}
