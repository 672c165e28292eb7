// RUN: zel-opt %s --split-input-file --allow-unregistered-dialect --zel-elaborate=seed=1 | FileCheck %s
// RUN: zel-opt %s --split-input-file --allow-unregistered-dialect --zel-elaborate=seed=4294967295 | FileCheck %s --check-prefix=MAXSEED

// A random scope's generator is mt19937 seeded with the scope's seed: seed 5
// draws 953453411 first (867 for [0, 1000]). Without a seed the scope is
// seeded with one draw of the outer generator (1791095845 under seed 1,
// whose generator draws 1028862084 first: 132); the outer generator then
// continues with its second draw (4282876139: 235). The largest 32-bit seed
// is taken as it is (4294967295 draws 419326371 first: 419).

// CHECK-LABEL: zel.test @scopes_T
// CHECK-NEXT:    %[[A:.*]] = zel.constant 867 : index
// CHECK-NEXT:    %[[B:.*]] = zel.constant 132 : index
// CHECK-NEXT:    %[[C:.*]] = zel.constant 235 : index
// CHECK-NEXT:    %[[D:.*]] = zel.constant 419 : index
// CHECK-NEXT:    "test.use"(%[[A]], %[[B]], %[[C]], %[[D]])

// With the pass seed 4294967295 only the draws of the outer generator
// change: its first draw (419326371) seeds the unseeded scope, whose
// generator draws 3109439542 first (54), and the outer generator continues
// with 479346978 (290).

// MAXSEED-LABEL: zel.test @scopes_T
// MAXSEED-NEXT:    %[[A:.*]] = zel.constant 867 : index
// MAXSEED-NEXT:    %[[B:.*]] = zel.constant 54 : index
// MAXSEED-NEXT:    %[[C:.*]] = zel.constant 290 : index
// MAXSEED-NEXT:    %[[D:.*]] = zel.constant 419 : index
// MAXSEED-NEXT:    "test.use"(%[[A]], %[[B]], %[[C]], %[[D]])

zel.target @T : !zel.dict<> {}
zel.test @scopes() {
  %c0 = zel.constant 0 : index
  %c1000 = zel.constant 1000 : index
  %a = zel.random_scope seed 5 -> index {
    %n = zel.random_number_in_range [%c0, %c1000]
    zel.yield %n : index
  }
  %b = zel.random_scope -> index {
    %n = zel.random_number_in_range [%c0, %c1000]
    zel.yield %n : index
  }
  %c = zel.random_number_in_range [%c0, %c1000]
  %d = zel.random_scope seed 4294967295 -> index {
    %n = zel.random_number_in_range [%c0, %c1000]
    zel.yield %n : index
  }
  "test.use"(%a, %b, %c, %d) : (index, index, index, index) -> ()
}

// -----

// The mask covers the whole 32 bits for [0, 2^31]: after one draw taken by
// the full range, the draws 4282876139, 3093770124 and 4005303368 lie above
// 2^31 and are rejected, and 491263 is returned unchanged.

// CHECK-LABEL: zel.test @wide_T
// CHECK-NEXT:    %[[F:.*]] = zel.constant 1791095845 : index
// CHECK-NEXT:    %[[W:.*]] = zel.constant 491263 : index
// CHECK-NEXT:    "test.use"(%[[F]], %[[W]])

zel.target @T : !zel.dict<> {}
zel.test @wide() {
  %c0 = zel.constant 0 : index
  %max = zel.constant 4294967295 : index
  %half = zel.constant 2147483648 : index
  %first = zel.random_number_in_range [%c0, %max]
  %wide = zel.random_number_in_range [%c0, %half]
  "test.use"(%first, %wide) : (index, index) -> ()
}
