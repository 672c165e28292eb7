//===- MaterializeConstraintsPass.cpp - Spell out implicit constraints ----===//
//
// Asks every operation that carries an implicit constraint to write it out as
// explicit IR, and replaces the operation by what it returns: itself (kept),
// another operation (which takes over the uses of its results) or nothing
// (erased).
//
//===----------------------------------------------------------------------===//

#include "zel/Dialect/Zel/ZelInterfaces.h"
#include "zel/Transforms/Passes.h"

#include "mlir/IR/Builders.h"
#include "llvm/ADT/SmallVector.h"

namespace vaskor {
namespace zel {
#define GEN_PASS_DEF_MATERIALIZECONSTRAINTSPASS
#include "zel/Transforms/Passes.h.inc"
} // namespace zel
} // namespace vaskor

using namespace mlir;
using namespace vaskor;
using namespace vaskor::zel;

namespace {
struct MaterializeConstraintsPass
    : public zel::impl::MaterializeConstraintsPassBase<
          MaterializeConstraintsPass> {
  using Base::Base;
  void runOnOperation() override;
};
} // namespace

void MaterializeConstraintsPass::runOnOperation() {
  // Collected first, nested operations before their parents, so that what a
  // materialization inserts or erases does not disturb the walk.
  SmallVector<ImplicitConstraintOpInterface> constrained;
  getOperation()->walk<WalkOrder::PostOrder>(
      [&](ImplicitConstraintOpInterface op) { constrained.push_back(op); });

  for (ImplicitConstraintOpInterface op : constrained) {
    if (op.isConstraintMaterialized())
      continue;
    OpBuilder builder(op->getContext());
    builder.setInsertionPointAfter(op);
    Operation *replacement = op.materializeConstraint(builder);
    if (replacement == op.getOperation())
      continue;

    // Erasing an operation whose results are still used, or redirecting its
    // uses to fewer results, would leave uses of erased values behind.
    if (!replacement) {
      if (!op->use_empty()) {
        op->emitOpError("materializing its constraint erases the operation, "
                        "but its results are still in use");
        return signalPassFailure();
      }
    } else if (op->getNumResults() != 0) {
      if (replacement->getNumResults() != op->getNumResults()) {
        op->emitOpError("materializing its constraint returns a replacement "
                        "with ")
            << replacement->getNumResults() << " results instead of "
            << op->getNumResults();
        return signalPassFailure();
      }
      op->replaceAllUsesWith(replacement->getResults());
    }
    op->erase();
  }
}
