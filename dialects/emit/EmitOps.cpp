//===- EmitOps.cpp - the operations of emit -------------------------------===//
//
// The builders of emit.file and emit.ref.
//
//===----------------------------------------------------------------------===//

#include "zel/Dialect/Emit/EmitOps.h"

using namespace mlir;
using namespace vaskor::emit;

// Fills in the OperationState of the two emit operations before they are created: a file gets its
// name and a region with one block, a reference gets a flat symbol.
void FileOp::build(OpBuilder &builder, OperationState &state,
                   const llvm::Twine &fileName,
                   llvm::function_ref<void()> bodyBuilder) {
  state.addAttribute(getFileNameAttrName(state.name),
                     builder.getStringAttr(fileName));
  Region *body = state.addRegion();
  Block *block = new Block();
  body->push_back(block);
  // A null bodyBuilder leaves the block empty. Otherwise the guard restores the caller's insertion
  // point once the body is built.
  if (bodyBuilder) {
    OpBuilder::InsertionGuard guard(builder);
    builder.setInsertionPointToStart(block);
    bodyBuilder();
  }
}

void RefOp::build(OpBuilder &builder, OperationState &state,
                  llvm::StringRef symName) {
  state.addAttribute(getTargetAttrName(state.name),
                     FlatSymbolRefAttr::get(builder.getContext(), symName));
}

#define GET_OP_CLASSES
#include "zel/Dialect/Emit/EmitOps.cpp.inc"
