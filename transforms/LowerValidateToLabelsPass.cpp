//===- LowerValidateToLabelsPass.cpp - validate ops to intrinsic labels ---===//
//
// Emits the form of a test that marks each validated register: every validate
// op becomes a global label whose name encodes the register and the op's ID,
// placed where the op stood, and the op's results are replaced by its default
// values. Running the program and reading each register where its label is
// reached gives the values that the embedding pass puts back later.
//
//===----------------------------------------------------------------------===//

#include "GatheredWalk.h"
#include "PropertiesOpBuilder.h"

#include "zel/Support/UnusedOpPruner.h"
#include "zel/Transforms/Passes.h"

#include "zel/Dialect/Zel/ZelAttributes.h"
#include "zel/Dialect/Zel/ZelInterfaces.h"
#include "zel/Dialect/Zel/ZelTypes.h"

#include "mlir/IR/Builders.h"

namespace vaskor {
namespace zel {
#define GEN_PASS_DEF_LOWERVALIDATETOLABELSPASS
#include "zel/Transforms/Passes.h.inc"
} // namespace zel
} // namespace vaskor

using namespace mlir;
using namespace vaskor;
using namespace vaskor::zel;

namespace {
struct LowerValidateToLabelsPass
    : public zel::impl::LowerValidateToLabelsPassBase<
          LowerValidateToLabelsPass> {
  using Base::Base;
  void runOnOperation() override;
};
} // namespace

namespace {
/// What every lowered validate op needs, made once per run: the label type,
/// the visibility and the two operation kinds created per op.
struct LabelCreator {
  explicit LabelCreator(MLIRContext *context)
      : builder(context), labelType(LabelType::get(context)),
        global(LabelVisibilityAttr::get(context, LabelVisibility::global)),
        constants(context), labels(context) {}

  OpBuilder builder;
  Type labelType;
  LabelVisibilityAttr global;
  PropertiesOpBuilder<ConstantOp> constants;
  PropertiesOpBuilder<LabelOp> labels;
};
} // namespace

/// Replaces the validate op by its intrinsic label and its results by its
/// default values; the op itself is erased through `pruner`.
static LogicalResult lowerValidateOp(ValidateOp op, LabelCreator &creator,
                                     UnusedOpPruner &pruner) {
  auto refConstant = op.getRef().getDefiningOp<ConstantOp>();
  if (!refConstant)
    return op->emitError("could not determine register defining operation");
  auto reg = dyn_cast<RegisterAttrInterface>(refConstant.getValue());
  if (!reg)
    return op->emitError("could not determine register");
  std::optional<StringRef> id = op.getId();
  if (!id)
    return op->emitError("expected ID to be set");

  auto refType = cast<ValidationTypeInterface>(op.getRef().getType());
  std::string name = refType.getIntrinsicLabel(reg, *id);

  OpBuilder &builder = creator.builder;
  builder.setInsertionPoint(op);
  Location loc = op.getLoc();
  ConstantOp::Properties constantProps;
  constantProps.value = LabelAttr::get(op.getContext(), name);
  Value label = creator.constants
                    .create(builder, loc, creator.labelType, {}, constantProps)
                    .getResult();
  LabelOp::Properties labelProps;
  labelProps.visibility = creator.global;
  creator.labels.create(builder, loc, {}, label, labelProps);

  op.getValue().replaceAllUsesWith(op.getDefaultValue());
  for (auto [result, replacement] :
       llvm::zip(op.getValues(), op.getDefaultUsedValues()))
    result.replaceAllUsesWith(replacement);
  pruner.eraseNow(op);
  return success();
}

void LowerValidateToLabelsPass::runOnOperation() {
  UnusedOpPruner pruner;
  LabelCreator creator(&getContext());
  // Most files hold no validate op: the gathered walk tells so at the cost
  // of following the blocks from both ends. A file that holds some is
  // lowered in one forward walk, which changes each op while it is still in
  // the cache.
  if (!gatheredWalk<ValidateOp>(getOperation(), [](Operation *) {
         return WalkResult::interrupt();
       }).wasInterrupted())
    return;
  WalkResult result = getOperation()->walk([&](ValidateOp op) {
    return failed(lowerValidateOp(op, creator, pruner))
               ? WalkResult::interrupt()
               : WalkResult::advance();
  });
  if (result.wasInterrupted())
    return signalPassFailure();
  // Register constants and other side-effect-free producers that only fed
  // validate ops are dead now.
  pruner.eraseNow();
}
