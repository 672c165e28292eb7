#include "zel/Dialect/Zel/ZelDialect.h"
#include "zel/Dialect/Zel/ZelOps.h"

using namespace mlir;
using namespace vaskor::zel;

#include "zel/Dialect/Zel/ZelDialect.cpp.inc"

void ZelDialect::initialize() {
  addOperations<
#define GET_OP_LIST
#include "zel/Dialect/Zel/ZelOps.cpp.inc"
      >();
}

#define GET_OP_CLASSES
#include "zel/Dialect/Zel/ZelOps.cpp.inc"
