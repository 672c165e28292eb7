//===- ZelDialect.h - the zel dialect ---------------------------*- C++ -*-===//
//
// The dialect of randomized processor tests.
//
//===----------------------------------------------------------------------===//

#ifndef ZEL_DIALECT_ZEL_ZELDIALECT_H
#define ZEL_DIALECT_ZEL_ZELDIALECT_H

#include "mlir/IR/Dialect.h"

#include <array>
#include <atomic>

#include "zel/Dialect/Zel/ZelDialect.h.inc"

#endif // ZEL_DIALECT_ZEL_ZELDIALECT_H
