// Errors in the values file are reported at the file, line and column (the
// column of the "=", or just after the ID when there is none; column 1 for a
// repeated ID). The file is read as a whole before the IR is touched: the IR
// printed after the failure still holds every validate op, even though the
// first line gave a good value.

// RUN: rm -rf %t && mkdir -p %t && cd %t

// RUN: not zel-opt %s --zel-embed-validation-values 2>&1 | FileCheck %s --check-prefix=DEFAULT
// DEFAULT: <unknown>:0: error: cannot open file '': No such file or directory

// RUN: not zel-opt %s --zel-embed-validation-values=filename=absent 2>&1 | FileCheck %s --check-prefix=ABSENT
// ABSENT: <unknown>:0: error: cannot open file 'absent': No such file or directory

// A device that never ends is refused instead of read.
// RUN: not zel-opt %s --zel-embed-validation-values=filename=/dev/zero 2>&1 | FileCheck %s --check-prefix=DEVICE
// DEVICE: <unknown>:0: error: cannot open file '/dev/zero': not a regular file

// A line without "=" or without a value is an error whatever its ID.
// RUN: printf 'small=1\n\nnobody\n' > v
// RUN: not zel-opt %s --zel-embed-validation-values=filename=v --mlir-print-ir-after-failure 2>&1 | FileCheck %s --check-prefixes=NOEQ,KEPT
// NOEQ: v:3:7: error: no value for ID 'nobody'
// RUN: printf 'small=\n' > v
// RUN: not zel-opt %s --zel-embed-validation-values=filename=v 2>&1 | FileCheck %s --check-prefix=EMPTYVAL
// EMPTYVAL: v:1:6: error: no value for ID 'small'

// Values out of range for the result type, and text that is not a number.
// RUN: printf 'small=1\r\nsmall=4096\r\n' > v
// RUN: not zel-opt %s --zel-embed-validation-values=filename=v --mlir-print-ir-after-failure 2>&1 | FileCheck %s --check-prefixes=SMALL,KEPT
// SMALL: v:2:6: error: cannot parse value of type '!zel.imm<12>' from string '4096'
// RUN: printf 'wide=18446744073709551616\n' > v
// RUN: not zel-opt %s --zel-embed-validation-values=filename=v 2>&1 | FileCheck %s --check-prefix=WIDE
// WIDE: v:1:5: error: cannot parse value of type 'i64' from string '18446744073709551616'
// RUN: printf 'narrow=-2147483649\n' > v
// RUN: not zel-opt %s --zel-embed-validation-values=filename=v 2>&1 | FileCheck %s --check-prefix=NARROW
// NARROW: v:1:7: error: cannot parse value of type 'i32' from string '-2147483649'
// RUN: printf 'wide=12a\n' > v
// RUN: not zel-opt %s --zel-embed-validation-values=filename=v 2>&1 | FileCheck %s --check-prefix=JUNK
// JUNK: v:1:5: error: cannot parse value of type 'i64' from string '12a'
// RUN: printf 'wide= 1\n' > v
// RUN: not zel-opt %s --zel-embed-validation-values=filename=v 2>&1 | FileCheck %s --check-prefix=SPACE
// SPACE: v:1:5: error: cannot parse value of type 'i64' from string ' 1'
// RUN: printf 'wide=\001\377\n' > v
// RUN: not zel-opt %s --zel-embed-validation-values=filename=v 2>&1 | FileCheck %s --check-prefix=BYTES
// BYTES: v:1:5: error: cannot parse value of type 'i64' from string '{{.+}}'

// The same ID again with another value.
// RUN: printf 'small=1\nsmall=0x1\nsmall=2\n' > v
// RUN: not zel-opt %s --zel-embed-validation-values=filename=v --mlir-print-ir-after-failure 2>&1 | FileCheck %s --check-prefixes=DUP,KEPT
// DUP: v:3:1: error: duplicate ID in input file: small

// KEPT: IR Dump After EmbedValidationValuesPass Failed
// KEPT: zel.validate %{{.*}}, "small"
// KEPT: zel.validate %{{.*}}, "wide"
// KEPT: zel.validate %{{.*}}, "narrow"

%a0 = zel.constant #riscv.reg<a0>
%d = zel.constant #zel.imm<12, 0>
%w = arith.constant 0 : i64
%n = arith.constant 0 : i32
%0 = zel.validate %a0, %d, "small" : !riscv.reg -> !zel.imm<12>
%1 = zel.validate %a0, %w, "wide" : !riscv.reg -> i64
%2 = zel.validate %a0, %n, "narrow" : !riscv.reg -> i32
