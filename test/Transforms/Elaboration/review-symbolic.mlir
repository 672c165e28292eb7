// RUN: zel-opt %s --allow-unregistered-dialect --zel-elaborate | FileCheck %s

// Tuples and arrays may hold symbolic values and are still taken apart
// during elaboration: extracting gives the symbolic value back, with no
// tuple or array left in the output. An array injection at a symbolic index
// and a bag with a symbolic element are symbolic themselves and re-created
// where used; the two equal bags are one value. A validation value nobody
// uses leaves nothing behind.

// CHECK-LABEL: zel.test @t_T
// CHECK-NEXT:    %[[REG:.*]] = zel.virtual_reg [#riscv.reg<t0>] : !riscv.reg
// CHECK-NEXT:    %[[DEF:.*]] = zel.constant 0 : i64
// CHECK-NEXT:    %[[V:.*]] = zel.validate %[[REG]], %[[DEF]] : !riscv.reg -> i64
// CHECK-NEXT:    %[[ARR:.*]] = zel.array_create %[[DEF]], %[[DEF]] : !zel.array<i64>
// CHECK-NEXT:    %[[IDX:.*]] = zel.register_to_index %[[REG]] : !riscv.reg
// CHECK-NEXT:    %[[INJ:.*]] = zel.array_inject %[[ARR]][%[[IDX]]], %[[DEF]] : !zel.array<i64>
// CHECK-NEXT:    %[[ONE:.*]] = zel.constant 1 : index
// CHECK-NEXT:    %[[BAG:.*]] = zel.bag_create (%[[V]] x %[[ONE]]) : !zel.bag<i64>
// CHECK-NEXT:    "test.use"(%[[V]], %[[V]], %[[INJ]], %[[BAG]], %[[BAG]])
// CHECK-NEXT:  }

zel.target @T : !zel.dict<> {}
zel.test @t() {
  %reg = zel.virtual_reg [#riscv.reg<t0>] : !riscv.reg
  %def = zel.constant 0 : i64
  %v = zel.validate %reg, %def : !riscv.reg -> i64
  %c1 = zel.constant 1 : index
  %t = zel.tuple_create (%v, %def) : i64, i64
  %e = zel.tuple_extract %t[0] : tuple<i64, i64>
  %arr = zel.array_create %def, %def : !zel.array<i64>
  %inj = zel.array_inject %arr[%c1], %v : !zel.array<i64>
  %ae = zel.array_extract %inj[%c1] : !zel.array<i64>
  %idx = zel.register_to_index %reg : !riscv.reg
  %inj2 = zel.array_inject %arr[%idx], %def : !zel.array<i64>
  %bag = zel.bag_create (%v x %c1) : !zel.bag<i64>
  %bag2 = zel.bag_create (%v x %c1) : !zel.bag<i64>
  "test.use"(%e, %ae, %inj2, %bag, %bag2) : (i64, i64, !zel.array<i64>, !zel.bag<i64>, !zel.bag<i64>) -> ()
  %unused = zel.validate %reg, %def : !riscv.reg -> i64
}
