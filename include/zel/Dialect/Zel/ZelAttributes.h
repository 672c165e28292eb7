//===- ZelAttributes.h - zel attributes -------------------------*- C++ -*-===//
//
// The attributes and enums of the zel dialect.
//
//===----------------------------------------------------------------------===//

#ifndef ZEL_DIALECT_ZEL_ZELATTRIBUTES_H
#define ZEL_DIALECT_ZEL_ZELATTRIBUTES_H

#include "mlir/IR/Attributes.h"
#include "mlir/IR/BuiltinAttributeInterfaces.h"
#include "mlir/IR/BuiltinAttributes.h"
#include "llvm/ADT/APInt.h"
#include "llvm/ADT/DenseSet.h"

#include "zel/Dialect/Zel/ZelInterfaces.h"
#include "zel/Dialect/Zel/ZelTypes.h"

#include "zel/Dialect/Zel/ZelEnums.h.inc"

#define GET_ATTRDEF_CLASSES
#include "zel/Dialect/Zel/ZelAttributes.h.inc"

#endif // ZEL_DIALECT_ZEL_ZELATTRIBUTES_H
