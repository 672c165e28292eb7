#ifndef ZEL_DIALECT_ZEL_ZELOPS_H
#define ZEL_DIALECT_ZEL_ZELOPS_H

#include "mlir/IR/Builders.h"
#include "mlir/IR/OpDefinition.h"
#include "mlir/IR/OpImplementation.h"

#include "zel/Dialect/Zel/ZelDialect.h"
#include "zel/Dialect/Zel/ZelInterfaces.h"

#define GET_OP_CLASSES
#include "zel/Dialect/Zel/ZelOps.h.inc"

#endif // ZEL_DIALECT_ZEL_ZELOPS_H
