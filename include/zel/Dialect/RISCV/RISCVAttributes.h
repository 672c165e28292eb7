#ifndef ZEL_DIALECT_RISCV_RISCVATTRIBUTES_H
#define ZEL_DIALECT_RISCV_RISCVATTRIBUTES_H

#include "mlir/IR/Attributes.h"
#include "mlir/IR/BuiltinAttributeInterfaces.h"

#include "zel/Dialect/RISCV/RISCVTypes.h"
#include "zel/Dialect/Zel/ZelInterfaces.h"

#include "zel/Dialect/RISCV/RISCVEnums.h.inc"

#define GET_ATTRDEF_CLASSES
#include "zel/Dialect/RISCV/RISCVAttributes.h.inc"

#endif // ZEL_DIALECT_RISCV_RISCVATTRIBUTES_H
