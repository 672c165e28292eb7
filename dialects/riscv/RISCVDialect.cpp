#include "zel/Dialect/RISCV/RISCVDialect.h"
#include "zel/Dialect/RISCV/RISCVOps.h"

using namespace mlir;
using namespace vaskor::riscv;

#include "zel/Dialect/RISCV/RISCVDialect.cpp.inc"

void RISCVDialect::initialize() {
  addOperations<
#define GET_OP_LIST
#include "zel/Dialect/RISCV/RISCVOps.cpp.inc"
      >();
}

#define GET_OP_CLASSES
#include "zel/Dialect/RISCV/RISCVOps.cpp.inc"
