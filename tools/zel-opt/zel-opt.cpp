//===- zel-opt.cpp - parse, transform and print zel IR --------------------===//

#include "zel/InitAllDialects.h"
#include "mlir/Dialect/Arith/IR/Arith.h"
#include "mlir/Dialect/ControlFlow/IR/ControlFlow.h"
#include "mlir/Dialect/Index/IR/IndexDialect.h"
#include "mlir/Dialect/SCF/IR/SCF.h"
#include "mlir/IR/DialectRegistry.h"
#include "mlir/Tools/mlir-opt/MlirOptMain.h"
#include "mlir/Transforms/Passes.h"

#include "zel/Dialect/Emit/EmitDialect.h"
#include "zel/Dialect/RISCV/RISCVDialect.h"
#include "zel/Dialect/Zel/ZelDialect.h"
#include "zel/Support/Support.h"
#include "zel/Transforms/Passes.h"
#include "zel/Transforms/Pipelines.h"

// All registration has to come before MlirOptMain, which builds its command line options from the
// passes and pipelines registered by then; one added after the call could not be named on the
// command line.
int main(int argc, char **argv) {
  mlir::DialectRegistry registry;
  vaskor::registerAllDialects(registry);

  mlir::registerCSEPass();
  mlir::registerSymbolDCEPass();
  mlir::registerCanonicalizerPass();
  vaskor::zel::registerZelPasses();
  vaskor::zel::registerPipelines();
  // Registered through a factory: MLIR calls it to read the pass's argument and description, and
  // again for each instance a pipeline needs.
  mlir::registerPass([] { return vaskor::createSimpleCanonicalizerPass(); });

  return mlir::asMainReturnCode(
      mlir::MlirOptMain(argc, argv, "zel optimizer driver\n", registry));
}
