#ifndef ZEL_DIALECT_RISCV_RISCVTYPES_H
#define ZEL_DIALECT_RISCV_RISCVTYPES_H

#include "mlir/IR/BuiltinAttributes.h"
#include "mlir/IR/Types.h"

#include "zel/Dialect/RISCV/RISCVDialect.h"
#include "zel/Dialect/Zel/ZelInterfaces.h"

#define GET_TYPEDEF_CLASSES
#include "zel/Dialect/RISCV/RISCVTypes.h.inc"

#endif // ZEL_DIALECT_RISCV_RISCVTYPES_H
