//===- PropertiesOpBuilder.h - create many ops of one kind cheaply -*- C++ -*-===//
//
// The passes that replace one operation by another for every occurrence in a
// test create hundreds of thousands of operations of a single kind. The
// generated `create` functions look the operation name up by string and go
// through an OperationState and a NamedAttrList on every call. This builder
// resolves the name once and creates the operation directly from its
// properties, with no discardable attributes.
//
// Only for operations whose builder does nothing but set properties, operands
// and result types (no default attributes, no operand segments, no regions).
//
//===----------------------------------------------------------------------===//

#ifndef ZEL_TRANSFORMS_PROPERTIESOPBUILDER_H
#define ZEL_TRANSFORMS_PROPERTIESOPBUILDER_H

#include "mlir/IR/Builders.h"
#include "mlir/IR/BuiltinAttributes.h"
#include "mlir/IR/Operation.h"

namespace vaskor {

/// Creates an OpTy named `name` (resolved by the caller) from its results,
/// operands and properties (null for an op without any), with `attributes`
/// as its discardable attributes, at the builder's insertion point,
/// notifying the builder's listener like `OpBuilder::create` does.
template <typename OpTy>
OpTy createWithProperties(mlir::OpBuilder &builder, mlir::OperationName name,
                          mlir::DictionaryAttr attributes, mlir::Location loc,
                          mlir::TypeRange resultTypes,
                          mlir::ValueRange operands,
                          typename OpTy::Properties *properties) {
  mlir::Operation *op = mlir::Operation::create(
      loc, name, resultTypes, operands, attributes,
      mlir::OpaqueProperties(properties), /*successors=*/{},
      /*numRegions=*/0);
  builder.insert(op);
  return llvm::cast<OpTy>(op);
}

template <typename OpTy>
class PropertiesOpBuilder {
public:
  explicit PropertiesOpBuilder(mlir::MLIRContext *context)
      : name(OpTy::getOperationName(), context),
        noAttributes(mlir::DictionaryAttr::get(context)) {}

  /// Creates the operation at the builder's insertion point.
  OpTy create(mlir::OpBuilder &builder, mlir::Location loc,
              mlir::TypeRange resultTypes, mlir::ValueRange operands,
              typename OpTy::Properties &properties) {
    return createWithProperties<OpTy>(builder, name, noAttributes, loc,
                                      resultTypes, operands, &properties);
  }

private:
  mlir::OperationName name;
  mlir::DictionaryAttr noAttributes;
};

} // namespace vaskor

#endif // ZEL_TRANSFORMS_PROPERTIESOPBUILDER_H
