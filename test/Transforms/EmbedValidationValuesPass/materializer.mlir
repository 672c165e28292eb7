// RUN: printf 'first=7\nfloat=5\n' > %t.values
// RUN: zel-opt %s --verify-diagnostics --zel-embed-validation-values=filename=%t.values
// RUN: not zel-opt %s --zel-embed-validation-values=filename=%t.values --mlir-print-ir-after-failure 2>&1 | FileCheck %s

// The register's type reads the text as an immediate, which no constant of
// the result type f32 can hold. The op before it stays replaced.

// CHECK-LABEL: IR Dump After EmbedValidationValuesPass Failed
// CHECK:         zel.constant #zel.imm<12, 7>
// CHECK-NOT:     "first"
// CHECK:         zel.validate %{{.*}}, "float"

%a0 = zel.constant #riscv.reg<a0>
%d = zel.constant #zel.imm<12, 0>
%f = arith.constant 0.0 : f32
%0 = zel.validate %a0, %d, "first" : !riscv.reg -> !zel.imm<12>
// expected-error @below {{'zel.validate' op materializer of dialect 'zel' unable to materialize value for attribute '#zel.imm<64, 5> : !zel.imm<64>'}}
%1 = zel.validate %a0, %f, "float" : !riscv.reg -> f32
