//===- zel-riscv-encodings.cpp - riscv instructions for a cross check -----===//
//
// Reads a module with one sample of each riscv instruction (operands may
// come from any operation; only their types matter) and prints, for a table
// of operand values per instruction, one line
//
//   <assembly> TAB <encoding>
//
// through InstructionOpInterface. The encoding is "-" when an operand is a
// label. The operand table varies one operand at a time, the others staying
// at a fixed base value: every register in each register slot; for each
// immediate 0, 1, -1, the largest and smallest signed value, -2 and the
// largest even value, and every single bit. The modifiers vary the same way,
// with the operands at their base values: every rounding mode of an
// instruction that has one, every combination of the aq and rl bits of an
// atomic instruction. Values the instruction's verifier rejects are counted
// and skipped. Every riscv instruction must have a sample, so a new
// instruction cannot escape the check.
//
//===----------------------------------------------------------------------===//

#include "mlir/IR/Builders.h"
#include "mlir/IR/BuiltinOps.h"
#include "mlir/IR/Diagnostics.h"
#include "mlir/IR/MLIRContext.h"
#include "mlir/IR/OpImplementation.h"
#include "mlir/IR/Verifier.h"
#include "mlir/Parser/Parser.h"

#include "zel/Dialect/RISCV/RISCVDialect.h"
#include "zel/Dialect/RISCV/RISCVOps.h"
#include "zel/Dialect/Zel/ZelDialect.h"
#include "zel/Dialect/Zel/ZelOps.h"

#include "llvm/ADT/SetVector.h"
#include "llvm/ADT/StringSet.h"
#include "llvm/Support/CommandLine.h"
#include "llvm/Support/InitLLVM.h"
#include "llvm/Support/SourceMgr.h"
#include "llvm/Support/raw_ostream.h"

using namespace mlir;
using namespace vaskor;

static llvm::cl::opt<std::string> inputFilename(llvm::cl::Positional,
                                                llvm::cl::desc("<input>"),
                                                llvm::cl::Required);

/// The label every label operand refers to; the check defines it.
static constexpr llvm::StringLiteral kTargetLabel = "zel_target";

/// The values one operand slot takes, the first being its base value.
static SmallVector<TypedAttr> getSlotValues(MLIRContext *ctx, Type type,
                                            unsigned slot) {
  SmallVector<TypedAttr> values;
  if (auto regType = dyn_cast<zel::RegisterTypeInterface>(type)) {
    // Base: a0, a1, a2 for slots 0, 1, 2, so that swapped fields show.
    values.push_back(
        cast<TypedAttr>(regType.getRegisterFromClassIndex(10 + slot)));
    for (unsigned i = 0; i < 32; ++i)
      if (Attribute reg = regType.getRegisterFromClassIndex(i))
        values.push_back(cast<TypedAttr>(reg));
    return values;
  }
  if (auto immType = dyn_cast<zel::ImmediateType>(type)) {
    unsigned width = immType.getWidth();
    llvm::SmallSetVector<APInt, 32> bits;
    bits.insert(APInt(width, 2));
    bits.insert(APInt(width, 0));
    bits.insert(APInt(width, 1));
    bits.insert(APInt::getAllOnes(width));
    bits.insert(APInt::getSignedMaxValue(width));
    bits.insert(APInt::getSignedMinValue(width));
    // The boundaries of fields that only take even values (branch and jump
    // offsets): -2 and the largest even value.
    bits.insert(APInt::getAllOnes(width) - 1);
    bits.insert(APInt::getSignedMaxValue(width) - 1);
    for (unsigned i = 0; i < width; ++i)
      bits.insert(APInt::getOneBitSet(width, i));
    for (const APInt &value : bits)
      values.push_back(zel::ImmediateAttr::get(ctx, value));
    return values;
  }
  if (isa<zel::LabelType>(type))
    values.push_back(zel::LabelAttr::get(ctx, kTargetLabel));
  return values;
}

/// One setting of an instruction's modifier attributes: each named attribute
/// is set to the value, or removed where the value is null.
using ModifierSetting = SmallVector<std::pair<StringRef, Attribute>, 2>;

/// The modifier settings of an instruction besides the sample's own.
static SmallVector<ModifierSetting> getModifierSettings(Operation *sample) {
  MLIRContext *ctx = sample->getContext();
  ArrayRef<StringAttr> names = sample->getName().getAttributeNames();
  auto has = [&](StringRef name) {
    return llvm::any_of(names, [&](StringAttr n) { return n == name; });
  };
  SmallVector<ModifierSetting> settings;
  if (has("rm")) {
    settings.push_back({{"rm", Attribute()}});
    for (uint32_t value = 0; value <= riscv::getMaxEnumValForRoundingMode();
         ++value)
      if (std::optional<riscv::RoundingMode> mode =
              riscv::symbolizeRoundingMode(value))
        settings.push_back({{"rm", riscv::RoundingModeAttr::get(ctx, *mode)}});
  }
  if (has("aq") && has("rl")) {
    Attribute unit = UnitAttr::get(ctx);
    for (unsigned bits = 0; bits < 4; ++bits)
      settings.push_back({{"aq", bits & 2 ? unit : Attribute()},
                          {"rl", bits & 1 ? unit : Attribute()}});
  }
  return settings;
}

namespace {
struct Counts {
  unsigned cases = 0;
  unsigned rejected = 0;
};
} // namespace

/// Prints every case of one instruction sample.
static LogicalResult printCases(Operation *sample, OpBuilder &builder,
                                Block *scratch, llvm::StringSet<> &printed,
                                Counts &counts, raw_ostream &os) {
  MLIRContext *ctx = sample->getContext();
  SmallVector<SmallVector<TypedAttr>> slots;
  for (auto [index, operand] : llvm::enumerate(sample->getOperands())) {
    slots.push_back(getSlotValues(ctx, operand.getType(), index));
    if (slots.back().empty())
      return sample->emitOpError("operand ")
             << index << " has a type the check has no values for: "
             << operand.getType();
  }

  auto printCase = [&](ArrayRef<TypedAttr> values,
                       const ModifierSetting &modifiers = {}) -> LogicalResult {
    // Build the instruction on constants so that its verifier sees them.
    builder.setInsertionPointToEnd(scratch);
    // Operands are replaced by position: a sample may use one value for
    // several operands.
    Operation *op = builder.clone(*sample);
    SmallVector<Attribute> attrs;
    for (auto [index, value] : llvm::enumerate(values)) {
      builder.setInsertionPoint(op);
      auto constant = zel::ConstantOp::create(builder, sample->getLoc(), value);
      op->setOperand(index, constant.getResult());
      attrs.push_back(value);
    }
    for (auto [name, value] : modifiers) {
      if (value)
        op->setAttr(name, value);
      else
        op->removeAttr(name);
    }
    bool valid;
    {
      ScopedDiagnosticHandler silence(ctx,
                                      [](Diagnostic &) { return success(); });
      valid = succeeded(verify(op));
    }
    std::string assembly, binary;
    auto inst = cast<zel::InstructionOpInterface>(op);
    {
      llvm::raw_string_ostream aos(assembly), bos(binary);
      inst.printInstructionAssembly(aos, attrs);
      bool hasLabel = llvm::any_of(
          values, [](TypedAttr v) { return isa<zel::LabelAttr>(v); });
      if (hasLabel)
        bos << "-";
      else
        inst.printInstructionBinary(bos, attrs);
    }
    // Empty the scratch block for the next case.
    while (!scratch->empty())
      scratch->back().erase();
    if (!printed.insert(assembly).second)
      return success();
    if (!valid) {
      ++counts.rejected;
      return success();
    }
    if (binary.empty())
      return sample->emitOpError("no encoding for '") << assembly << "'";
    ++counts.cases;
    os << assembly << '\t' << binary << '\n';
    return success();
  };

  SmallVector<TypedAttr> base;
  for (auto &slot : slots)
    base.push_back(slot.front());
  if (failed(printCase(base)))
    return failure();
  for (unsigned i = 0; i < slots.size(); ++i) {
    SmallVector<TypedAttr> values = base;
    for (TypedAttr value : llvm::drop_begin(slots[i])) {
      values[i] = value;
      if (failed(printCase(values)))
        return failure();
    }
  }
  for (const ModifierSetting &setting : getModifierSettings(sample))
    if (failed(printCase(base, setting)))
      return failure();
  return success();
}

int main(int argc, char **argv) {
  llvm::InitLLVM init(argc, argv);
  llvm::cl::ParseCommandLineOptions(argc, argv,
                                    "print riscv instructions and encodings\n");

  MLIRContext ctx;
  ctx.allowUnregisteredDialects();
  ctx.loadDialect<zel::ZelDialect, riscv::RISCVDialect>();

  llvm::SourceMgr sourceMgr;
  SourceMgrDiagnosticHandler handler(sourceMgr, &ctx);
  OwningOpRef<ModuleOp> module =
      parseSourceFile<ModuleOp>(inputFilename, sourceMgr, &ctx);
  if (!module)
    return 1;

  OpBuilder builder(&ctx);
  // Cases are built in a detached block and erased right after printing.
  auto scratchBlock = std::make_unique<Block>();
  Block *scratch = scratchBlock.get();

  llvm::StringSet<> sampled, printed;
  Counts counts;
  bool failedAny = false;
  module->walk([&](zel::InstructionOpInterface inst) {
    sampled.insert(inst->getName().getStringRef());
    if (failed(
            printCases(inst, builder, scratch, printed, counts, llvm::outs())))
      failedAny = true;
  });

  for (RegisteredOperationName name : ctx.getRegisteredOperations()) {
    if (name.getDialectNamespace() != "riscv" ||
        !name.hasInterface<zel::InstructionOpInterface>())
      continue;
    if (!sampled.contains(name.getStringRef())) {
      llvm::errs() << "error: no sample of '" << name.getStringRef()
                   << "' in the input\n";
      failedAny = true;
    }
  }

  llvm::errs() << counts.cases << " cases, " << counts.rejected
               << " rejected by the verifier\n";
  return failedAny ? 1 : 0;
}
