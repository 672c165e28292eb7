//===- InitAllDialects.h - the dialects zel tools load ----------*- C++ -*-===//
//
// One list of the dialects a zel module may use, for every tool that parses
// one (zel-opt, zel-gen, the fuzz target), so that a new dialect is added in
// one place.
//
//===----------------------------------------------------------------------===//

#ifndef ZEL_INITALLDIALECTS_H
#define ZEL_INITALLDIALECTS_H

#include "mlir/Dialect/Arith/IR/Arith.h"
#include "mlir/Dialect/ControlFlow/IR/ControlFlow.h"
#include "mlir/Dialect/Index/IR/IndexDialect.h"
#include "mlir/Dialect/SCF/IR/SCF.h"
#include "mlir/IR/DialectRegistry.h"

#include "zel/Dialect/Emit/EmitDialect.h"
#include "zel/Dialect/RISCV/RISCVDialect.h"
#include "zel/Dialect/Zel/ZelDialect.h"

namespace vaskor {

inline void registerAllDialects(mlir::DialectRegistry &registry) {
  registry.insert<mlir::arith::ArithDialect, mlir::cf::ControlFlowDialect,
                  mlir::index::IndexDialect, mlir::scf::SCFDialect,
                  emit::EmitDialect, zel::ZelDialect, riscv::RISCVDialect>();
}

} // namespace vaskor

#endif // ZEL_INITALLDIALECTS_H
