#include "zel/Dialect/Emit/EmitDialect.h"
#include "zel/Dialect/Emit/EmitOps.h"

using namespace mlir;
using namespace vaskor::emit;

#include "zel/Dialect/Emit/EmitDialect.cpp.inc"

void EmitDialect::initialize() {
  addOperations<
#define GET_OP_LIST
#include "zel/Dialect/Emit/EmitOps.cpp.inc"
      >();
}
