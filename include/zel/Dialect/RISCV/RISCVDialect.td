#ifndef ZEL_DIALECT_RISCV_RISCVDIALECT_TD
#define ZEL_DIALECT_RISCV_RISCVDIALECT_TD

include "mlir/IR/OpBase.td"

def RISCVDialect : Dialect {
  let name = "riscv";
  let summary = "The RISC-V instruction set (RV64IM, Zicsr)";
  let cppNamespace = "::vaskor::riscv";
}

#endif // ZEL_DIALECT_RISCV_RISCVDIALECT_TD
