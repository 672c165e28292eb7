// RUN: rm -rf %t && mkdir -p %t
// RUN: printf 'd=0x3ff8000000000000\ns=0xffffffff3fc00000\nbits=0x7\n' > %t/values
// RUN: zel-opt %s --allow-unregistered-dialect --zel-embed-validation-values=filename=%t/values | FileCheck %s

// A value observed in an FP register is its bit pattern: it becomes a float
// constant for f64 and f32 (a NaN-boxed single) and an integer constant for
// an integer type.

// CHECK-LABEL: module {
// CHECK-DAG:     zel.constant 1.500000e+00 : f64
// CHECK-DAG:     zel.constant 1.500000e+00 : f32
// CHECK-DAG:     zel.constant 7 : i64
// CHECK-NOT:     zel.validate

%fa0 = zel.constant #riscv.freg<fa0>
%d0 = arith.constant 0.0 : f64
%s0 = arith.constant 0.0 : f32
%i0 = arith.constant 0 : i64
%d = zel.validate %fa0, %d0, "d" : !riscv.freg -> f64
%s = zel.validate %fa0, %s0, "s" : !riscv.freg -> f32
%b = zel.validate %fa0, %i0, "bits" : !riscv.freg -> i64
"test.use"(%d, %s, %b) : (f64, f32, i64) -> ()
