// An empty file name writes to standard error, "-" to standard output, any
// other name to that file (missing directories are created).
// RUN: rm -rf %t && mkdir -p %t && cd %t
// RUN: zel-opt %s --pass-pipeline="builtin.module(emit.file(zel-emit-isa-assembly))" -o /dev/null 2>%t/stderr.txt >%t/stdout.txt
// RUN: FileCheck %s --check-prefix=ERR < %t/stderr.txt
// RUN: FileCheck %s --check-prefix=OUT < %t/stdout.txt
// RUN: FileCheck %s --check-prefix=FILE < %t/dir/named.s

// ERR-NOT:  to
// ERR:      # to standard error
// ERR-NOT:  to
// OUT-NOT:  to
// OUT:      # to standard output
// OUT-NOT:  to
// FILE-NOT: to
// FILE:     # to the named file
// FILE-NOT: to

emit.file "" {
  %0 = zel.constant "to standard error" : !zel.string
  zel.comment %0
}
emit.file "-" {
  %0 = zel.constant "to standard output" : !zel.string
  zel.comment %0
}
emit.file "dir/named.s" {
  %0 = zel.constant "to the named file" : !zel.string
  zel.comment %0
}
