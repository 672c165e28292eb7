#ifndef ZEL_DIALECT_RISCV_RISCVDIALECT_H
#define ZEL_DIALECT_RISCV_RISCVDIALECT_H

#include "mlir/Dialect/Index/IR/IndexDialect.h"
#include "mlir/IR/Dialect.h"

#include "zel/Dialect/Zel/ZelDialect.h"

#include "zel/Dialect/RISCV/RISCVDialect.h.inc"

#endif // ZEL_DIALECT_RISCV_RISCVDIALECT_H
