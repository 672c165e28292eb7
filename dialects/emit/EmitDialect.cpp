//===- EmitDialect.cpp - the emit dialect ---------------------------------===//
//
// Registers the operations of the emit dialect: output files and the
// references to what goes into them.
//
//===----------------------------------------------------------------------===//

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
