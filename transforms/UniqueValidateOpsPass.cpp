//===- UniqueValidateOpsPass.cpp - give validate ops unique IDs -----------===//
//
// Every validate op needs an ID that is unique within the operation the pass
// runs on (an output file in the emission pipeline): values read back after a
// run are matched by it, and the intrinsic labels are named after it. IDs that
// are already set are kept and reserved; every other op gets a fresh name
// derived from "validation_id".
//
//===----------------------------------------------------------------------===//

#include "zel/Support/Namespace.h"
#include "zel/Transforms/Passes.h"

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
  Namespace names;
  SmallVector<ValidateOp> withoutId;

  // All existing IDs are reserved before any new one is handed out, so a new
  // ID never collides with one that appears later in walk order. Repeated
  // existing IDs are left for the consumers of the IDs to report.
  getOperation()->walk([&](ValidateOp op) {
    if (std::optional<StringRef> id = op.getId())
      names.add(*id);
    else
      withoutId.push_back(op);
  });

  for (ValidateOp op : withoutId)
    op.setId(names.newName("validation_id"));
}
