//===- InsertTestToFileMappingPass.cpp - map tests to output files --------===//
//
// Adds one emit.file per output file to the module and, inside it, one
// emit.ref per test that goes into that file.
//
//===----------------------------------------------------------------------===//

#include "mlir/IR/Builders.h"
#include "mlir/IR/OpImplementation.h"

#include "zel/Dialect/Emit/EmitOps.h"
#include "zel/Dialect/Zel/ZelOps.h"
#include "zel/Support/Support.h"
#include "zel/Transforms/Passes.h"

#include "llvm/ADT/SmallString.h"
#include "llvm/ADT/StringExtras.h"
#include "llvm/Support/Path.h"

namespace vaskor {
namespace zel {
#define GEN_PASS_DEF_INSERTTESTTOFILEMAPPINGPASS
#include "zel/Transforms/Passes.h.inc"
} // namespace zel
} // namespace vaskor

using namespace mlir;
using namespace vaskor;
using namespace vaskor::zel;

namespace {
struct InsertTestToFileMappingPass
    : public zel::impl::InsertTestToFileMappingPassBase<
          InsertTestToFileMappingPass> {
  using Base::Base;
  void runOnOperation() override;
};
} // namespace

void InsertTestToFileMappingPass::runOnOperation() {
  ModuleOp module = getOperation();
  Location loc = module.getLoc();
  SmallVector<TestOp> tests(module.getOps<TestOp>());
  OpBuilder builder = OpBuilder::atBlockEnd(module.getBody());

  if (!splitOutput) {
    auto file = emit::FileOp::create(builder, loc, path);
    builder.setInsertionPointToStart(file.getBodyBlock());
    for (TestOp test : tests)
      emit::RefOp::create(builder, loc, test.getSymName());
    return;
  }

  if (path.empty() || path == "-") {
    mlir::emitError(loc, "path must be specified when split-output is set");
    return signalPassFailure();
  }

  // The test name becomes a path component. A separator in it would place the
  // file somewhere other than the chosen directory, and a NUL byte would cut
  // the name short where the system opens the file, so that tests differing
  // only after it would write the same file. Any other name gives a component
  // of its own: symbol names are unique and the suffix ".s" keeps the
  // component from being "." or "..", so no two tests share a file.
  bool invalidName = false;
  for (TestOp test : tests) {
    StringRef name = test.getSymName();
    if (llvm::any_of(name, [](char c) {
          return c == '\0' || llvm::sys::path::is_separator(c);
        })) {
      InFlightDiagnostic diag = test.emitError() << "test name '";
      std::string escaped;
      llvm::raw_string_ostream os(escaped);
      llvm::printEscapedString(name, os);
      diag << escaped << "' cannot be used as a file name";
      invalidName = true;
    }
  }
  if (invalidName)
    return signalPassFailure();

  for (TestOp test : tests) {
    SmallString<128> fileName(path);
    appendPossiblyAbsolutePath(fileName, test.getSymName() + ".s");
    auto file = emit::FileOp::create(builder, loc, fileName);
    OpBuilder::InsertionGuard guard(builder);
    builder.setInsertionPointToStart(file.getBodyBlock());
    emit::RefOp::create(builder, loc, test.getSymName());
  }
}
