//===- LowerUniqueLabelsPass.cpp - give unique labels their names ---------===//
//
// Replaces every label_unique_decl by a label constant whose name starts with
// the declared prefix and differs from every other label in the operation.
//
//===----------------------------------------------------------------------===//

#include "mlir/IR/Builders.h"

#include "zel/Dialect/Zel/ZelAttributes.h"
#include "zel/Dialect/Zel/ZelOps.h"
#include "zel/Support/Namespace.h"
#include "zel/Transforms/Passes.h"

namespace vaskor {
namespace zel {
#define GEN_PASS_DEF_LOWERUNIQUELABELSPASS
#include "zel/Transforms/Passes.h.inc"
} // namespace zel
} // namespace vaskor

using namespace mlir;
using namespace vaskor;
using namespace vaskor::zel;

namespace {
struct LowerUniqueLabelsPass
    : public zel::impl::LowerUniqueLabelsPassBase<LowerUniqueLabelsPass> {
  using Base::Base;
  void runOnOperation() override;
};
} // namespace

/// The name prefix of `op`, or null after reporting that the prefix is not a
/// constant string.
static StringAttr getLabelName(LabelUniqueDeclOp op) {
  auto constant = op.getNamePrefix().getDefiningOp<ConstantOp>();
  StringAttr prefix =
      constant ? dyn_cast<StringAttr>(constant.getValue()) : StringAttr();
  if (!prefix)
    op.emitOpError("label_unique_decl name prefix must be a constant string");
  return prefix;
}

void LowerUniqueLabelsPass::runOnOperation() {
  Namespace names;

  // Every existing label name and every prefix is taken first, so a unique
  // label never gets a name that is already in use, nor the bare prefix.
  WalkResult result = getOperation()->walk([&](Operation *op) -> WalkResult {
    if (auto toLabel = dyn_cast<StringToLabelOp>(op)) {
      toLabel.emitOpError("string_to_label operations must be elaborated "
                          "before lowering unique labels");
      return WalkResult::interrupt();
    }
    if (auto constant = dyn_cast<ConstantOp>(op)) {
      if (auto label = dyn_cast<LabelAttr>(constant.getValue()))
        names.add(label.getName());
      return WalkResult::advance();
    }
    if (auto decl = dyn_cast<LabelUniqueDeclOp>(op)) {
      StringAttr prefix = getLabelName(decl);
      if (!prefix)
        return WalkResult::interrupt();
      names.add(prefix.getValue());
    }
    return WalkResult::advance();
  });
  if (result.wasInterrupted())
    return signalPassFailure();

  getOperation()->walk([&](LabelUniqueDeclOp decl) {
    StringRef name = names.newName(getLabelName(decl).getValue());
    OpBuilder builder(decl);
    auto label = ConstantOp::create(builder, decl.getLoc(),
                                    LabelAttr::get(&getContext(), name));
    decl.getResult().replaceAllUsesWith(label.getResult());
    decl.erase();
    ++numLabelsLowered;
  });
}
