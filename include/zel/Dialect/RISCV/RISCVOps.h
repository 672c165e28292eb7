#ifndef ZEL_DIALECT_RISCV_RISCVOPS_H
#define ZEL_DIALECT_RISCV_RISCVOPS_H

#include "mlir/IR/Builders.h"
#include "mlir/IR/OpDefinition.h"
#include "mlir/IR/Matchers.h"
#include "mlir/IR/OpImplementation.h"

#include "zel/Dialect/RISCV/RISCVAttributes.h"
#include "zel/Dialect/RISCV/RISCVDialect.h"
#include "zel/Dialect/RISCV/RISCVEncoding.h"
#include "zel/Dialect/RISCV/RISCVTypes.h"
#include "zel/Dialect/Zel/ZelOps.h"

namespace vaskor::riscv {

/// Converts the constant attribute of one operand for the encoder: a
/// register attribute, an immediate or a label; anything else is invalid.
OperandValue getOperandValue(mlir::Attribute attr);

/// InstructionOpInterface for every instruction operation, driven by the
/// operation's InstInfo and modifiers.
void printInstructionAssembly(llvm::raw_ostream &os, const InstInfo &info,
                              const Modifiers &modifiers,
                              llvm::ArrayRef<mlir::Attribute> operands);
void printInstructionBinary(llvm::raw_ostream &os, const InstInfo &info,
                            const Modifiers &modifiers,
                            llvm::ArrayRef<mlir::Attribute> operands);

/// Rejects constant operands the instruction cannot encode.
llvm::LogicalResult verifyInstruction(mlir::Operation *op,
                                      const InstInfo &info);

/// Builds, at the builder's insertion point, the constraint that `reg` is not
/// x0: register_to_index, index.constant 0, index.cmp ne and zel.constraint.
void materializeNonZeroRegister(mlir::OpBuilder &builder, mlir::Location loc,
                                mlir::Value reg);

} // namespace vaskor::riscv

#define GET_OP_CLASSES
#include "zel/Dialect/RISCV/RISCVOps.h.inc"

#endif // ZEL_DIALECT_RISCV_RISCVOPS_H
