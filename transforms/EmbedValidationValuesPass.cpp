//===- EmbedValidationValuesPass.cpp -------------------------------------------------------------===//
//
// Placeholder: the pass is declared and registered; its body comes next.
//
//===----------------------------------------------------------------------===//

#include "zel/Transforms/Passes.h"

namespace vaskor {
namespace zel {
#define GEN_PASS_DEF_EMBEDVALIDATIONVALUESPASS
#include "zel/Transforms/Passes.h.inc"
} // namespace zel
} // namespace vaskor

using namespace mlir;
using namespace vaskor;
using namespace vaskor::zel;

namespace {
struct EmbedValidationValuesPass : public zel::impl::EmbedValidationValuesPassBase<EmbedValidationValuesPass> {
  using Base::Base;
  void runOnOperation() override {}
};
} // namespace
