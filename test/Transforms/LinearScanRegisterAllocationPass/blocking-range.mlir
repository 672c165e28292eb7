// RUN: zel-opt %s --pass-pipeline="builtin.module(emit.file(zel-linear-scan-register-allocation))" --verify-diagnostics

// When several live ranges hold the candidate, the note names the one that
// ends first: %short, not %long, which is defined earlier and lives longer.

emit.file "f" {
  zel.segment text {
    %long = zel.constant #riscv.reg<t0>
    riscv.add %long, %long, %long
    // expected-note @below {{cannot choose 't0' because of overlapping live-range with this register}}
    %short = zel.constant #riscv.reg<t0>
    // expected-error @below {{no register available for allocation within constraints}}
    %v = zel.virtual_reg [#riscv.reg<t0>] : !riscv.reg
    // expected-note @below {{live range starts here}}
    riscv.add %v, %v, %short
    // expected-note @below {{live range ends here}}
    riscv.add %v, %v, %v
    riscv.add %long, %long, %long
  }
}
