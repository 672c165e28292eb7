// RUN: zel-opt %s --allow-unregistered-dialect --zel-elaborate | FileCheck %s

// The cartesian product extends every tuple by the operand's last element
// in place and appends copies for the other elements: [x, y, z] x [p, q]
// is ordered (z, q), (x, q), (y, q), (z, p), (x, p), (y, p). A bag built
// with a repeated element sums its multiplicities in the element's first
// position (x: 2 + 3); a union with itself doubles them.

// CHECK-LABEL: zel.test @t_T
// CHECK-NEXT:    %[[ZQ:.*]] = zel.constant #zel.tuple<3 : i32, 20 : i32>
// CHECK-NEXT:    %[[ONE:.*]] = zel.constant 1 : index
// CHECK-NEXT:    %[[XQ:.*]] = zel.constant #zel.tuple<1 : i32, 20 : i32>
// CHECK-NEXT:    %[[YQ:.*]] = zel.constant #zel.tuple<2 : i32, 20 : i32>
// CHECK-NEXT:    %[[ZP:.*]] = zel.constant #zel.tuple<3 : i32, 10 : i32>
// CHECK-NEXT:    %[[XP:.*]] = zel.constant #zel.tuple<1 : i32, 10 : i32>
// CHECK-NEXT:    %[[YP:.*]] = zel.constant #zel.tuple<2 : i32, 10 : i32>
// CHECK-NEXT:    %[[PROD:.*]] = zel.bag_create (%[[ZQ]] x %[[ONE]], %[[XQ]] x %[[ONE]], %[[YQ]] x %[[ONE]], %[[ZP]] x %[[ONE]], %[[XP]] x %[[ONE]], %[[YP]] x %[[ONE]]) : !zel.bag<tuple<i32, i32>>
// CHECK-NEXT:    %[[X:.*]] = zel.constant 1 : i32
// CHECK-NEXT:    %[[FIVE:.*]] = zel.constant 5 : index
// CHECK-NEXT:    %[[Y:.*]] = zel.constant 2 : i32
// CHECK-NEXT:    %[[TWO:.*]] = zel.constant 2 : index
// CHECK-NEXT:    %[[BAG:.*]] = zel.bag_create (%[[X]] x %[[FIVE]], %[[Y]] x %[[TWO]]) : !zel.bag<i32>
// CHECK-NEXT:    %[[TEN:.*]] = zel.constant 10 : index
// CHECK-NEXT:    %[[FOUR:.*]] = zel.constant 4 : index
// CHECK-NEXT:    %[[UNION:.*]] = zel.bag_create (%[[X]] x %[[TEN]], %[[Y]] x %[[FOUR]]) : !zel.bag<i32>
// CHECK-NEXT:    "test.use"(%[[PROD]], %[[BAG]], %[[UNION]])

zel.target @T : !zel.dict<> {}
zel.test @t() {
  %x = zel.constant 1 : i32
  %y = zel.constant 2 : i32
  %z = zel.constant 3 : i32
  %p = zel.constant 10 : i32
  %q = zel.constant 20 : i32
  %a = zel.set_create %x, %y, %z : !zel.set<i32>
  %b = zel.set_create %p, %q : !zel.set<i32>
  %prod = zel.set_cartesian_product (%a, %b) : !zel.set<i32>, !zel.set<i32>
  %pb = zel.set_convert_to_bag %prod : !zel.set<tuple<i32, i32>>
  %c2 = zel.constant 2 : index
  %c3 = zel.constant 3 : index
  %bag = zel.bag_create (%x x %c2, %y x %c2, %x x %c3) : !zel.bag<i32>
  %u = zel.bag_union %bag, %bag : !zel.bag<i32>
  "test.use"(%pb, %bag, %u) : (!zel.bag<tuple<i32, i32>>, !zel.bag<i32>, !zel.bag<i32>) -> ()
}
