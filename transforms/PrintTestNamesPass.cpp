//===- PrintTestNamesPass.cpp - list the tests of a module ----------------===//
//
// Writes one line per test at the top level of the module: its symbol name,
// a comma and the name of the template it was specialized from. Names are
// written as they are, without quoting. The IR is not changed.
//
//===----------------------------------------------------------------------===//

#include "mlir/IR/BuiltinOps.h"
#include "mlir/IR/Diagnostics.h"

#include "zel/Dialect/Zel/ZelOps.h"
#include "zel/Support/Support.h"
#include "zel/Transforms/Passes.h"

#include "llvm/Support/ToolOutputFile.h"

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
struct PrintTestNamesPass
    : public zel::impl::PrintTestNamesPassBase<PrintTestNamesPass> {
  using Base::Base;
  void runOnOperation() override;
};
} // namespace

void PrintTestNamesPass::runOnOperation() {
  MLIRContext *context = &getContext();
  std::unique_ptr<llvm::ToolOutputFile> output =
      createOutputFile(filename, "", [&]() {
        return mlir::emitError(UnknownLoc::get(context));
      });
  if (!output)
    return signalPassFailure();

  llvm::raw_fd_ostream &os = output->os();
  for (TestOp test : getOperation().getOps<TestOp>())
    os << test.getSymName() << "," << test.getTemplateName() << "\n";

  // A failed write is reported here; left on the stream, it would abort the
  // process when the file is closed.
  os.flush();
  if (std::error_code error = os.error()) {
    mlir::emitError(UnknownLoc::get(context))
        << "cannot write output file '" << filename << "': " << error.message();
    os.clear_error();
    return signalPassFailure();
  }

  output->keep();
  markAllAnalysesPreserved();
}
