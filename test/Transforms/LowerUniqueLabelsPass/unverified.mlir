// RUN: zel-opt %s --mlir-very-unsafe-disable-verifier-on-parsing --zel-lower-unique-labels --verify-diagnostics

// A constant prefix that is no string, which the verifier rejects, is reported
// like any other prefix that is not a constant string.
emit.file "a.s" {
  %prefix = "zel.constant"() <{value = 5 : i64}> : () -> !zel.string
  // expected-error @below {{'zel.label_unique_decl' op label_unique_decl name prefix must be a constant string}}
  %l = zel.label_unique_decl %prefix
  zel.label local %l
}
