//===- ZelInterfaces.cpp - the interfaces of zel --------------------------===//
//
// The generated definitions of the zel operation, attribute and type
// interfaces.
//
//===----------------------------------------------------------------------===//

#include "zel/Dialect/Zel/ZelInterfaces.h"

using namespace mlir;

#include "zel/Dialect/Zel/ZelAttrInterfaces.cpp.inc"
#include "zel/Dialect/Zel/ZelOpInterfaces.cpp.inc"
#include "zel/Dialect/Zel/ZelTypeInterfaces.cpp.inc"
