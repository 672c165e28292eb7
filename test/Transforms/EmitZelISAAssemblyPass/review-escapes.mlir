// RUN: zel-opt %s --pass-pipeline="builtin.module(emit.file(zel-emit-isa-assembly))" -o /dev/null | FileCheck %s --strict-whitespace --match-full-lines

// Only line feed, tab, backslash and double quote are escaped: other control
// bytes and bytes above 127 are written as they are, and a backslash followed
// by the letter n stays two characters (its backslash doubled).

// CHECK:    .asciz "é{{.}}\\n"
// CHECK-NOT:{{.}}

emit.file "-" {
  %s = zel.constant "\C3\A9\01\\n" : !zel.string
  zel.string_data %s
}
