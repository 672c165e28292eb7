//===- UnusedOpPruner.h - erase operations that lost uses -------*- C++ -*-===//
//
// UnusedOpPruner: erases replaced operations and what fed only them.
//
//===----------------------------------------------------------------------===//

#ifndef ZEL_SUPPORT_UNUSEDOPPRUNER_H
#define ZEL_SUPPORT_UNUSEDOPPRUNER_H

#include "mlir/IR/Operation.h"
#include "mlir/IR/Value.h"
#include "llvm/ADT/SmallPtrSet.h"
#include "llvm/ADT/SmallVector.h"

namespace vaskor {

/// Erases replaced operations and, on request, whatever fed only them:
/// operations without uses or side effects and block arguments nothing uses,
/// transitively. Between the calls, anything the pruner may have queued must be
/// erased only through it. An argument stays when a predecessor is no
/// BranchOpInterface or produces that argument itself.
class UnusedOpPruner {
public:
  /// Erases `op`, whose results must have no uses left, and remembers the
  /// producers of its operands as candidates.
  void eraseNow(mlir::Operation *op);

  /// Erases every remembered candidate that has become dead, transitively.
  void eraseNow();

private:
  void queue(mlir::Value value);
  /// Forgets every queued operation and argument nested in `op`, which is
  /// about to be erased together with its regions.
  void forgetNested(mlir::Operation *op);
  bool pruneArgument(mlir::BlockArgument arg);

  llvm::SmallPtrSet<mlir::Operation *, 4> opsToCheck;
  llvm::SmallPtrSet<mlir::BlockArgument, 4> argsToCheck;
  // The sets decide membership; these stacks fix the order in which queued
  // elements are taken out, so that it does not depend on pointer values.
  // An entry whose element is no longer in its set is stale and skipped.
  llvm::SmallVector<mlir::Operation *, 4> opOrder;
  llvm::SmallVector<mlir::BlockArgument, 4> argOrder;
};

} // namespace vaskor

#endif // ZEL_SUPPORT_UNUSEDOPPRUNER_H
