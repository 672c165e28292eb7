//===- Support.cpp - output files, paths, canonicalizer -------------------===//
//
// Output files, path joining and the simple canonicalizer pass.
//
//===----------------------------------------------------------------------===//

#include "zel/Support/Support.h"

#include "mlir/IR/Dialect.h"
#include "mlir/IR/MLIRContext.h"
#include "mlir/IR/PatternMatch.h"
#include "mlir/Rewrite/FrozenRewritePatternSet.h"
#include "mlir/Transforms/GreedyPatternRewriteDriver.h"
#include "llvm/ADT/SmallString.h"
#include "llvm/Support/FileSystem.h"
#include "llvm/Support/Path.h"

#include <algorithm>

using namespace mlir;

std::unique_ptr<llvm::ToolOutputFile>
vaskor::createOutputFile(StringRef fileName, StringRef dirName,
                         llvm::function_ref<InFlightDiagnostic()> emitError) {
  std::error_code ec;
  if (fileName == "-") {
    auto file =
        std::make_unique<llvm::ToolOutputFile>("-", ec, llvm::sys::fs::OF_Text);
    if (ec) {
      emitError() << "cannot open standard output: " << ec.message();
      return nullptr;
    }
    return file;
  }

  llvm::SmallString<128> path;
  if (!dirName.empty()) {
    path = dirName;
    appendPossiblyAbsolutePath(path, fileName);
  } else {
    path = fileName;
  }
  if (path.empty()) {
    emitError() << "cannot open output file '': no file name given";
    return nullptr;
  }

  StringRef parent = llvm::sys::path::parent_path(path);
  if (!parent.empty()) {
    if ((ec = llvm::sys::fs::create_directories(parent))) {
      emitError() << "cannot open output file '" << path
                  << "': cannot create directory '" << parent
                  << "': " << ec.message();
      return nullptr;
    }
  }

  auto file =
      std::make_unique<llvm::ToolOutputFile>(path, ec, llvm::sys::fs::OF_Text);
  if (ec) {
    emitError() << "cannot open output file '" << path << "': " << ec.message();
    return nullptr;
  }
  return file;
}

void vaskor::appendPossiblyAbsolutePath(llvm::SmallVectorImpl<char> &base,
                                        const llvm::Twine &component) {
  // Render into a buffer of our own: the component may point into `base`.
  llvm::SmallString<128> rendered;
  component.toVector(rendered);
  if (llvm::sys::path::is_absolute(rendered)) {
    base.assign(rendered.begin(), rendered.end());
    return;
  }
  llvm::sys::path::append(base, rendered);
}

namespace vaskor {
#define GEN_PASS_DEF_SIMPLECANONICALIZERPASS
#include "zel/Support/Passes.h.inc"
} // namespace vaskor

namespace {
/// Applies the canonicalization patterns of every loaded dialect and every
/// registered operation, together with folding, to the regions of the
/// operation it runs on.
class SimpleCanonicalizerPass
    : public vaskor::impl::SimpleCanonicalizerPassBase<
          SimpleCanonicalizerPass> {
public:
  LogicalResult initialize(MLIRContext *context) override {
    RewritePatternSet owning(context);
    // Dialects in name order, so that patterns of equal benefit are always
    // tried in the same order.
    std::vector<Dialect *> dialects = context->getLoadedDialects();
    std::sort(dialects.begin(), dialects.end(), [](Dialect *a, Dialect *b) {
      return a->getNamespace() < b->getNamespace();
    });
    for (Dialect *dialect : dialects)
      dialect->getCanonicalizationPatterns(owning);
    for (RegisteredOperationName op : context->getRegisteredOperations())
      op.getCanonicalizationPatterns(owning, context);
    patterns = std::make_shared<FrozenRewritePatternSet>(std::move(owning));
    return success();
  }

  void runOnOperation() override {
    // Not reaching a fixed point within the driver's limits is not an error
    // here: the IR is valid after every step.
    // Test bodies are single blocks without control flow between blocks, so
    // there is nothing for region simplification to do but walk them again.
    (void)applyPatternsGreedily(
        getOperation(), *patterns,
        GreedyRewriteConfig().setRegionSimplificationLevel(
            GreedySimplifyRegionLevel::Disabled));
  }

private:
  std::shared_ptr<const FrozenRewritePatternSet> patterns;
};
} // namespace
