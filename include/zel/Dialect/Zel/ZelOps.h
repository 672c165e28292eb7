//===- ZelOps.h - zel operations --------------------------------*- C++ -*-===//
//
// The operations of the zel dialect.
//
//===----------------------------------------------------------------------===//

#ifndef ZEL_DIALECT_ZEL_ZELOPS_H
#define ZEL_DIALECT_ZEL_ZELOPS_H

#include "mlir/Bytecode/BytecodeOpInterface.h"
#include "mlir/IR/Builders.h"
#include "mlir/IR/BuiltinOps.h"
#include "mlir/IR/OpDefinition.h"
#include "mlir/IR/Matchers.h"
#include "mlir/IR/OpImplementation.h"
#include "mlir/IR/RegionKindInterface.h"
#include "mlir/IR/SymbolTable.h"
#include "mlir/Interfaces/ControlFlowInterfaces.h"
#include "mlir/Interfaces/InferTypeOpInterface.h"
#include "mlir/Interfaces/SideEffectInterfaces.h"

#include "zel/Dialect/Zel/ZelAttributes.h"
#include "zel/Dialect/Zel/ZelDialect.h"
#include "zel/Dialect/Zel/ZelInterfaces.h"
#include "zel/Dialect/Zel/ZelTypes.h"

namespace vaskor {
namespace zel {

/// The random generator of the test being elaborated. Operations that draw
/// from it read and write it, so that none of them is merged with another
/// or dropped.
struct RandomGeneratorResource
    : public mlir::SideEffects::Resource::Base<RandomGeneratorResource> {
  llvm::StringRef getName() override { return "RandomGenerator"; }
};

} // namespace zel
} // namespace vaskor

#define GET_OP_CLASSES
#include "zel/Dialect/Zel/ZelOps.h.inc"

namespace vaskor {
namespace zel {

/// The constant `value` holds, as m_Constant finds it, or null. A
/// zel.constant's value is read from its properties instead of through the
/// fold hook, which costs several hundred instructions per call.
inline mlir::Attribute getConstantValue(mlir::Value value) {
  if (auto constant = value.getDefiningOp<ConstantOp>())
    return constant.getProperties().value;
  mlir::Attribute attr;
  (void)mlir::matchPattern(value, mlir::m_Constant(&attr));
  return attr;
}

} // namespace zel
} // namespace vaskor

#endif // ZEL_DIALECT_ZEL_ZELOPS_H
