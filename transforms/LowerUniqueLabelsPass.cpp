//===- LowerUniqueLabelsPass.cpp - give unique labels their names ---------===//
//
// Replaces every label_unique_decl by a label constant whose name starts with
// the declared prefix and differs from every other label in the operation.
//
//===----------------------------------------------------------------------===//

#include "GatheredWalk.h"
#include "PropertiesOpBuilder.h"

#include "mlir/IR/Builders.h"

#include "zel/Dialect/Zel/ZelAttributes.h"
#include "zel/Dialect/Zel/ZelOps.h"
#include "zel/Dialect/Zel/ZelTypes.h"
#include "zel/Support/AppendDecimal.h"
#include "zel/Transforms/Passes.h"

#include "llvm/ADT/DenseSet.h"
#include "llvm/ADT/SmallString.h"
#include "llvm/ADT/StringMap.h"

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
  // Every existing label name and every prefix is taken first, so a unique
  // label never gets a name that is already in use, nor the bare prefix.
  // The names are gathered first and only put into a set when there is a
  // unique label to name.
  SmallVector<StringRef> takenNames;
  SmallVector<std::pair<LabelUniqueDeclOp, StringAttr>> decls;
  // Constants of label type, whose names are read only once there is a
  // unique label to name: a file without one (a validation test has a label
  // constant per validate op) never touches their attributes.
  SmallVector<ConstantOp> labelConstants;

  auto visit = [&](Operation *op) -> WalkResult {
    if (auto toLabel = dyn_cast<StringToLabelOp>(op)) {
      toLabel.emitOpError("string_to_label operations must be elaborated "
                          "before lowering unique labels");
      return WalkResult::interrupt();
    }
    if (auto constant = dyn_cast<ConstantOp>(op)) {
      // The value of a constant has the constant's type.
      if (isa<LabelType>(constant.getType()))
        labelConstants.push_back(constant);
      return WalkResult::advance();
    }
    if (auto decl = dyn_cast<LabelUniqueDeclOp>(op)) {
      StringAttr prefix = getLabelName(decl);
      if (!prefix)
        return WalkResult::interrupt();
      takenNames.push_back(prefix.getValue());
      decls.push_back({decl, prefix});
    }
    return WalkResult::advance();
  };
  if (gatheredWalk<StringToLabelOp, ConstantOp, LabelUniqueDeclOp>(
          getOperation(), visit)
          .wasInterrupted())
    return signalPassFailure();
  if (decls.empty())
    return;
  for (ConstantOp constant : labelConstants)
    if (auto label = dyn_cast<LabelAttr>(constant.getValue()))
      takenNames.push_back(label.getName());
  // The names point into attributes, which live as long as the context.
  // The set is not reserved for every name gathered: a loop gives thousands
  // of declarations the same prefix, and a set sized for all of them would
  // spread its few entries over a table far larger than the caches.
  DenseSet<StringRef> taken;
  taken.insert(takenNames.begin(), takenNames.end());

  // A label is named prefix_N with the next N of its prefix whose name is not
  // taken. Since every prefix is taken, the bare prefix is never handed out,
  // and two handed-out names never collide: the part after the last '_' is
  // the counter, so equal names have equal prefixes and counters. Only the
  // names taken up front need to be looked up.
  llvm::StringMap<uint64_t> counters;
  SmallString<64> name;
  OpBuilder builder(&getContext());
  PropertiesOpBuilder<ConstantOp> constants(&getContext());
  Type labelType = LabelType::get(&getContext());
  for (auto [decl, prefix] : decls) {
    uint64_t &counter = counters[prefix.getValue()];
    do {
      name = prefix.getValue();
      name += '_';
      appendDecimal(name, counter++);
    } while (taken.contains(name.str()));
    builder.setInsertionPoint(decl);
    ConstantOp::Properties props;
    props.value = LabelAttr::get(&getContext(), name);
    auto label =
        constants.create(builder, decl.getLoc(), labelType, {}, props);
    decl.getResult().replaceAllUsesWith(label.getResult());
    decl.erase();
    ++numLabelsLowered;
  }
}
