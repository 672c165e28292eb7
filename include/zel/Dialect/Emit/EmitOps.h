//===- EmitOps.h - emit.file and emit.ref -----------------------*- C++ -*-===//
//
// An output file and the references to what goes into it.
//
//===----------------------------------------------------------------------===//

#ifndef ZEL_DIALECT_EMIT_EMITOPS_H
#define ZEL_DIALECT_EMIT_EMITOPS_H

#include "mlir/Bytecode/BytecodeOpInterface.h"
#include "mlir/IR/Builders.h"
#include "mlir/IR/BuiltinAttributes.h"
#include "mlir/IR/OpDefinition.h"
#include "mlir/IR/OpImplementation.h"
#include "mlir/IR/RegionKindInterface.h"
#include "mlir/IR/SymbolTable.h"

#include "zel/Dialect/Emit/EmitDialect.h"

#define GET_OP_CLASSES
#include "zel/Dialect/Emit/EmitOps.h.inc"

#endif // ZEL_DIALECT_EMIT_EMITOPS_H
