// RUN: rm -rf %t && mkdir -p %t
// A "\r" ends a line only together with the "\n" after it. At the end of a
// file without a final newline it stays in the value, which then does not
// parse; the column is that of the "=".
// RUN: printf 'small=1\r\n\r\nsmall=1\r' > %t/v
// RUN: not zel-opt %s --zel-embed-validation-values=filename=%t/v 2>&1 | FileCheck %s
// CHECK: v:3:6: error: cannot parse value of type '!zel.imm<12>' from string '1{{.}}'

%a0 = zel.constant #riscv.reg<a0>
%d = zel.constant #zel.imm<12, 0>
%0 = zel.validate %a0, %d, "small" : !riscv.reg -> !zel.imm<12>
