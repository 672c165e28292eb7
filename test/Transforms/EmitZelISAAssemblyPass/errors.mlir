// RUN: zel-opt %s --pass-pipeline="builtin.module(emit.file(zel-emit-isa-assembly))" --split-input-file --verify-diagnostics -o /dev/null | FileCheck %s

// Anything that is neither a constant nor printable stops the file; what was
// printed before stays in the output.
// CHECK: # printed before the failure

emit.file "-" {
  %0 = zel.constant "printed before the failure" : !zel.string
  zel.comment %0
  // expected-error @below {{'emit.ref' op emitter unknown ZEL operation}}
  emit.ref @t
}

// -----

emit.file "-" {
  %0 = zel.constant "p" : !zel.string
  // expected-error @below {{'zel.label_unique_decl' op emitter unknown ZEL operation}}
  %l = zel.label_unique_decl %0
  zel.label local %l
}

// -----

// The support library completes the message.
// expected-error @below {{cannot open output file '/dev/null/x.s'}}
emit.file "/dev/null/x.s" {
}

// -----

// A line whose operand holds a constant of another kind than the line needs
// is refused.

emit.file "-" {
  %0 = zel.constant "L" : !zel.label
  // expected-error @below {{'zel.label' op operand must be a constant label}}
  zel.label local %0
}

// -----

emit.file "-" {
  %0 = zel.constant "16" : index
  // expected-error @below {{'zel.space' op operand must be a constant integer}}
  zel.space %0
}
