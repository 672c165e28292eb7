// RUN: zel-opt %s --split-input-file --allow-unregistered-dialect --zel-elaborate --verify-diagnostics | FileCheck %s

// The index and boolean operations the elaborator evaluates itself. All
// arithmetic is unsigned and wraps modulo 2^64; shifting by 64 or more
// gives 0.

// CHECK-LABEL: zel.test @arith_T
// CHECK-NEXT: %[[C0:.*]] = zel.constant 0 : index
// CHECK-NEXT: %[[C4:.*]] = zel.constant 4 : index
// CHECK-NEXT: %[[C3:.*]] = zel.constant 3 : index
// CHECK-NEXT: %[[C1:.*]] = zel.constant 1 : index
// CHECK-NEXT: %[[C10:.*]] = zel.constant 10 : index
// CHECK-NEXT: %[[MAX:.*]] = zel.constant -1 : index
// CHECK-NEXT: %[[C11:.*]] = zel.constant 11 : index
// CHECK-NEXT: %[[C7:.*]] = zel.constant 7 : index
// CHECK-NEXT: "test.index"(%[[C0]], %[[C4]], %[[C3]], %[[C1]], %[[C10]], %[[MAX]], %[[C11]], %[[C7]], %[[C7]])
// CHECK-NEXT: %[[C2:.*]] = zel.constant 2 : index
// CHECK-NEXT: %[[C5:.*]] = zel.constant 5 : index
// CHECK-NEXT: %[[C896:.*]] = zel.constant 896 : index
// CHECK-NEXT: "test.bits"(%[[C2]], %[[C7]], %[[C5]], %[[C896]], %[[C1]], %[[C0]], %[[C0]], %[[C7]], %[[C2]])
// CHECK-NEXT: %[[TRUE:.*]] = zel.constant true
// CHECK-NEXT: %[[FALSE:.*]] = zel.constant false
// CHECK-NEXT: "test.cmp"(%[[TRUE]], %[[FALSE]], %[[TRUE]], %[[TRUE]], %[[FALSE]], %[[TRUE]])
// CHECK-NEXT: "test.bool"(%[[TRUE]], %[[FALSE]], %[[TRUE]], %[[C5]])
zel.target @T : !zel.dict<> {}
zel.test @arith() {
  %c0 = arith.constant 0 : index
  %c1 = index.constant 1
  %c2 = zel.constant 2 : index
  %c5 = arith.constant 5 : index
  %c7 = arith.constant 7 : index
  %big = index.constant 64
  %ceil0 = index.ceildivu %c0, %c5
  %ceil7 = index.ceildivu %c7, %c2
  %add = arith.addi %c1, %c2 : index
  %rem = index.remu %c7, %c2
  %mul = index.mul %c5, %c2
  %sub = index.sub %c0, %c1
  %addw = index.add %sub, %c5
  %max = index.maxu %c7, %c5
  %min = index.minu %c7, %c5
  %addw2 = index.add %addw, %c7
  %div = index.divu %c7, %c1
  "test.index"(%ceil0, %ceil7, %add, %rem, %mul, %sub, %addw2, %max, %div) : (index, index, index, index, index, index, index, index, index) -> ()
  %and = index.and %c7, %c2
  %or = index.or %c5, %c2
  %xor = index.xor %c7, %c2
  %shl = index.shl %c7, %c7
  %shr = index.shru %c7, %c2
  %shl64 = index.shl %c7, %big
  %shr64 = index.shru %c7, %big
  %ceil = index.ceildivu %c7, %c1
  %cdiv = index.divu %c5, %c2
  "test.bits"(%and, %or, %xor, %shl, %shr, %shl64, %shr64, %ceil, %cdiv) : (index, index, index, index, index, index, index, index, index) -> ()
  %ult = index.cmp ult(%c5, %c7)
  %ugt = index.cmp ugt(%c5, %c7)
  %ule = index.cmp ule(%c5, %c5)
  %uge = index.cmp uge(%c7, %c5)
  %eq = index.cmp eq(%c5, %c7)
  %ne = index.cmp ne(%c5, %c7)
  "test.cmp"(%ult, %ugt, %ule, %uge, %eq, %ne) : (i1, i1, i1, i1, i1, i1) -> ()
  %bxor = arith.xori %ult, %ugt : i1
  %band = arith.andi %ult, %ugt : i1
  %bor = arith.ori %ugt, %ult : i1
  %sel = arith.select %ugt, %c7, %c5 : index
  "test.bool"(%bxor, %band, %bor, %sel) : (i1, i1, i1, index) -> ()
}

// -----

// Operations the elaborator does not evaluate itself are folded: an i32
// addition becomes an i32 constant.

// CHECK-LABEL: zel.test @fold_T
// CHECK-NEXT: %[[C:.*]] = zel.constant 7 : i32
// CHECK-NEXT: "test.use"(%[[C]])
zel.target @T : !zel.dict<> {}
zel.test @fold() {
  %a = arith.constant 3 : i32
  %b = arith.constant 4 : i32
  %c = arith.addi %a, %b : i32
  "test.use"(%c) : (i32) -> ()
}

// -----

zel.target @T : !zel.dict<> {}
zel.test @div() {
  %c0 = arith.constant 0 : index
  %c5 = arith.constant 5 : index
  // expected-error @below {{'index.divu' op attempted division by zero}}
  %d = index.divu %c5, %c0
}

// -----

zel.target @T : !zel.dict<> {}
zel.test @rem() {
  %c0 = arith.constant 0 : index
  %c5 = arith.constant 5 : index
  // expected-error @below {{'index.remu' op attempted division by zero}}
  %d = index.remu %c5, %c0
}

// -----

zel.target @T : !zel.dict<> {}
zel.test @ceildiv() {
  %c0 = arith.constant 0 : index
  // expected-error @below {{'index.ceildivu' op attempted division by zero}}
  %d = index.ceildivu %c0, %c0
}

// -----

zel.target @T : !zel.dict<> {}
zel.test @signed() {
  %c3 = arith.constant 3 : index
  %c5 = arith.constant 5 : index
  // expected-error @below {{'index.cmp' op elaboration not supported}}
  %d = index.cmp slt(%c3, %c5)
}

// -----

// Loops are unrolled: every kept operation of the body is emitted once per
// iteration, in order; loop-carried values flow from one iteration to the
// next and out of the loop. An empty loop yields its init values.

// CHECK-LABEL: zel.test @loops_T
// CHECK-NEXT: %[[S0:.*]] = zel.constant "0" : !zel.string
// CHECK-NEXT: zel.comment %[[S0]]
// CHECK-NEXT: %[[S1:.*]] = zel.constant "1" : !zel.string
// CHECK-NEXT: zel.comment %[[S1]]
// CHECK-NEXT: %[[S2:.*]] = zel.constant "2" : !zel.string
// CHECK-NEXT: zel.comment %[[S2]]
// CHECK-NEXT: %[[SUM:.*]] = zel.constant 3 : index
// CHECK-NEXT: %[[INIT:.*]] = zel.constant 42 : index
// CHECK-NEXT: "test.use"(%[[SUM]], %[[INIT]])
// CHECK-NEXT: }
zel.target @T : !zel.dict<> {}
zel.test @loops() {
  %c0 = arith.constant 0 : index
  %c1 = arith.constant 1 : index
  %c3 = arith.constant 3 : index
  %c5 = arith.constant 5 : index
  %c42 = arith.constant 42 : index
  %sum = scf.for %i = %c0 to %c3 step %c1 iter_args(%acc = %c0) -> (index) {
    %s = zel.int_format %i
    zel.comment %s
    %next = index.add %acc, %c1
    scf.yield %next : index
  }
  %none = scf.for %i = %c5 to %c5 step %c1 iter_args(%acc = %c42) -> (index) {
    %s = zel.int_format %i
    zel.comment %s
    scf.yield %c0 : index
  }
  "test.use"(%sum, %none) : (index, index) -> ()
}

// -----

// A loop whose induction variable would wrap past 2^64 stops instead of
// starting over: the body runs once, for 2^64-2.

// CHECK-LABEL: zel.test @wrap_T
// CHECK-NEXT: %[[S:.*]] = zel.constant "18446744073709551614" : !zel.string
// CHECK-NEXT: zel.comment %[[S]]
// CHECK-NEXT: }
zel.target @T : !zel.dict<> {}
zel.test @wrap() {
  %lo = index.constant -2
  %hi = index.constant -1
  %step = index.constant 4
  scf.for %i = %lo to %hi step %step {
    %s = zel.int_format %i
    zel.comment %s
  }
}

// -----

zel.target @T : !zel.dict<> {}
zel.test @step0() {
  %c0 = arith.constant 0 : index
  %c3 = arith.constant 3 : index
  // expected-error @below {{'scf.for' op cannot elaborate a loop with step 0: it would never terminate}}
  scf.for %i = %c0 to %c3 step %c0 {
  }
}

// -----

// A loop with step 0 that does not run is fine.
// CHECK-LABEL: zel.test @step0_empty_T
// CHECK-NEXT: }
zel.target @T : !zel.dict<> {}
zel.test @step0_empty() {
  %c0 = arith.constant 0 : index
  scf.for %i = %c0 to %c0 step %c0 {
  }
}

// -----

zel.target @T : !zel.dict<> {}
zel.test @iterator() {
  %c0 = arith.constant 0 : i32
  %c3 = arith.constant 3 : i32
  %c1 = arith.constant 1 : i32
  // expected-error @below {{'scf.for' op can only elaborate index type iterator}}
  scf.for %i = %c0 to %c3 step %c1 : i32 {
  }
}

// -----

// scf.if takes the branch the condition selects; without an else region a
// false condition emits nothing.

// CHECK-LABEL: zel.test @if_T
// CHECK-NEXT: %[[S:.*]] = zel.constant "then" : !zel.string
// CHECK-NEXT: zel.comment %[[S]]
// CHECK-NEXT: %[[C:.*]] = zel.constant 2 : index
// CHECK-NEXT: "test.use"(%[[C]])
// CHECK-NEXT: }
zel.target @T : !zel.dict<> {}
zel.test @if() {
  %true = arith.constant true
  %false = arith.constant false
  %c1 = arith.constant 1 : index
  %c2 = arith.constant 2 : index
  scf.if %true {
    %s = zel.constant "then" : !zel.string
    zel.comment %s
  }
  scf.if %false {
    %s = zel.constant "never" : !zel.string
    zel.comment %s
  }
  %r = scf.if %false -> index {
    scf.yield %c1 : index
  } else {
    scf.yield %c2 : index
  }
  "test.use"(%r) : (index) -> ()
}
