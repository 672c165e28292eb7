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
    registered operation, together with folding, constant deduplication and
    the removal of trivially dead operations, to the regions of the
    operation it runs on, which may be any operation. Patterns of equal
    benefit are always tried in the same order (dialects by name), so the
    result does not depend on the order in which dialects were loaded. Not
    reaching a fixed point is not an error: the IR is valid after every step.

    A region made only of operations of the zel, riscv and emit dialects
    that have no canonicalization patterns (as test bodies are after
    register allocation) is canonicalized by a driver of its own: one walk
    that takes the constants in, one sweep that folds and removes dead
    operations, one that places the folded constants. It leaves the same
    IR, constant order and locations included, as MLIR's greedy pattern
    driver, which takes any other region; `force-greedy` sends every region
    through that driver (the tests compare the two).

    ```
    zel-opt in.mlir --pass-pipeline="builtin.module(emit.file(zel-simple-canonicalizer))"
    ```
  }];
  let options = [
    Option<"forceGreedy", "force-greedy", "bool", /*default=*/"false",
           "Canonicalize every region with MLIR's greedy pattern driver">,
  ];
}

#endif // ZEL_SUPPORT_PASSES_TD
