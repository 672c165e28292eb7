//===- ZelDialect.cpp - the zel dialect -----------------------------------===//
//
// Registers the operations, types and attributes of zel and materializes its
// constants.
//
//===----------------------------------------------------------------------===//

#include "zel/Dialect/Zel/ZelDialect.h"

#include "zel/Dialect/Zel/ZelAttributes.h"
#include "zel/Dialect/Zel/ZelOps.h"

#include "mlir/IR/DialectImplementation.h"

using namespace mlir;
using namespace vaskor::zel;

#include "zel/Dialect/Zel/ZelDialect.cpp.inc"

void ZelDialect::initialize() {
  registerTypes();
  registerAttributes();
  addOperations<
#define GET_OP_LIST
#include "zel/Dialect/Zel/ZelOps.cpp.inc"
      >();
}

Type ZelDialect::getImmediateType(unsigned width) {
  if (width >= immediateTypes.size())
    return ImmediateType::get(getContext(), width);
  std::atomic<const void *> &slot = immediateTypes[width];
  if (const void *cached = slot.load(std::memory_order_acquire))
    return Type::getFromOpaquePointer(cached);
  Type type = ImmediateType::get(getContext(), width);
  slot.store(type.getAsOpaquePointer(), std::memory_order_release);
  return type;
}

Operation *ZelDialect::materializeConstant(OpBuilder &builder, Attribute value,
                                           Type type, Location loc) {
  auto typedAttr = dyn_cast<TypedAttr>(value);
  if (!typedAttr)
    return nullptr;
  if (typedAttr.getType() == type)
    return ConstantOp::create(builder, loc, typedAttr);
  // An immediate stands for the same bits as an integer or index of its
  // width, e.g. a register value observed as an immediate that the test uses
  // as an i64.
  if (auto imm = dyn_cast<ImmediateAttr>(value)) {
    const APInt &bits = imm.getValue();
    bool sameWidth =
        isa<IndexType>(type)
            ? bits.getBitWidth() == IndexType::kInternalStorageBitWidth
            : type.isSignlessInteger(bits.getBitWidth());
    if (sameWidth)
      return ConstantOp::create(builder, loc, IntegerAttr::get(type, bits));
    // Likewise for the bit pattern of a floating-point value.
    if (auto floatType = dyn_cast<FloatType>(type))
      if (floatType.getWidth() == bits.getBitWidth())
        return ConstantOp::create(
            builder, loc,
            FloatAttr::get(floatType,
                           APFloat(floatType.getFloatSemantics(), bits)));
  }
  return nullptr;
}
