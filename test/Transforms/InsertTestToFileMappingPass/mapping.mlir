// RUN: zel-opt %s --zel-insert-test-to-file-mapping="split-output=true path=out" --split-input-file | FileCheck %s --check-prefix=SPLIT
// RUN: zel-opt %s --zel-insert-test-to-file-mapping="path=all.s" --split-input-file | FileCheck %s --check-prefix=ONE
// RUN: zel-opt %s --zel-insert-test-to-file-mapping --split-input-file | FileCheck %s --check-prefix=STDERR
// RUN: zel-opt %s --zel-insert-test-to-file-mapping="path=-" --split-input-file | FileCheck %s --check-prefix=STDOUT

// Split output: one file per test, in test order, named after the test with
// ".s" appended and placed in the directory. New files go after everything
// already in the module, including an earlier file. Without split output, all
// tests go into the one file named by the path.

// SPLIT-LABEL: module {
// SPLIT:         emit.file "earlier.s" {
// SPLIT-NEXT:      emit.ref @t2
// SPLIT-NEXT:    }
// SPLIT:         zel.test @t0()
// SPLIT:         zel.test @t1()
// SPLIT:         zel.test @t2()
// SPLIT-NEXT:    }
// SPLIT-NEXT:    emit.file "out/t0.s" {
// SPLIT-NEXT:      emit.ref @t0
// SPLIT-NEXT:    }
// SPLIT-NEXT:    emit.file "out/t1.s" {
// SPLIT-NEXT:      emit.ref @t1
// SPLIT-NEXT:    }
// SPLIT-NEXT:    emit.file "out/t2.s" {
// SPLIT-NEXT:      emit.ref @t2
// SPLIT-NEXT:    }
// SPLIT-NEXT:  }

// ONE-LABEL:   module {
// ONE:           zel.test @t2()
// ONE-NEXT:      }
// ONE-NEXT:      emit.file "all.s" {
// ONE-NEXT:        emit.ref @t0
// ONE-NEXT:        emit.ref @t1
// ONE-NEXT:        emit.ref @t2
// ONE-NEXT:      }
// ONE-NEXT:    }

// STDERR:        emit.file "" {
// STDERR-NEXT:     emit.ref @t0
// STDOUT:        emit.file "-" {
// STDOUT-NEXT:     emit.ref @t0

emit.file "earlier.s" {
  emit.ref @t2
}
zel.test @t0() {
}
zel.test @t1() {
}
zel.test @t2() {
}

// -----

// No tests: split output creates nothing, otherwise one empty file exists.

// SPLIT-LABEL: module {
// SPLIT-NEXT:    zel.sequence @s()
// SPLIT-NEXT:    }
// SPLIT-NEXT:  }

// ONE-LABEL:   module {
// ONE-NEXT:      zel.sequence @s()
// ONE-NEXT:      }
// ONE-NEXT:      emit.file "all.s" {
// ONE-NEXT:      }
// ONE-NEXT:    }

zel.sequence @s() {
}
