// RUN: not zel-opt %s --zel-simple-test-inliner -mlir-print-debuginfo --mlir-print-ir-after-failure 2>&1 | FileCheck %s

// A bad reference ends the run. What was done stays: the first file and the
// part of the second before the bad reference are inlined, and the inlined
// test has lost its unused arguments; the later reference, the untouched third
// file, the target and the tests remain. The segment takes the file's
// location, the frame comments the reference's, the copied body keeps its own.
// A test referenced from two files is copied into both.

// CHECK:      error: 'emit.ref' op invalid symbol reference: @missing
// CHECK:      IR Dump After SimpleTestInlinerPass Failed
// CHECK:      "zel.target"() <{sym_name = "tgt"
// CHECK:      "zel.test"() <{sym_name = "t0"
// CHECK-NEXT:   ^bb0:
// CHECK-NEXT: })
// CHECK:      "zel.test"() <{sym_name = "t1"

// CHECK:      "emit.file"() <{fileName = "a.s"}>
// CHECK-NEXT:   "zel.segment"() <{kind = 1 : i32}>
// CHECK-NEXT:     "zel.constant"() <{value = "Begin of test 't0'" : !zel.string}> {{.*}} loc(#[[REFA:loc[0-9]*]])
// CHECK-NEXT:     "zel.comment"({{.*}} loc(#[[REFA]])
// CHECK-NEXT:     "zel.constant"() <{value = "t0 body" : !zel.string}> {{.*}} loc(#[[BODY:loc[0-9]*]])
// CHECK-NEXT:     "zel.comment"({{.*}} loc(#[[BODY]])
// CHECK-NEXT:     "zel.constant"() <{value = "End of test 't0'" : !zel.string}> {{.*}} loc(#[[REFA]])
// CHECK-NEXT:     "zel.comment"({{.*}} loc(#[[REFA]])
// CHECK-NEXT:   }) : () -> () loc(#[[FILEA:loc[0-9]*]])
// CHECK-NEXT: }) : () -> () loc(#[[FILEA]])

// CHECK-NEXT: "emit.file"() <{fileName = "b.s"}>
// CHECK-NEXT:   "zel.segment"() <{kind = 1 : i32}>
// CHECK-NEXT:     "zel.constant"() <{value = "Begin of test 't0'" : !zel.string}>
// CHECK-NEXT:     "zel.comment"
// CHECK-NEXT:     "zel.constant"() <{value = "t0 body" : !zel.string}>
// CHECK-NEXT:     "zel.comment"
// CHECK-NEXT:     "zel.constant"() <{value = "End of test 't0'" : !zel.string}>
// CHECK-NEXT:     "zel.comment"
// CHECK-NEXT:     "emit.ref"() <{target = @missing}>
// CHECK-NEXT:     "emit.ref"() <{target = @t1}>
// CHECK-NEXT:   })
// CHECK-NEXT: })

// CHECK-NEXT: "emit.file"() <{fileName = "c.s"}>
// CHECK-NEXT:   "emit.ref"() <{target = @t1}>
// CHECK-NEXT: })

// CHECK-DAG:  #[[REFA]] = loc("ref-a")
// CHECK-DAG:  #[[BODY]] = loc("body")
// CHECK-DAG:  #[[FILEA]] = loc("file-a")

zel.target @tgt : !zel.dict<> {
}
zel.test @t0(%a: index, %b: index) {
  %0 = zel.constant "t0 body" : !zel.string loc("body")
  zel.comment %0 loc("body")
}
zel.test @t1() {
}
emit.file "a.s" {
  emit.ref @t0 loc("ref-a")
} loc("file-a")
emit.file "b.s" {
  emit.ref @t0
  emit.ref @missing
  emit.ref @t1
}
emit.file "c.s" {
  emit.ref @t1
}
