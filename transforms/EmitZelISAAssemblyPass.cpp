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
#include "llvm/Support/FileSystem.h"
#include "llvm/Support/raw_ostream.h"

#include <mutex>
#include <optional>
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

  /// The constant value of `value`, or null if it has none.
  Attribute lookupConstant(Value value) const;

  /// How the emitter handles an operation kind.
  enum class Handling {
    ZelConstant,
    ConstantLike,
    Instruction,
    Label,
    Comment,
    Space,
    StringData,
    Segment,
    Unknown,
  };

  /// What the emitter needs to know of an operation kind before it looks
  /// at the operation itself, found once per kind: trait and interface
  /// queries search lists, and a file holds millions of operations of a few
  /// kinds.
  struct KindInfo {
    Handling handling;
    bool isImplicitConstraint;
    /// The kind's InstructionOpInterface implementation, if it is an
    /// instruction whose implementation is registered with the kind itself;
    /// an implementation a dialect provides as fallback is looked up per
    /// operation.
    InstructionOpInterface::Concept *instruction;
  };
  KindInfo getKindInfo(Operation &op);

  LogicalResult emitLabel(LabelOp label);
  LogicalResult emitComment(CommentOp comment);
  LogicalResult emitSpace(SpaceOp space);
  LogicalResult emitStringData(StringDataOp data);

  raw_ostream &os;
  const DenseSet<StringAttr> &unsupported;
  DenseMap<OperationName, KindInfo> kinds;
  /// Constant value of every result of a constant-like operation other than
  /// zel.constant seen so far in the file. A zel.constant always folds to its
  /// value attribute, so it is read where it is used instead of being
  /// recorded: in verified IR its definition has been seen by then.
  DenseMap<Value, Attribute> constants;
};

} // namespace

Attribute Emitter::lookupConstant(Value value) const {
  // The value is read from the properties: getValueAttr() would cast it to
  // TypedAttr again, which searches the attribute's interfaces.
  if (auto constant = value.getDefiningOp<ConstantOp>())
    return constant.getProperties().value;
  return constants.lookup(value);
}

template <typename AttrTy>
FailureOr<AttrTy> Emitter::getConstant(Operation *op, Value value,
                                       StringRef kind) {
  auto attr = dyn_cast_or_null<AttrTy>(lookupConstant(value));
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
  bool isUnsupported = !unsupported.empty() &&
                       unsupported.contains(op->getName().getIdentifier());

  os << "    ";
  if (isUnsupported)
    os << "# ";

  SmallVector<Attribute, 4> operands;
  for (OpOperand &operand : op->getOpOperands()) {
    Value value = operand.get();
    if (isUnsupported && isa<LabelType>(value.getType()))
      return op->emitOpError("labels cannot be emitted as binary");
    Attribute attr = lookupConstant(value);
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

Emitter::KindInfo Emitter::getKindInfo(Operation &op) {
  auto [it, inserted] = kinds.try_emplace(op.getName());
  if (!inserted)
    return it->second;
  KindInfo &info = it->second;
  info.isImplicitConstraint = isa<ImplicitConstraintOpInterface>(op);
  info.instruction = nullptr;
  if (isa<ConstantOp>(op)) {
    info.handling = Handling::ZelConstant;
  } else if (op.hasTrait<OpTrait::ConstantLike>()) {
    info.handling = Handling::ConstantLike;
  } else if (isa<InstructionOpInterface>(op)) {
    info.handling = Handling::Instruction;
    info.instruction = op.getName().getInterface<InstructionOpInterface>();
  } else if (isa<LabelOp>(op)) {
    info.handling = Handling::Label;
  } else if (isa<CommentOp>(op)) {
    info.handling = Handling::Comment;
  } else if (isa<SpaceOp>(op)) {
    info.handling = Handling::Space;
  } else if (isa<StringDataOp>(op)) {
    info.handling = Handling::StringData;
  } else if (isa<SegmentOp>(op)) {
    info.handling = Handling::Segment;
  } else {
    info.handling = Handling::Unknown;
  }
  return info;
}

LogicalResult Emitter::emitLabel(LabelOp label) {
  auto attr = getConstant<LabelAttr>(label, label.getLabel(), "label");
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
}

LogicalResult Emitter::emitComment(CommentOp comment) {
  auto attr = getConstant<StringAttr>(comment, comment.getComment(), "string");
  if (failed(attr))
    return failure();
  os << "    # " << attr->getValue() << "\n";
  return success();
}

LogicalResult Emitter::emitSpace(SpaceOp space) {
  auto attr = getConstant<IntegerAttr>(space, space.getSize(), "integer");
  if (failed(attr))
    return failure();
  os << "    .space ";
  attr->getValue().print(os, /*isSigned=*/true);
  os << "\n";
  return success();
}

LogicalResult Emitter::emitStringData(StringDataOp data) {
  auto attr = getConstant<StringAttr>(data, data.getData(), "string");
  if (failed(attr))
    return failure();
  os << "    .asciz \"";
  printEscaped(attr->getValue());
  os << "\"\n";
  return success();
}

LogicalResult Emitter::emitBlock(Block *block) {
  for (Operation &op : *block) {
    KindInfo kind = getKindInfo(op);
    if (kind.handling == Handling::ZelConstant)
      continue;
    if (kind.handling == Handling::ConstantLike) {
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

    if (kind.isImplicitConstraint)
      if (!cast<ImplicitConstraintOpInterface>(op).isConstraintMaterialized())
        return op.emitOpError("implicit constraint not materialized");

    LogicalResult result = success();
    switch (kind.handling) {
    case Handling::Instruction:
      result = emitInstruction(
          kind.instruction ? InstructionOpInterface(&op, kind.instruction)
                           : cast<InstructionOpInterface>(op));
      break;
    case Handling::Label:
      result = emitLabel(cast<LabelOp>(op));
      break;
    case Handling::Comment:
      result = emitComment(cast<CommentOp>(op));
      break;
    case Handling::Space:
      result = emitSpace(cast<SpaceOp>(op));
      break;
    case Handling::StringData:
      result = emitStringData(cast<StringDataOp>(op));
      break;
    case Handling::Segment: {
      auto segment = cast<SegmentOp>(op);
      os << "." << stringifySegmentKind(segment.getKind()) << "\n";
      // The region may also have no block at all.
      Region &body = segment.getBodyRegion();
      if (!body.empty())
        result = emitBlock(&body.front());
      break;
    }
    case Handling::Unknown:
      result = op.emitOpError("emitter unknown ZEL operation");
      break;
    case Handling::ZelConstant:
    case Handling::ConstantLike:
      llvm_unreachable("constants are handled above");
    }
    if (failed(result))
      return failure();
  }
  return success();
}

/// Upper bound on the size of an unsupported-instructions file. A list of
/// instruction names is far smaller; the bound keeps a device such as
/// /dev/zero from being read until memory runs out.
static constexpr size_t kMaxUnsupportedInstructionsFileSize = 16 << 20;

/// Reads the whole content of `fileName`. Returns std::nullopt if the file
/// cannot be opened or read (a missing file, a directory); this is not an
/// error. A file larger than the bound is reported on `file` and fails.
static FailureOr<std::optional<std::string>>
readWholeFile(emit::FileOp file, StringRef fileName) {
  // Read through the native file API rather than a standard stream: the
  // standard stream throws on a read error (for example on a directory), and
  // exceptions are not caught anywhere in this program.
  llvm::Expected<llvm::sys::fs::file_t> handle =
      llvm::sys::fs::openNativeFileForRead(fileName);
  if (!handle) {
    llvm::consumeError(handle.takeError());
    return std::optional<std::string>();
  }
  std::string content;
  char buffer[1 << 14];
  bool readFailed = false;
  while (true) {
    llvm::Expected<size_t> count =
        llvm::sys::fs::readNativeFile(*handle, MutableArrayRef<char>(buffer));
    if (!count) {
      llvm::consumeError(count.takeError());
      readFailed = true;
      break;
    }
    if (*count == 0)
      break;
    if (content.size() + *count > kMaxUnsupportedInstructionsFileSize) {
      llvm::sys::fs::closeFile(*handle);
      return file.emitError()
             << "unsupported-instructions file '" << fileName
             << "' is larger than " << kMaxUnsupportedInstructionsFileSize
             << " bytes";
    }
    content.append(buffer, *count);
  }
  llvm::sys::fs::closeFile(*handle);
  if (readFailed)
    return std::optional<std::string>();
  return std::optional<std::string>(std::move(content));
}

/// Adds the names listed in `fileName` to `names`: the content is split at
/// commas, each piece trimmed of white space, empty pieces ignored. A file that
/// cannot be read adds nothing.
static LogicalResult readUnsupportedInstructionsFile(
    emit::FileOp file, StringRef fileName, DenseSet<StringAttr> &names) {
  FailureOr<std::optional<std::string>> content = readWholeFile(file, fileName);
  if (failed(content))
    return failure();
  if (!*content)
    return success();
  MLIRContext *context = file.getContext();
  SmallVector<StringRef> pieces;
  StringRef(**content).split(pieces, ',', /*MaxSplit=*/-1, /*KeepEmpty=*/true);
  for (StringRef piece : pieces) {
    piece = piece.trim(" \t\n\v\f\r");
    if (!piece.empty())
      names.insert(StringAttr::get(context, piece));
  }
  return success();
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
  if (!unsupportedInstructionsFile.empty() &&
      failed(readUnsupportedInstructionsFile(file, unsupportedInstructionsFile,
                                             unsupported)))
    return signalPassFailure();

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
      llvm::raw_fd_ostream &out = fileName.empty() ? llvm::errs() : llvm::outs();
      out << text;
      out.flush();
      if (std::error_code ec = out.error()) {
        // Cleared so that the stream does not abort the process when it is
        // destroyed; the failure is reported here instead.
        out.clear_error();
        file.emitError() << "cannot write to standard "
                         << (fileName.empty() ? "error" : "output") << ": "
                         << ec.message();
        result = failure();
      }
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
  // Large writes: an assembler file of a long test has tens of megabytes.
  output->os().SetBufferSize(1 << 20);
  LogicalResult result =
      Emitter(output->os(), unsupported).emitBlock(file.getBodyBlock());
  // A write error (a full disk, /dev/full) shows only once the stream is
  // flushed and closed.
  llvm::raw_fd_ostream &os = output->os();
  os.close();
  if (std::error_code ec = os.error()) {
    // Cleared so that the stream does not abort the process when it is
    // destroyed; the failure is reported here instead.
    os.clear_error();
    file.emitError() << "cannot write output file '" << fileName
                     << "': " << ec.message();
    result = failure();
  }
  if (failed(result))
    signalPassFailure();
}
