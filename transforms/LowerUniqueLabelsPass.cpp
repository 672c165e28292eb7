//===- LowerUniqueLabelsPass.cpp -------------------------------------------------------------===//
//
// Placeholder: the pass is declared and registered; its body comes next.
//
//===----------------------------------------------------------------------===//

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
struct LowerUniqueLabelsPass : public zel::impl::LowerUniqueLabelsPassBase<LowerUniqueLabelsPass> {
  using Base::Base;
  void runOnOperation() override {}
};
} // namespace
