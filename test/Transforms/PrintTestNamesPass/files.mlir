// A module without tests gives an empty file. A file that cannot be created
// or written is reported at an unknown location and the pass fails.

// RUN: rm -rf %t && mkdir -p %t
// RUN: zel-opt %s --zel-print-test-names=filename=%t/empty.txt -o /dev/null
// RUN: test -f %t/empty.txt && not test -s %t/empty.txt

// RUN: touch %t/not-a-dir
// RUN: not zel-opt %s --zel-print-test-names=filename=%t/not-a-dir/names.txt -o /dev/null 2>&1 \
// RUN:   | FileCheck %s -DPATH=%t/not-a-dir/names.txt
// CHECK: <unknown>:0: error: cannot open output file '[[PATH]]': Not a directory

// A failed write is an error, not an abort when the file is closed.
// RUN: not zel-opt %S/names.mlir --zel-print-test-names=filename=/dev/full -o /dev/null 2>&1 \
// RUN:   | FileCheck %s --check-prefix=FULL
// FULL:     <unknown>:0: error: cannot write output file '/dev/full': No space left on device
// FULL-NOT: LLVM ERROR

// An empty name names no file.
// RUN: not zel-opt %s --zel-print-test-names=filename= -o /dev/null 2>&1 \
// RUN:   | FileCheck %s --check-prefix=EMPTY
// EMPTY: <unknown>:0: error: cannot open output file '': no file name given

zel.sequence @s() {
}
