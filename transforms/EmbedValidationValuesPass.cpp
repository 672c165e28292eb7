//===- EmbedValidationValuesPass.cpp - put observed values into the IR ----===//
//
// Reads the values that the validate ops stand for from a text file of
// `ID=value` lines (written after the test has been run once) and replaces
// every validate op whose ID has a value by a constant holding it. The whole
// file is read and checked before the IR is touched, so a file that cannot be
// read leaves the IR as it was.
//
//===----------------------------------------------------------------------===//

#include "zel/Support/UnusedOpPruner.h"
#include "zel/Transforms/Passes.h"

#include "zel/Dialect/Zel/ZelInterfaces.h"

#include "mlir/IR/Builders.h"
#include "mlir/IR/Dialect.h"
#include "llvm/ADT/StringMap.h"
#include "llvm/Support/FileSystem.h"
#include "llvm/Support/MemoryBuffer.h"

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
struct EmbedValidationValuesPass
    : public zel::impl::EmbedValidationValuesPassBase<
          EmbedValidationValuesPass> {
  using Base::Base;
  void runOnOperation() override;

private:
  /// Collects the validate ops that have an ID, in walk order; fails on the
  /// second op with an ID already seen.
  LogicalResult collectOps();
  /// Reads the values file into `values`.
  LogicalResult readValues(StringRef contents);
  /// Replaces every op that has a value by a constant.
  LogicalResult embedValues();

  SmallVector<ValidateOp> ops;
  /// ID -> index into `ops` and `values`.
  llvm::StringMap<unsigned> indexById;
  /// The value read for `ops[i]`, or null.
  SmallVector<TypedAttr> values;
};
} // namespace

LogicalResult EmbedValidationValuesPass::collectOps() {
  WalkResult result = getOperation()->walk([&](ValidateOp op) {
    std::optional<StringRef> id = op.getId();
    if (!id)
      return WalkResult::advance();
    if (!indexById.try_emplace(*id, ops.size()).second) {
      op->emitError("at least two validate ops have the same ID: ") << *id;
      return WalkResult::interrupt();
    }
    ops.push_back(op);
    return WalkResult::advance();
  });
  values.assign(ops.size(), TypedAttr());
  return failure(result.wasInterrupted());
}

LogicalResult EmbedValidationValuesPass::readValues(StringRef contents) {
  MLIRContext *context = &getContext();
  StringAttr fileName = StringAttr::get(context, filename);
  unsigned lineNumber = 0;
  while (!contents.empty()) {
    ++lineNumber;
    // A "\r" belongs to the line ending only where a "\n" follows it; at the
    // end of a file without a final newline it is part of the line.
    size_t end = contents.find('\n');
    StringRef line = contents.take_front(end);
    contents =
        end == StringRef::npos ? StringRef() : contents.drop_front(end + 1);
    if (end != StringRef::npos)
      line.consume_back("\r");
    if (line.empty())
      continue;

    auto [id, text] = line.split('=');
    // Locations are only built for a line that has an error: uniquing two
    // of them for every line would dominate the time for a large file.
    auto lineLoc = [&] { return FileLineColLoc::get(fileName, lineNumber, 1); };
    auto valueLoc = [&] {
      return FileLineColLoc::get(fileName, lineNumber, id.size() + 1);
    };
    if (text.empty())
      return emitError(valueLoc(), "no value for ID '") << id << "'";

    auto it = indexById.find(id);
    if (it == indexById.end())
      continue;
    ValidateOp op = ops[it->second];
    Type type = op.getValue().getType();
    TypedAttr value = cast<ValidationTypeInterface>(op.getRef().getType())
                          .parseContentValue(text, type);
    if (!value)
      return emitError(valueLoc(), "cannot parse value of type ")
             << type << " from string '" << text << "'";

    TypedAttr &recorded = values[it->second];
    if (recorded && recorded != value)
      return emitError(lineLoc(), "duplicate ID in input file: ") << id;
    recorded = value;
  }
  return success();
}

LogicalResult EmbedValidationValuesPass::embedValues() {
  UnusedOpPruner pruner;
  for (auto [op, value] : llvm::zip(ops, values)) {
    if (!value)
      continue;
    // The constant takes the place of the validated value, so it is asked for
    // in that value's type; the dialect decides whether it can build a
    // constant of that type from the attribute.
    Type type = op.getValue().getType();
    OpBuilder builder(op);
    Dialect &dialect = value.getDialect();
    Operation *constant =
        dialect.materializeConstant(builder, value, type, op.getLoc());
    if (constant && (constant->getNumResults() == 0 ||
                     constant->getResult(0).getType() != type)) {
      constant->erase();
      constant = nullptr;
    }
    if (!constant)
      return op.emitOpError("materializer of dialect '")
             << dialect.getNamespace()
             << "' unable to materialize value for attribute '" << value << "'";

    op.getValue().replaceAllUsesWith(constant->getResult(0));
    for (auto [result, replacement] :
         llvm::zip(op.getValues(), op.getElseValues()))
      result.replaceAllUsesWith(replacement);
    pruner.eraseNow(op);
  }
  pruner.eraseNow();
  return success();
}

void EmbedValidationValuesPass::runOnOperation() {
  ops.clear();
  indexById.clear();
  values.clear();
  if (failed(collectOps()))
    return signalPassFailure();

  // A device such as /dev/zero never ends: read only files and pipes.
  llvm::sys::fs::file_status status;
  if (!llvm::sys::fs::status(filename, status) &&
      (status.type() == llvm::sys::fs::file_type::character_file ||
       status.type() == llvm::sys::fs::file_type::block_file)) {
    emitError(UnknownLoc::get(&getContext()), "cannot open file '")
        << filename << "': not a regular file";
    return signalPassFailure();
  }
  auto buffer = llvm::MemoryBuffer::getFile(filename, /*IsText=*/false,
                                            /*RequiresNullTerminator=*/false);
  if (std::error_code error = buffer.getError()) {
    emitError(UnknownLoc::get(&getContext()), "cannot open file '")
        << filename << "': " << error.message();
    return signalPassFailure();
  }

  if (failed(readValues((*buffer)->getBuffer())) || failed(embedValues()))
    return signalPassFailure();
}
