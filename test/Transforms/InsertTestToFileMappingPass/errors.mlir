// RUN: zel-opt %s --zel-insert-test-to-file-mapping="split-output=true" --split-input-file --verify-diagnostics
// RUN: zel-opt %s --zel-insert-test-to-file-mapping="split-output=true path=-" --split-input-file --verify-diagnostics

// Split output needs a directory, also when there is no test.

// expected-error @below {{path must be specified when split-output is set}}
module {
}

// -----

// expected-error @below {{path must be specified when split-output is set}}
module {
  zel.test @t() {
  }
}
