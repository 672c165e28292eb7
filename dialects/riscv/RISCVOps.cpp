//===- RISCVOps.cpp - riscv instruction operations ------------------------===//

#include "mlir/IR/Builders.h"
#include "mlir/IR/OpImplementation.h"

#include "mlir/Dialect/Index/IR/IndexOps.h"

#include "zel/Dialect/RISCV/RISCVOps.h"

#include "llvm/Support/Format.h"

using namespace mlir;
using namespace vaskor;
using namespace vaskor::riscv;

// Translates an attribute into the dialect-independent form used by printAssembly and encode. A
// null attribute, an unknown kind or a too wide immediate gives a default-constructed value.
OperandValue vaskor::riscv::getOperandValue(Attribute attr) {
  if (auto reg = dyn_cast_if_present<RegAttr>(attr))
    return OperandValue::reg(reg.getNumber(), RegClass::Int);
  if (auto reg = dyn_cast_if_present<FRegAttr>(attr))
    return OperandValue::reg(reg.getNumber(), RegClass::Float);
  if (auto imm = dyn_cast_if_present<zel::ImmediateAttr>(attr)) {
    const APInt &value = imm.getValue();
    // OperandValue keeps its bits in 64 bits, and getZExtValue asserts on values that need more.
    if (value.getBitWidth() > 64)
      return {};
    // The width travels with the zero-extended bits so that signedValue can recover the sign
    // later.
    return OperandValue::imm(value.getZExtValue(), value.getBitWidth());
  }
  if (auto label = dyn_cast_if_present<zel::LabelAttr>(attr))
    return OperandValue::lbl(label.getName());
  return {};
}

/// The operand values of an instruction; an instruction has at most four
/// operands, so they stay on the stack.
using OperandValues = SmallVector<OperandValue, 4>;

// Keeps one value per attribute, even for those that cannot be translated, so positions still
// match the slots of the format.
static OperandValues getOperandValues(ArrayRef<Attribute> attrs) {
  OperandValues values;
  values.reserve(attrs.size());
  for (Attribute attr : attrs)
    values.push_back(getOperandValue(attr));
  return values;
}

void vaskor::riscv::printInstructionAssembly(raw_ostream &os,
                                             const InstInfo &info,
                                             const Modifiers &modifiers,
                                             ArrayRef<Attribute> operands) {
  printAssembly(os, info, getOperandValues(operands), modifiers);
}

// Writes the word as eight hex digits, padded with zeros and most significant digit first: 0x13
// becomes "00000013". This is the numeric value, not the byte order in memory.
void vaskor::riscv::printInstructionBinary(raw_ostream &os,
                                           const InstInfo &info,
                                           const Modifiers &modifiers,
                                           ArrayRef<Attribute> operands) {
  // Labels and malformed operands have no encoding; the emitter refuses
  // labels before it gets here, so nothing is written for them.
  if (std::optional<uint32_t> word =
          encode(info, getOperandValues(operands), modifiers))
    os << llvm::format_hex_no_prefix(*word, 8);
}

// Applies checkOperand to the operands whose values are already known. The position in the operand
// list is used as the format's slot number, so the two orders must agree.
LogicalResult vaskor::riscv::verifyInstruction(Operation *op,
                                               const InstInfo &info) {
  for (auto [index, operand] : llvm::enumerate(op->getOperands())) {
    if (!isCheckedOperand(info.format, index))
      continue;
    Attribute attr = zel::getConstantValue(operand);
    // An operand without a constant value cannot be judged yet and is accepted here.
    if (!attr)
      continue;
    if (std::optional<std::string> problem =
            checkOperand(info, index, getOperandValue(attr)))
      return op->emitOpError(*problem);
  }
  return success();
}

// Emits, at the builder's insertion point, a constraint that `reg` is not `zero`. The register is
// converted to an index and compared with 0, the number of `zero` in the register table.
void vaskor::riscv::materializeNonZeroRegister(OpBuilder &builder, Location loc,
                                               Value reg) {
  Value index =
      zel::RegisterToIndexOp::create(builder, loc, builder.getIndexType(), reg);
  Value zero = index::ConstantOp::create(builder, loc, 0);
  Value isNotZero = index::CmpOp::create(
      builder, loc, index::IndexCmpPredicate::NE, index, zero);
  zel::ConstraintOp::create(builder, loc, isNotZero);
}

#define GET_OP_CLASSES
#include "zel/Dialect/RISCV/RISCVOps.cpp.inc"
