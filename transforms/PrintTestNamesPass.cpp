//===- PrintTestNamesPass.cpp -------------------------------------------------------------===//
//
// Placeholder: the pass is declared and registered; its body comes next.
//
//===----------------------------------------------------------------------===//

#include "zel/Transforms/Passes.h"

namespace vaskor {
namespace zel {
#define GEN_PASS_DEF_PRINTTESTNAMESPASS
#include "zel/Transforms/Passes.h.inc"
} // namespace zel
} // namespace vaskor

using namespace mlir;
using namespace vaskor;
using namespace vaskor::zel;

namespace {
struct PrintTestNamesPass : public zel::impl::PrintTestNamesPassBase<PrintTestNamesPass> {
  using Base::Base;
  void runOnOperation() override {}
};
} // namespace
