// RUN: zel-opt %s --zel-inline-sequences | FileCheck %s
// RUN: not zel-opt %s --zel-inline-sequences=fail-on-remaining=true 2>&1 | FileCheck %s --check-prefix=FLAG

// Recursion in a region that the walk enters only with fail-on-remaining:
// without the flag the region is copied and left alone; with it the walk
// would expand the sequence inside itself without end.

// CHECK-LABEL: zel.test @t()
// CHECK-NEXT:    arith.constant true
// CHECK-NEXT:    scf.if
// CHECK-NEXT:      zel.get_sequence @deep
// CHECK-NEXT:      zel.randomize_sequence
// CHECK-NEXT:      zel.embed_sequence
// CHECK-NEXT:    }
// CHECK-NEXT:  }

// FLAG: error: 'zel.embed_sequence' op sequence 'deep' cannot be inlined: it is embedded within its own expansion

zel.sequence @deep() {
  %c = arith.constant true
  scf.if %c {
    %0 = zel.get_sequence @deep : !zel.sequence
    %1 = zel.randomize_sequence %0
    zel.embed_sequence %1
  }
}
zel.test @t() {
  %0 = zel.get_sequence @deep : !zel.sequence
  %1 = zel.randomize_sequence %0
  zel.embed_sequence %1
}
