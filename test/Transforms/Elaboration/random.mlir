// RUN: zel-opt %s --split-input-file --allow-unregistered-dialect --zel-elaborate=seed=1 --verify-diagnostics | FileCheck %s
// RUN: zel-opt %s --split-input-file --allow-unregistered-dialect --zel-elaborate=seed=0 --verify-diagnostics | FileCheck %s --check-prefix=SEED0

// The draws are pinned: mt19937 seeded with 1 yields 1791095845, 4282876139,
// 3093770124, 4005303368, 491263, ...
//   [10, 14]: mask 7, draw 5 rejected, then 3          -> 13
//   5-element set: mask 7, draw 4                      -> element 4 (5)
//   bag (100 x 0, 200 x 2, 300 x 2), total 4, mask 3:
//     draw 0 -> 200 (the empty entry is skipped), draw 3 -> 300
// With seed 0 (2357136044, 2546248239, 3071714933, 3626093760, 2588848963,
// 3684848379): 14; rejections 7 and 5, then 0 -> 1; 3 -> 300; 3 -> 300.

// CHECK-LABEL: zel.test @draws_T
// CHECK-DAG: %[[N:.*]] = zel.constant 13 : index
// CHECK-DAG: %[[E:.*]] = zel.constant 5 : i32
// CHECK-DAG: %[[B1:.*]] = zel.constant 200 : i32
// CHECK-DAG: %[[B2:.*]] = zel.constant 300 : i32
// CHECK: "test.use"(%[[N]], %[[E]], %[[B1]], %[[B2]])
// SEED0-LABEL: zel.test @draws_T
// SEED0-DAG: %[[N:.*]] = zel.constant 14 : index
// SEED0-DAG: %[[E:.*]] = zel.constant 1 : i32
// SEED0-DAG: %[[B:.*]] = zel.constant 300 : i32
// SEED0: "test.use"(%[[N]], %[[E]], %[[B]], %[[B]])
zel.target @T : !zel.dict<> {}
zel.test @draws() {
  %c0 = zel.constant 0 : index
  %c2 = zel.constant 2 : index
  %c10 = zel.constant 10 : index
  %c14 = zel.constant 14 : index
  %n = zel.random_number_in_range [%c10, %c14]
  %i1 = zel.constant 1 : i32
  %i2 = zel.constant 2 : i32
  %i3 = zel.constant 3 : i32
  %i4 = zel.constant 4 : i32
  %i5 = zel.constant 5 : i32
  %set = zel.set_create %i1, %i2, %i3, %i4, %i5 : !zel.set<i32>
  %e = zel.set_select_random %set : !zel.set<i32>
  %p = zel.constant 100 : i32
  %q = zel.constant 200 : i32
  %r = zel.constant 300 : i32
  %bag = zel.bag_create (%p x %c0, %q x %c2, %r x %c2) : !zel.bag<i32>
  %b1 = zel.bag_select_random %bag : !zel.bag<i32>
  %b2 = zel.bag_select_random %bag : !zel.bag<i32>
  "test.use"(%n, %e, %b1, %b2) : (index, i32, i32, i32) -> ()
}

// -----

// Equal bounds consume no draw; the full 32-bit range consumes one draw and
// returns it unchanged: with seed 1 the first draw is 1791095845.

// CHECK-LABEL: zel.test @bounds_T
// CHECK-DAG: %[[SEVEN:.*]] = zel.constant 7 : index
// CHECK-DAG: %[[FULL:.*]] = zel.constant 1791095845 : index
// CHECK: "test.use"(%[[SEVEN]], %[[FULL]])
zel.target @T : !zel.dict<> {}
zel.test @bounds() {
  %c0 = zel.constant 0 : index
  %c7 = zel.constant 7 : index
  %max = zel.constant 4294967295 : index
  %same = zel.random_number_in_range [%c7, %c7]
  %full = zel.random_number_in_range [%c0, %max]
  "test.use"(%same, %full) : (index, index) -> ()
}

// -----

// Bags: zero multiplicities create entries that count for the unique size
// but are never selected; difference and union follow the first operand's
// order.

// CHECK-LABEL: zel.test @bags_T
// CHECK-DAG: %[[A:.*]] = zel.constant 1 : i32
// CHECK-DAG: %[[B:.*]] = zel.constant 2 : i32
// CHECK-DAG: %[[TWO:.*]] = zel.constant 2 : index
// CHECK-DAG: %[[ONE:.*]] = zel.constant 1 : index
// CHECK-DAG: %[[THREE:.*]] = zel.constant 3 : index
// CHECK-DAG: %[[ZERO:.*]] = zel.constant 0 : index
// CHECK-DAG: %[[EMPTY:.*]] = zel.bag_create () : !zel.bag<i32>
// CHECK-DAG: %[[DIFF:.*]] = zel.bag_create (%[[A]] x %[[TWO]], %[[B]] x %[[ONE]]) : !zel.bag<i32>
// CHECK-DAG: %[[UNION:.*]] = zel.bag_create (%[[B]] x %[[ONE]], %[[A]] x %[[THREE]]) : !zel.bag<i32>
// CHECK-DAG: %[[ZSET:.*]] = zel.constant #zel.set<i32, [1 : i32, 2 : i32]>
// CHECK-DAG: %[[ZBAG:.*]] = zel.bag_create (%[[A]] x %[[ZERO]], %[[B]] x %[[THREE]]) : !zel.bag<i32>
// CHECK: "test.use"(%[[B]], %[[TWO]], %[[EMPTY]], %[[EMPTY]], %[[EMPTY]], %[[DIFF]], %[[UNION]], %[[ZSET]], %[[ZBAG]])
zel.target @T : !zel.dict<> {}
zel.test @bags() {
  %c0 = zel.constant 0 : index
  %c1 = zel.constant 1 : index
  %c3 = zel.constant 3 : index
  %c5 = zel.constant 5 : index
  %c20 = zel.constant 20 : index
  %a = zel.constant 1 : i32
  %b = zel.constant 2 : i32
  %zb = zel.bag_create (%a x %c0, %b x %c3) : !zel.bag<i32>
  %size = zel.bag_unique_size %zb : !zel.bag<i32>
  // Twenty selections never pick the entry of multiplicity 0.
  %pick = scf.for %i = %c0 to %c20 step %c1 iter_args(%acc = %b) -> (i32) {
    %x = zel.bag_select_random %zb : !zel.bag<i32>
    %same = arith.cmpi eq, %x, %b : i32
    %keep = arith.select %same, %acc, %x : i32
    scf.yield %keep : i32
  }
  %a3 = zel.bag_create (%a x %c3) : !zel.bag<i32>
  %a5 = zel.bag_create (%a x %c5) : !zel.bag<i32>
  %a1 = zel.bag_create (%a x %c1) : !zel.bag<i32>
  %d1 = zel.bag_difference %a3, %a3 : !zel.bag<i32>
  %d2 = zel.bag_difference %a3, %a5 : !zel.bag<i32>
  %d3 = zel.bag_difference %a3, %a1 inf : !zel.bag<i32>
  %ab = zel.bag_create (%a x %c3, %b x %c1) : !zel.bag<i32>
  %d4 = zel.bag_difference %ab, %a1 : !zel.bag<i32>
  %b1 = zel.bag_create (%b x %c1) : !zel.bag<i32>
  %u = zel.bag_union %b1, %a3 : !zel.bag<i32>
  %zs = zel.bag_convert_to_set %zb : !zel.bag<i32>
  "test.use"(%pick, %size, %d1, %d2, %d3, %d4, %u, %zs, %zb) : (i32, index, !zel.bag<i32>, !zel.bag<i32>, !zel.bag<i32>, !zel.bag<i32>, !zel.bag<i32>, !zel.set<i32>, !zel.bag<i32>) -> ()
}

// -----

// Sets keep insertion order; an equal set built later is the same value and
// keeps the first order (seen through the bag it converts to). The
// cartesian product of [a1, a2] and [b1, b2] is ordered (a2, b2), (a1, b2),
// (a2, b1), (a1, b1); an empty operand gives the empty set.

// CHECK-LABEL: zel.test @sets_T
// CHECK-DAG: %[[X:.*]] = zel.constant 1 : i32
// CHECK-DAG: %[[Y:.*]] = zel.constant 2 : i32
// CHECK-DAG: %[[Z:.*]] = zel.constant 3 : i32
// CHECK-DAG: %[[ONE:.*]] = zel.constant 1 : index
// CHECK-DAG: %[[XY:.*]] = zel.bag_create (%[[X]] x %[[ONE]], %[[Y]] x %[[ONE]]) : !zel.bag<i32>
// CHECK-DAG: %[[UNION:.*]] = zel.bag_create (%[[Z]] x %[[ONE]], %[[X]] x %[[ONE]], %[[Y]] x %[[ONE]]) : !zel.bag<i32>
// CHECK-DAG: %[[DIFF:.*]] = zel.bag_create (%[[Z]] x %[[ONE]], %[[Y]] x %[[ONE]]) : !zel.bag<i32>
// CHECK-DAG: %[[THREE:.*]] = zel.constant 3 : index
// CHECK-DAG: %[[T22:.*]] = zel.constant #zel.tuple<2 : i32, 20 : i32>
// CHECK-DAG: %[[T12:.*]] = zel.constant #zel.tuple<1 : i32, 20 : i32>
// CHECK-DAG: %[[T21:.*]] = zel.constant #zel.tuple<2 : i32, 10 : i32>
// CHECK-DAG: %[[T11:.*]] = zel.constant #zel.tuple<1 : i32, 10 : i32>
// CHECK-DAG: %[[PROD:.*]] = zel.bag_create (%[[T22]] x %[[ONE]], %[[T12]] x %[[ONE]], %[[T21]] x %[[ONE]], %[[T11]] x %[[ONE]]) : !zel.bag<tuple<i32, i32>>
// CHECK-DAG: %[[NONE:.*]] = zel.constant #zel.set<tuple<i32, i32, i32>, []>
// CHECK-DAG: %[[UNIT:.*]] = zel.constant #zel.set<tuple<>, [#zel.tuple<> : tuple<>]>
// CHECK: "test.use"(%[[XY]], %[[UNION]], %[[DIFF]], %[[THREE]], %[[PROD]], %[[NONE]], %[[UNIT]])
zel.target @T : !zel.dict<> {}
zel.test @sets() {
  %x = zel.constant 1 : i32
  %y = zel.constant 2 : i32
  %z = zel.constant 3 : i32
  %xy = zel.set_create %x, %y, %x : !zel.set<i32>
  %yx = zel.set_create %y, %x : !zel.set<i32>
  %bag = zel.set_convert_to_bag %yx : !zel.set<i32>
  %zs = zel.set_create %z : !zel.set<i32>
  %u = zel.set_union %zs, %yx, %xy : !zel.set<i32>
  %ubag = zel.set_convert_to_bag %u : !zel.set<i32>
  %d = zel.set_difference %u, %xy : !zel.set<i32>
  %xs = zel.set_create %x : !zel.set<i32>
  %d2 = zel.set_difference %u, %xs : !zel.set<i32>
  %dbag = zel.set_convert_to_bag %d2 : !zel.set<i32>
  %size = zel.set_size %u : !zel.set<i32>
  %b1 = zel.constant 10 : i32
  %b2 = zel.constant 20 : i32
  %as = zel.set_create %x, %y : !zel.set<i32>
  %bs = zel.set_create %b1, %b2 : !zel.set<i32>
  %prod = zel.set_cartesian_product (%as, %bs) : !zel.set<i32>, !zel.set<i32>
  %pbag = zel.set_convert_to_bag %prod : !zel.set<tuple<i32, i32>>
  %empty = zel.set_difference %as, %as : !zel.set<i32>
  %none = zel.set_cartesian_product (%as, %empty, %bs) : !zel.set<i32>, !zel.set<i32>, !zel.set<i32>
  %unit = zel.set_cartesian_product ()
  "test.use"(%bag, %ubag, %dbag, %size, %pbag, %none, %unit) : (!zel.bag<i32>, !zel.bag<i32>, !zel.bag<i32>, index, !zel.bag<tuple<i32, i32>>, !zel.set<tuple<i32, i32, i32>>, !zel.set<tuple<>>) -> ()
}

// -----

// Arrays and tuples.

// CHECK-LABEL: zel.test @arrays_T
// CHECK-DAG: %[[A:.*]] = zel.constant 1 : i32
// CHECK-DAG: %[[B:.*]] = zel.constant 2 : i32
// CHECK-DAG: %[[C:.*]] = zel.constant 3 : i32
// CHECK-DAG: %[[THREE:.*]] = zel.constant 3 : index
// CHECK-DAG: %[[ARR:.*]] = zel.array_create %[[A]], %[[C]], %[[C]] : !zel.array<i32>
// CHECK: "test.use"(%[[B]], %[[ARR]], %[[THREE]], %[[A]])
zel.target @T : !zel.dict<> {}
zel.test @arrays() {
  %c1 = zel.constant 1 : index
  %a = zel.constant 1 : i32
  %b = zel.constant 2 : i32
  %c = zel.constant 3 : i32
  %arr = zel.array_create %a, %b : !zel.array<i32>
  %e = zel.array_extract %arr[%c1] : !zel.array<i32>
  %inj = zel.array_inject %arr[%c1], %c : !zel.array<i32>
  %app = zel.array_append %inj, %c : !zel.array<i32>
  %size = zel.array_size %app : !zel.array<i32>
  %t = zel.tuple_create (%a, %c1) : i32, index
  %t0 = zel.tuple_extract %t[0] : tuple<i32, index>
  "test.use"(%e, %app, %size, %t0) : (i32, !zel.array<i32>, index, i32) -> ()
}

// -----

zel.target @T : !zel.dict<> {}
zel.test @extract() {
  %c3 = zel.constant 3 : index
  %a = zel.constant 1 : i32
  %arr = zel.array_create %a, %a, %a : !zel.array<i32>
  // expected-error @below {{invalid to access index 3 of an array with 3 elements}}
  %e = zel.array_extract %arr[%c3] : !zel.array<i32>
}

// -----

zel.target @T : !zel.dict<> {}
zel.test @inject() {
  %c5 = zel.constant 5 : index
  %a = zel.constant 1 : i32
  %arr = zel.array_create %a : !zel.array<i32>
  // expected-error @below {{invalid to access index 5 of an array with 1 elements}}
  %e = zel.array_inject %arr[%c5], %a : !zel.array<i32>
}


// -----

zel.target @T : !zel.dict<> {}
zel.test @empty_bag() {
  %bag = zel.bag_create () : !zel.bag<i32>
  // expected-error @below {{cannot select from an empty bag}}
  %x = zel.bag_select_random %bag : !zel.bag<i32>
}

// -----

zel.target @T : !zel.dict<> {}
zel.test @zero_bag() {
  %c0 = zel.constant 0 : index
  %a = zel.constant 1 : i32
  %bag = zel.bag_create (%a x %c0) : !zel.bag<i32>
  // expected-error @below {{cannot select from a bag whose elements all have multiplicity 0}}
  %x = zel.bag_select_random %bag : !zel.bag<i32>
}

// -----

zel.target @T : !zel.dict<> {}
zel.test @huge_bag() {
  %big = zel.constant 4294967295 : index
  %c1 = zel.constant 1 : index
  %a = zel.constant 1 : i32
  %b = zel.constant 2 : i32
  %bag = zel.bag_create (%a x %big, %b x %c1) : !zel.bag<i32>
  // expected-error @below {{cannot select from a bag whose total multiplicity is 2^32 or more}}
  %x = zel.bag_select_random %bag : !zel.bag<i32>
}

// -----

zel.target @T : !zel.dict<> {}
zel.test @empty_set() {
  %set = zel.set_create : !zel.set<i32>
  // expected-error @below {{cannot select from an empty set}}
  %x = zel.set_select_random %set : !zel.set<i32>
}

// -----

zel.target @T : !zel.dict<> {}
zel.test @empty_range() {
  %c4 = zel.constant 4 : index
  %c3 = zel.constant 3 : index
  // expected-error @below {{cannot select a number from an empty range}}
  %x = zel.random_number_in_range [%c4, %c3]
}

// -----

zel.target @T : !zel.dict<> {}
zel.test @wide_range() {
  %c0 = zel.constant 0 : index
  %big = zel.constant 4294967296 : index
  // expected-error @below {{cannot select a number from a range with a bound of 2^32 or more}}
  %x = zel.random_number_in_range [%c0, %big]
}

// -----

// A seeded scope draws the same numbers wherever it stands; an unseeded one
// takes exactly one draw from the outer generator, however many it makes
// inside, and the outer draws after it are unaffected by what it does: the
// draw after it is the second draw of the outer generator (4282876139, masked
// with 1023: 235).

// CHECK-LABEL: zel.test @scopes_T
// CHECK: %[[OUT1:.*]] = zel.constant 235 : index
// CHECK: "test.use"(%[[IN1:.*]], %[[OUT1]], %[[IN2:.*]])
// CHECK-LABEL: zel.test @scopes2_T
// CHECK: "test.use"(%[[IN1]], %[[OUT1]], %[[IN2]])
zel.target @T : !zel.dict<> {}
zel.test @scopes() {
  %c0 = zel.constant 0 : index
  %c1000 = zel.constant 1000 : index
  %s1 = zel.random_scope seed 5 -> index {
    %n = zel.random_number_in_range [%c0, %c1000]
    zel.yield %n : index
  }
  zel.random_scope {
    %m = zel.random_number_in_range [%c0, %c1000]
    %k = zel.random_number_in_range [%c0, %c1000]
  }
  %after = zel.random_number_in_range [%c0, %c1000]
  %s2 = zel.random_scope seed 7 -> index {
    %n = zel.random_number_in_range [%c0, %c1000]
    zel.yield %n : index
  }
  "test.use"(%s1, %after, %s2) : (index, index, index) -> ()
}
zel.test @scopes2() {
  %c0 = zel.constant 0 : index
  %c1000 = zel.constant 1000 : index
  %s2 = zel.random_scope seed 7 -> index {
    %n = zel.random_number_in_range [%c0, %c1000]
    zel.yield %n : index
  }
  zel.random_scope {}
  %after = zel.random_number_in_range [%c0, %c1000]
  %s1 = zel.random_scope seed 5 -> index {
    %n = zel.random_number_in_range [%c0, %c1000]
    zel.yield %n : index
  }
  "test.use"(%s1, %after, %s2) : (index, index, index) -> ()
}
