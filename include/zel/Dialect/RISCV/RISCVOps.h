#ifndef ZEL_DIALECT_RISCV_RISCVOPS_H
#define ZEL_DIALECT_RISCV_RISCVOPS_H

#include "mlir/IR/Builders.h"
#include "mlir/IR/OpDefinition.h"
#include "mlir/IR/OpImplementation.h"

#include "zel/Dialect/RISCV/RISCVDialect.h"

#define GET_OP_CLASSES
#include "zel/Dialect/RISCV/RISCVOps.h.inc"

#endif // ZEL_DIALECT_RISCV_RISCVOPS_H
