// RUN: zel-opt %s --zel-lower-unique-labels --split-input-file --verify-diagnostics

// A label whose name is only known after elaboration could collide with the
// names handed out here, wherever it is.
emit.file "a.s" {
  %loop = zel.constant "loop" : !zel.string
  %l = zel.label_unique_decl %loop
  zel.label local %l
  zel.segment text {
    %name = zel.constant "x" : !zel.string
    // expected-error @below {{'zel.string_to_label' op string_to_label operations must be elaborated before lowering unique labels}}
    %x = zel.string_to_label %name
    zel.label local %x
  }
}

// -----

emit.file "a.s" {
  %a = zel.constant "lo" : !zel.string
  %b = zel.constant "op" : !zel.string
  %prefix = zel.string_concat %a, %b
  // expected-error @below {{'zel.label_unique_decl' op label_unique_decl name prefix must be a constant string}}
  %l = zel.label_unique_decl %prefix
  zel.label local %l
}
