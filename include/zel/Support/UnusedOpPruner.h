#ifndef ZEL_SUPPORT_UNUSEDOPPRUNER_H
#define ZEL_SUPPORT_UNUSEDOPPRUNER_H

#include "mlir/IR/Operation.h"
#include "mlir/IR/Value.h"
#include "llvm/ADT/SmallPtrSet.h"

namespace vaskor {

/// Erases replaced operations and, on request, whatever fed only them:
/// operations without uses or side effects and block arguments nothing uses,
/// transitively.
class UnusedOpPruner {
public:
  /// Erases `op`, whose results must have no uses left, and remembers the
  /// producers of its operands as candidates.
  void eraseNow(mlir::Operation *op);

  /// Erases every remembered candidate that has become dead, transitively.
  void eraseNow();

private:
  void queue(mlir::Value value);

  llvm::SmallPtrSet<mlir::Operation *, 4> opsToCheck;
  llvm::SmallPtrSet<mlir::BlockArgument, 4> argsToCheck;
};

} // namespace vaskor

#endif // ZEL_SUPPORT_UNUSEDOPPRUNER_H
