// RUN: zel-opt %s --pass-pipeline='builtin.module(any(zel-simple-canonicalizer))' | FileCheck %s

// The canonicalizer runs nested on any operation and folds what the dialects
// can fold: here a constraint that holds and a string concatenation.

// CHECK-LABEL: emit.file "f" {
// CHECK-NEXT:    %[[S:.+]] = zel.constant "ab" : !zel.string
// CHECK-NEXT:    zel.comment %[[S]]
// CHECK-NEXT:  }
emit.file "f" {
  %a = zel.constant "a" : !zel.string
  %b = zel.constant "b" : !zel.string
  %ab = zel.string_concat %a, %b
  %true = zel.constant true
  zel.constraint %true
  zel.comment %ab
}
