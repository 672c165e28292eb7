//===- Passes.td - the passes of the support library ------*- tablegen -*-===//
//
// Passes that the support library offers to the pipelines; they are
// registered by the drivers that want them, apart from the zel passes.
//
//===----------------------------------------------------------------------===//

#ifndef ZEL_SUPPORT_PASSES_TD
#define ZEL_SUPPORT_PASSES_TD

include "mlir/Pass/PassBase.td"

def SimpleCanonicalizerPass : Pass<"zel-simple-canonicalizer"> {
  let summary = "Canonicalize with the registered patterns and folders";
  let description = [{
    Applies the canonicalization patterns of every loaded dialect and every
    registered operation, together with folding, to the regions of the
    operation it runs on, which may be any operation. Patterns of equal
    benefit are always tried in the same order (dialects by name), so the
    result does not depend on the order in which dialects were loaded. Not
    reaching a fixed point is not an error: the IR is valid after every step.

    ```
    zel-opt in.mlir --pass-pipeline="builtin.module(emit.file(zel-simple-canonicalizer))"
    ```
  }];
}

#endif // ZEL_SUPPORT_PASSES_TD
