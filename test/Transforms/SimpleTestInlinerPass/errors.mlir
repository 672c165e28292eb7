// RUN: zel-opt %s --zel-simple-test-inliner --split-input-file --verify-diagnostics

zel.target @tgt : !zel.dict<> {
}
emit.file "a.s" {
  // expected-error @below {{'emit.ref' op invalid symbol reference: @tgt}}
  emit.ref @tgt
}

// -----

emit.file "a.s" {
  // expected-error @below {{'emit.ref' op invalid symbol reference: @missing}}
  emit.ref @missing
}

// -----

// expected-error @below {{'zel.test' op cannot inline test with used arguments}}
zel.test @t(%s: !zel.string) {
  zel.comment %s
}
emit.file "a.s" {
  emit.ref @t
}
