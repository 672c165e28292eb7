//===- ZelDialect.cpp - the zel dialect -----------------------------------===//
//
// Registers the operations, types and attributes of zel and materializes its
// constants.
//
//===----------------------------------------------------------------------===//

#include "zel/Dialect/Zel/ZelDialect.h"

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

Operation *ZelDialect::materializeConstant(OpBuilder &builder, Attribute value,
                                           Type type, Location loc) {
  auto typedAttr = dyn_cast<TypedAttr>(value);
  if (!typedAttr || typedAttr.getType() != type)
    return nullptr;
  return ConstantOp::create(builder, loc, typedAttr);
}
