// RUN: zel-opt %s --zel-simple-test-inliner --split-input-file | FileCheck %s

// Each reference becomes the test's body framed by a begin and an end comment;
// two references give two copies in reference order. Other operations of the
// file move into the segment and keep their place relative to the references.
// A file without references gets an empty segment. Targets and tests are
// removed, sequences stay. Unused test arguments are dropped.

// CHECK-LABEL: module {
// CHECK-NEXT:    zel.sequence @s()
// CHECK-NEXT:    }
// CHECK-NEXT:    emit.file "a.s" {
// CHECK-NEXT:      zel.segment text {
// CHECK-NEXT:        %[[PRE:.+]] = zel.constant "before" : !zel.string
// CHECK-NEXT:        zel.comment %[[PRE]]
// CHECK-NEXT:        %[[B0:.+]] = zel.constant "Begin of test 't0'" : !zel.string
// CHECK-NEXT:        zel.comment %[[B0]]
// CHECK-NEXT:        %[[X0:.+]] = zel.constant "t0 body" : !zel.string
// CHECK-NEXT:        zel.comment %[[X0]]
// CHECK-NEXT:        %[[E0:.+]] = zel.constant "End of test 't0'" : !zel.string
// CHECK-NEXT:        zel.comment %[[E0]]
// CHECK-NEXT:        %[[MID:.+]] = zel.constant "between" : !zel.string
// CHECK-NEXT:        zel.comment %[[MID]]
// CHECK-NEXT:        %[[B1:.+]] = zel.constant "Begin of test 't1'" : !zel.string
// CHECK-NEXT:        zel.comment %[[B1]]
// CHECK-NEXT:        %[[E1:.+]] = zel.constant "End of test 't1'" : !zel.string
// CHECK-NEXT:        zel.comment %[[E1]]
// CHECK-NEXT:        %[[B2:.+]] = zel.constant "Begin of test 't0'" : !zel.string
// CHECK-NEXT:        zel.comment %[[B2]]
// CHECK-NEXT:        %[[X2:.+]] = zel.constant "t0 body" : !zel.string
// CHECK-NEXT:        zel.comment %[[X2]]
// CHECK-NEXT:        %[[E2:.+]] = zel.constant "End of test 't0'" : !zel.string
// CHECK-NEXT:        zel.comment %[[E2]]
// CHECK-NEXT:      }
// CHECK-NEXT:    }
// CHECK-NEXT:    emit.file "b.s" {
// CHECK-NEXT:      zel.segment text {
// CHECK-NEXT:      }
// CHECK-NEXT:    }
// CHECK-NEXT:  }

zel.target @tgt : !zel.dict<n: index> {
  %0 = zel.constant 0 : index
  zel.yield %0 : index
}
zel.test @t0(%n: index) {
  %0 = zel.constant "t0 body" : !zel.string
  zel.comment %0
}
zel.sequence @s() {
}
zel.test @t1() {
}
emit.file "a.s" {
  %0 = zel.constant "before" : !zel.string
  zel.comment %0
  emit.ref @t0
  %1 = zel.constant "between" : !zel.string
  zel.comment %1
  emit.ref @t1
  emit.ref @t0
}
emit.file "b.s" {
}

// -----

// A body larger than what surrounds its last reference, followed by another
// reference in the same file: the frame, the operations around the reference
// and the later reference all keep their places.

// CHECK-LABEL: module {
// CHECK-NEXT:    emit.file "c.s" {
// CHECK-NEXT:      zel.segment text {
// CHECK-NEXT:        %[[PRE:.+]] = zel.constant "before" : !zel.string
// CHECK-NEXT:        zel.comment %[[PRE]]
// CHECK-NEXT:        %[[B0:.+]] = zel.constant "Begin of test 'big'" : !zel.string
// CHECK-NEXT:        zel.comment %[[B0]]
// CHECK-NEXT:        %[[X:.+]] = zel.constant "big body" : !zel.string
// CHECK-COUNT-12:    zel.comment %[[X]]
// CHECK-NEXT:        %[[E0:.+]] = zel.constant "End of test 'big'" : !zel.string
// CHECK-NEXT:        zel.comment %[[E0]]
// CHECK-NEXT:        %[[MID:.+]] = zel.constant "between" : !zel.string
// CHECK-NEXT:        zel.comment %[[MID]]
// CHECK-NEXT:        %[[B1:.+]] = zel.constant "Begin of test 'small'" : !zel.string
// CHECK-NEXT:        zel.comment %[[B1]]
// CHECK-NEXT:        %[[Y:.+]] = zel.constant "small body" : !zel.string
// CHECK-NEXT:        zel.comment %[[Y]]
// CHECK-NEXT:        %[[E1:.+]] = zel.constant "End of test 'small'" : !zel.string
// CHECK-NEXT:        zel.comment %[[E1]]
// CHECK-NEXT:        %[[POST:.+]] = zel.constant "after" : !zel.string
// CHECK-NEXT:        zel.comment %[[POST]]
// CHECK-NEXT:      }
// CHECK-NEXT:    }
// CHECK-NEXT:  }

zel.test @big(%unused: index) {
  %0 = zel.constant "big body" : !zel.string
  zel.comment %0
  zel.comment %0
  zel.comment %0
  zel.comment %0
  zel.comment %0
  zel.comment %0
  zel.comment %0
  zel.comment %0
  zel.comment %0
  zel.comment %0
  zel.comment %0
  zel.comment %0
}
zel.test @small() {
  %0 = zel.constant "small body" : !zel.string
  zel.comment %0
}
emit.file "c.s" {
  %0 = zel.constant "before" : !zel.string
  zel.comment %0
  emit.ref @big
  %1 = zel.constant "between" : !zel.string
  zel.comment %1
  emit.ref @small
  %2 = zel.constant "after" : !zel.string
  zel.comment %2
}
