// RUN: zel-opt %s --pass-pipeline="builtin.module(emit.file(zel-emit-isa-assembly))" -o /dev/null | FileCheck %s --strict-whitespace --match-full-lines

// Segment headers and label lines start at column 0, everything else is
// indented by four spaces. Constants of any dialect print nothing but give
// their values to the operations that use them.

// CHECK:.text
// CHECK-NEXT:local:
// CHECK-NEXT:.global glob
// CHECK-NEXT:glob:
// CHECK-NEXT:.extern ext
// CHECK-NEXT:    # a comment
// CHECK-NEXT:    .space 16
// CHECK-NEXT:    .space -1
// CHECK-NEXT:    .asciz "tab\there, line\nthere, back\\slash, \"quoted\", cr{{.}}kept"
// CHECK-NEXT:.data
// CHECK-NEXT:    .asciz ""
// CHECK-NEXT:.text
// CHECK-NOT:{{.}}

emit.file "-" {
  zel.segment text {
    %local = zel.constant #zel.label<"local">
    %glob = zel.constant #zel.label<"glob">
    %ext = zel.constant #zel.label<"ext">
    zel.label local %local
    zel.label global %glob
    zel.label external %ext
    %c = zel.constant "a comment" : !zel.string
    zel.comment %c
    %n = arith.constant 16 : index
    zel.space %n
    %m = index.constant -1
    zel.space %m
    %s = zel.constant "tab\09here, line\0Athere, back\\slash, \22quoted\22, cr\0Dkept" : !zel.string
    zel.string_data %s
  }
  zel.segment data {
    %e = zel.constant "" : !zel.string
    zel.string_data %e
  }
  // A segment whose region has no block.
  "zel.segment"() <{kind = 1 : i32}> ({}) : () -> ()
}
