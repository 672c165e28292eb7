//===- UniqueValidateOpsPass.cpp - give validate ops unique IDs -----------===//
//
// Every validate op needs an ID that is unique within the operation the pass
// runs on (an output file in the emission pipeline): values read back after a
// run are matched by it, and the intrinsic labels are named after it. IDs that
// are already set are kept and reserved; every other op gets a fresh name
// derived from "validation_id".
//
//===----------------------------------------------------------------------===//

#include "GatheredWalk.h"

#include "zel/Support/AppendDecimal.h"
#include "zel/Transforms/Passes.h"

#include "llvm/ADT/DenseSet.h"
#include "llvm/ADT/SmallString.h"

namespace vaskor {
namespace zel {
#define GEN_PASS_DEF_UNIQUEVALIDATEOPSPASS
#include "zel/Transforms/Passes.h.inc"
} // namespace zel
} // namespace vaskor

using namespace mlir;
using namespace vaskor;
using namespace vaskor::zel;

namespace {
struct UniqueValidateOpsPass
    : public zel::impl::UniqueValidateOpsPassBase<UniqueValidateOpsPass> {
  using Base::Base;
  void runOnOperation() override;
};
} // namespace

void UniqueValidateOpsPass::runOnOperation() {
  // The IDs already set; they point into attributes, which live as long as
  // the context. New IDs are "validation_id", then validation_id_0,
  // validation_id_1, ... skipping every taken one. Two new IDs never collide
  // with each other (the counter only grows), so only the existing IDs need
  // to be looked up, and with none of them nothing is. They are put into a
  // set only when there is an op to name: a second run over ops that all
  // have IDs (the emission of a module whose IDs were given earlier) builds
  // no set.
  SmallVector<StringRef> takenIds;
  SmallVector<ValidateOp> withoutId;

  // All existing IDs are reserved before any new one is handed out, so a new
  // ID never collides with one that appears later in walk order. Repeated
  // existing IDs are left for the consumers of the IDs to report.
  gatheredWalk<ValidateOp>(getOperation(), [&](Operation *nested) {
    auto op = cast<ValidateOp>(nested);
    if (std::optional<StringRef> id = op.getId())
      takenIds.push_back(*id);
    else
      withoutId.push_back(op);
    return WalkResult::advance();
  });
  if (withoutId.empty())
    return;
  DenseSet<StringRef> taken;
  taken.reserve(takenIds.size());
  taken.insert(takenIds.begin(), takenIds.end());

  constexpr StringLiteral base = "validation_id";
  MLIRContext *context = &getContext();
  bool baseTaken = taken.contains(base);
  // "validation_id_" followed by the decimal counter.
  SmallString<32> name(base);
  name += '_';
  const size_t prefixSize = name.size();
  uint64_t counter = 0;
  auto nextName = [&] {
    name.resize(prefixSize);
    appendDecimal(name, counter++);
  };
  for (ValidateOp op : withoutId) {
    if (!baseTaken) {
      baseTaken = true;
      op.setIdAttr(StringAttr::get(context, base));
      continue;
    }
    do
      nextName();
    while (!taken.empty() && taken.contains(name.str()));
    op.setIdAttr(StringAttr::get(context, name.str()));
  }
}
