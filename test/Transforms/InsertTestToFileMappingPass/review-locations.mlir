// RUN: zel-opt %s --zel-insert-test-to-file-mapping="split-output=true path=/abs/dir" -mlir-print-debuginfo | FileCheck %s --check-prefix=SPLIT
// RUN: zel-opt %s --zel-insert-test-to-file-mapping="path=a/../b.s" -mlir-print-debuginfo | FileCheck %s --check-prefix=ONE

// Files and references take the module's location, not the tests'. The suffix
// is appended to every test name, also one that already ends in ".s"; a single
// file's path is used unchanged.

// SPLIT:      emit.file "/abs/dir/t.s" {
// SPLIT-NEXT:   emit.ref @t loc(#[[M:loc[0-9]*]])
// SPLIT-NEXT: } loc(#[[M]])
// SPLIT-NEXT: emit.file "/abs/dir/x.s.s" {
// SPLIT-NEXT:   emit.ref @x.s loc(#[[M]])
// SPLIT-NEXT: } loc(#[[M]])
// SPLIT-NEXT: } loc(#[[M]])
// SPLIT:      #[[M]] = loc("module-loc")

// ONE:        emit.file "a/../b.s" {
// ONE-NEXT:     emit.ref @t loc(#[[M:loc[0-9]*]])
// ONE-NEXT:     emit.ref @x.s loc(#[[M]])
// ONE-NEXT:   } loc(#[[M]])
// ONE:        #[[M]] = loc("module-loc")

module {
  zel.test @t() {
  } loc("test-loc")
  zel.test @"x.s"() {
  } loc("test-loc")
} loc("module-loc")
