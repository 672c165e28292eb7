//===- ZelInterfaces.h - zel interfaces -------------------------*- C++ -*-===//
//
// The operation, attribute and type interfaces through which an ISA dialect
// plugs into zel.
//
//===----------------------------------------------------------------------===//

#ifndef ZEL_DIALECT_ZEL_ZELINTERFACES_H
#define ZEL_DIALECT_ZEL_ZELINTERFACES_H

#include "mlir/IR/Attributes.h"
#include "mlir/IR/Builders.h"
#include "mlir/IR/BuiltinAttributeInterfaces.h"
#include "mlir/IR/OpDefinition.h"
#include "mlir/IR/Types.h"
#include "llvm/ADT/ArrayRef.h"
#include "llvm/ADT/StringRef.h"
#include "llvm/Support/raw_ostream.h"

#include <string>

#include "zel/Dialect/Zel/ZelAttrInterfaces.h.inc"
#include "zel/Dialect/Zel/ZelOpInterfaces.h.inc"
#include "zel/Dialect/Zel/ZelTypeInterfaces.h.inc"

#endif // ZEL_DIALECT_ZEL_ZELINTERFACES_H
