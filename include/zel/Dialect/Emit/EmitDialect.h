//===- EmitDialect.h - the emit dialect -------------------------*- C++ -*-===//
//
// The dialect of output files.
//
//===----------------------------------------------------------------------===//

#ifndef ZEL_DIALECT_EMIT_EMITDIALECT_H
#define ZEL_DIALECT_EMIT_EMITDIALECT_H

#include "mlir/IR/Dialect.h"

#include "zel/Dialect/Emit/EmitDialect.h.inc"

#endif // ZEL_DIALECT_EMIT_EMITDIALECT_H
