//===- UnusedOpPruner.cpp - erase operations that lost their uses ---------===//
//
// UnusedOpPruner erases replaced operations and, on request, the operations
// and block arguments that fed only them, transitively.
//
//===----------------------------------------------------------------------===//

#include "zel/Support/UnusedOpPruner.h"

#include "mlir/IR/Block.h"
#include "mlir/Interfaces/ControlFlowInterfaces.h"
#include "mlir/Interfaces/SideEffectInterfaces.h"

using namespace vaskor;
using namespace mlir;

// Order of the worklists: an element is pushed only when it enters its set,
// and a popped entry is acted upon only if its element is still in the set.
// An entry left behind by an element that was erased while queued always sits
// below the entry of anything later allocated at the same address, so popping
// from the back never confuses the two.

void UnusedOpPruner::queue(Value value) {
  if (!value)
    return;
  if (Operation *def = value.getDefiningOp()) {
    if (opsToCheck.insert(def).second)
      opOrder.push_back(def);
    return;
  }
  auto arg = cast<BlockArgument>(value);
  if (argsToCheck.insert(arg).second)
    argOrder.push_back(arg);
}

void UnusedOpPruner::forgetNested(Operation *op) {
  if (op->getNumRegions() == 0 || (opsToCheck.empty() && argsToCheck.empty()))
    return;
  op->walk([&](Block *block) {
    for (BlockArgument arg : block->getArguments())
      argsToCheck.erase(arg);
  });
  op->walk([&](Operation *nested) {
    if (nested != op)
      opsToCheck.erase(nested);
  });
}

void UnusedOpPruner::eraseNow(Operation *op) {
  for (Value operand : op->getOperands())
    queue(operand);
  opsToCheck.erase(op);
  forgetNested(op);
  op->erase();
}

bool UnusedOpPruner::pruneArgument(BlockArgument arg) {
  if (!arg.use_empty())
    return false;
  Block *block = arg.getOwner();
  unsigned index = arg.getArgNumber();

  // Check every predecessor before changing any, so that an argument that
  // cannot be removed everywhere is left untouched.
  for (BlockOperand &use : block->getUses()) {
    auto branch = dyn_cast<BranchOpInterface>(use.getOwner());
    if (!branch)
      return false;
    SuccessorOperands operands =
        branch.getSuccessorOperands(use.getOperandNumber());
    // An argument the branch produces itself has no operand to remove.
    if (index < operands.getProducedOperandCount() || index >= operands.size())
      return false;
  }

  for (BlockOperand &use : block->getUses()) {
    auto branch = cast<BranchOpInterface>(use.getOwner());
    SuccessorOperands operands =
        branch.getSuccessorOperands(use.getOperandNumber());
    queue(operands[index]);
    operands.erase(index);
  }
  block->eraseArgument(index);
  return true;
}

void UnusedOpPruner::eraseNow() {
  while (!opOrder.empty() || !argOrder.empty()) {
    while (!opOrder.empty()) {
      Operation *op = opOrder.pop_back_val();
      if (!opsToCheck.erase(op))
        continue;
      if (!isOpTriviallyDead(op))
        continue;
      for (Value operand : op->getOperands())
        queue(operand);
      forgetNested(op);
      op->erase();
    }
    while (!argOrder.empty()) {
      BlockArgument arg = argOrder.pop_back_val();
      if (!argsToCheck.erase(arg))
        continue;
      pruneArgument(arg);
    }
  }
}
