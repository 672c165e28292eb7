#include "zel/Transforms/Passes.h"

namespace vaskor {
namespace zel {
#define GEN_PASS_DEF_EMITZELISAASSEMBLYPASS
#include "zel/Transforms/Passes.h.inc"
} // namespace zel
} // namespace vaskor

using namespace mlir;
using namespace vaskor;
using namespace vaskor::zel;

namespace {
struct EmitZelISAAssemblyPass : public zel::impl::EmitZelISAAssemblyPassBase<EmitZelISAAssemblyPass> {
  using Base::Base;
  void runOnOperation() override {}
};
} // namespace
