// RUN: zel-opt %s --mlir-very-unsafe-disable-verifier-on-parsing --pass-pipeline="builtin.module(emit.file(zel-linear-scan-register-allocation))" --verify-diagnostics

// The verifier rejects a file without a block; the pass reports it rather
// than reading a block that is not there.

// expected-error @below {{expected a single region with a single block}}
"emit.file"() <{fileName = "x"}> ({}) : () -> ()
