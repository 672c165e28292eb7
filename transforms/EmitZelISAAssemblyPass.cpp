//===- EmitZelISAAssemblyPass.cpp - print a file as assembler text --------===//
//
// Writes the contents of one emit.file as assembler source. Instructions print
// themselves; instructions the assembler does not know are written as their
// encoding in a .word directive after their assembly form as a comment.
//
//===----------------------------------------------------------------------===//

#include "mlir/IR/Builders.h"
#include "mlir/IR/OpImplementation.h"

#include "zel/Dialect/Emit/EmitOps.h"
#include "zel/Dialect/Zel/ZelOps.h"
#include "zel/Support/Support.h"
#include "zel/Transforms/Passes.h"

#include "llvm/ADT/DenseMap.h"
#include "llvm/ADT/DenseSet.h"
#include "llvm/ADT/TypeSwitch.h"
#include "llvm/Support/raw_ostream.h"

#include <fstream>
#include <iterator>
#include <mutex>
#include <string>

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

/// Prints the operations of one file.
class Emitter {
public:
  Emitter(raw_ostream &os, const DenseSet<StringAttr> &unsupported)
      : os(os), unsupported(unsupported) {}

  /// Prints the operations of `block`, recursing into segments.
  LogicalResult emitBlock(Block *block);

private:
  LogicalResult emitInstruction(InstructionOpInterface instruction);

  /// The constant recorded for `value` if it is an attribute of kind
  /// `AttrTy`, otherwise an op error on `op` naming `kind`.
  template <typename AttrTy>
  FailureOr<AttrTy> getConstant(Operation *op, Value value, StringRef kind);

  void printEscaped(StringRef text);

  raw_ostream &os;
  const DenseSet<StringAttr> &unsupported;
  /// Constant value of every constant result seen so far in the file.
  DenseMap<Value, Attribute> constants;
};

} // namespace

template <typename AttrTy>
FailureOr<AttrTy> Emitter::getConstant(Operation *op, Value value,
                                       StringRef kind) {
  auto attr = dyn_cast_or_null<AttrTy>(constants.lookup(value));
  if (!attr)
    return op->emitOpError("operand must be a constant ") << kind;
  return attr;
}

void Emitter::printEscaped(StringRef text) {
  for (char c : text) {
    switch (c) {
    case '\n':
      os << "\\n";
      break;
    case '\t':
      os << "\\t";
      break;
    case '\\':
      os << "\\\\";
      break;
    case '"':
      os << "\\\"";
      break;
    default:
      os << c;
    }
  }
}

LogicalResult Emitter::emitInstruction(InstructionOpInterface instruction) {
  Operation *op = instruction.getOperation();
  bool isUnsupported = unsupported.contains(op->getName().getIdentifier());

  os << "    ";
  if (isUnsupported)
    os << "# ";

  SmallVector<Attribute> operands;
  for (OpOperand &operand : op->getOpOperands()) {
    Value value = operand.get();
    if (isUnsupported && isa<LabelType>(value.getType()))
      return op->emitOpError("labels cannot be emitted as binary");
    Attribute attr = constants.lookup(value);
    if (!attr)
      return op->emitOpError("operand #")
             << operand.getOperandNumber() << " must be a constant";
    operands.push_back(attr);
  }

  instruction.printInstructionAssembly(os, operands);
  os << "\n";
  if (isUnsupported) {
    os << "    .word 0x";
    instruction.printInstructionBinary(os, operands);
    os << "\n";
  }
  return success();
}

LogicalResult Emitter::emitBlock(Block *block) {
  for (Operation &op : *block) {
    if (op.hasTrait<OpTrait::ConstantLike>()) {
      SmallVector<OpFoldResult> folded;
      if (failed(op.fold(folded)))
        return op.emitOpError("constant could not be folded");
      for (auto [result, value] : llvm::zip(op.getResults(), folded)) {
        auto attr = dyn_cast<Attribute>(value);
        if (!attr)
          return op.emitOpError("constant could not be folded");
        constants[result] = attr;
      }
      continue;
    }

    if (auto constraint = dyn_cast<ImplicitConstraintOpInterface>(op))
      if (!constraint.isConstraintMaterialized())
        return op.emitOpError("implicit constraint not materialized");

    if (auto instruction = dyn_cast<InstructionOpInterface>(op)) {
      if (failed(emitInstruction(instruction)))
        return failure();
      continue;
    }

    LogicalResult result =
        TypeSwitch<Operation *, LogicalResult>(&op)
            .Case<LabelOp>([&](LabelOp label) -> LogicalResult {
              auto attr =
                  getConstant<LabelAttr>(label, label.getLabel(), "label");
              if (failed(attr))
                return failure();
              StringRef name = attr->getName();
              switch (label.getVisibility()) {
              case LabelVisibility::external:
                os << ".extern " << name << "\n";
                break;
              case LabelVisibility::global:
                os << ".global " << name << "\n" << name << ":\n";
                break;
              case LabelVisibility::local:
                os << name << ":\n";
                break;
              }
              return success();
            })
            .Case<CommentOp>([&](CommentOp comment) -> LogicalResult {
              auto attr = getConstant<StringAttr>(comment, comment.getComment(),
                                                  "string");
              if (failed(attr))
                return failure();
              os << "    # " << attr->getValue() << "\n";
              return success();
            })
            .Case<SpaceOp>([&](SpaceOp space) -> LogicalResult {
              auto attr =
                  getConstant<IntegerAttr>(space, space.getSize(), "integer");
              if (failed(attr))
                return failure();
              os << "    .space ";
              attr->getValue().print(os, /*isSigned=*/true);
              os << "\n";
              return success();
            })
            .Case<StringDataOp>([&](StringDataOp data) -> LogicalResult {
              auto attr =
                  getConstant<StringAttr>(data, data.getData(), "string");
              if (failed(attr))
                return failure();
              os << "    .asciz \"";
              printEscaped(attr->getValue());
              os << "\"\n";
              return success();
            })
            .Case<SegmentOp>([&](SegmentOp segment) -> LogicalResult {
              os << "." << stringifySegmentKind(segment.getKind()) << "\n";
              // The region may also have no block at all.
              Region &body = segment.getBodyRegion();
              return body.empty() ? success() : emitBlock(&body.front());
            })
            .Default([](Operation *op) {
              return op->emitOpError("emitter unknown ZEL operation");
            });
    if (failed(result))
      return failure();
  }
  return success();
}

/// Adds the names listed in `fileName` to `names`: the content is split at
/// commas, each piece trimmed of white space, empty pieces ignored. A file that
/// cannot be read adds nothing.
static void readUnsupportedInstructionsFile(MLIRContext *context,
                                            StringRef fileName,
                                            DenseSet<StringAttr> &names) {
  std::ifstream in(fileName.str(), std::ios::in);
  if (!in)
    return;
  std::string content((std::istreambuf_iterator<char>(in)),
                      std::istreambuf_iterator<char>());
  SmallVector<StringRef> pieces;
  StringRef(content).split(pieces, ',', /*MaxSplit=*/-1, /*KeepEmpty=*/true);
  for (StringRef piece : pieces) {
    piece = piece.trim(" \t\n\v\f\r");
    if (!piece.empty())
      names.insert(StringAttr::get(context, piece));
  }
}

namespace {
struct EmitZelISAAssemblyPass
    : public zel::impl::EmitZelISAAssemblyPassBase<EmitZelISAAssemblyPass> {
  using Base::Base;
  void runOnOperation() override;
};
} // namespace

/// Serializes whole-file writes of parallel runs to the standard streams.
static std::mutex &standardStreamMutex() {
  static std::mutex mutex;
  return mutex;
}

void EmitZelISAAssemblyPass::runOnOperation() {
  emit::FileOp file = getOperation();
  MLIRContext *context = &getContext();

  DenseSet<StringAttr> unsupported;
  for (const std::string &name : unsupportedInstructions)
    unsupported.insert(StringAttr::get(context, name));
  if (!unsupportedInstructionsFile.empty())
    readUnsupportedInstructionsFile(context, unsupportedInstructionsFile,
                                    unsupported);

  StringRef fileName = file.getFileName();
  if (fileName.empty() || fileName == "-") {
    // Runs on other files may share this stream: render the whole file first,
    // then write it in one piece. What was printed before a failure is
    // written as well.
    std::string text;
    llvm::raw_string_ostream os(text);
    LogicalResult result =
        Emitter(os, unsupported).emitBlock(file.getBodyBlock());
    {
      std::lock_guard<std::mutex> lock(standardStreamMutex());
      raw_ostream &out = fileName.empty() ? llvm::errs() : llvm::outs();
      out << text;
      out.flush();
    }
    if (failed(result))
      signalPassFailure();
    return;
  }

  std::unique_ptr<llvm::ToolOutputFile> output =
      createOutputFile(fileName, "", [&]() { return file.emitError(); });
  if (!output)
    return signalPassFailure();
  // Kept before anything is written, so that what was printed before a
  // failure stays.
  output->keep();
  if (failed(Emitter(output->os(), unsupported).emitBlock(file.getBodyBlock())))
    signalPassFailure();
}
