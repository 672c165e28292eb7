#include "zel/Transforms/Passes.h"

namespace vaskor {
namespace zel {
#define GEN_PASS_DEF_SIMPLETESTINLINERPASS
#include "zel/Transforms/Passes.h.inc"
} // namespace zel
} // namespace vaskor

using namespace mlir;
using namespace vaskor;
using namespace vaskor::zel;

namespace {
struct SimpleTestInlinerPass : public zel::impl::SimpleTestInlinerPassBase<SimpleTestInlinerPass> {
  using Base::Base;
  void runOnOperation() override {}
};
} // namespace
