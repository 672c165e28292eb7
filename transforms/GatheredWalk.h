//===- GatheredWalk.h - find ops of a few kinds in long blocks --*- C++ -*-===//
//
// The passes that look for a few kinds of operations in an output file follow
// a block list of millions of operations, far larger than the caches, and
// each step waits for the load of the next operation. Following the list from
// both ends at once keeps two such loads in flight. The operations met from
// the front are visited at once; those met from the back, if of the kinds or
// with regions, are kept and visited after the two ends meet, so that the
// order is the block order. A pass that changes most of the operations it
// visits is better served by Operation::walk, which visits every one while
// it is still in the cache.
//
//===----------------------------------------------------------------------===//

#ifndef ZEL_TRANSFORMS_GATHEREDWALK_H
#define ZEL_TRANSFORMS_GATHEREDWALK_H

#include "mlir/IR/Block.h"
#include "mlir/IR/Operation.h"
#include "mlir/IR/Visitors.h"

#include "llvm/ADT/STLExtras.h"
#include "llvm/ADT/SmallVector.h"

namespace vaskor {

namespace detail {
template <typename... OpTys>
bool isGathered(mlir::Operation *op) {
  return op->getNumRegions() != 0 || llvm::isa<OpTys...>(op);
}

template <typename... OpTys, typename Fn>
bool gatheredWalkImpl(mlir::Operation *op, Fn &fn) {
  for (mlir::Region &region : op->getRegions())
    for (mlir::Block &block : region) {
      llvm::SmallVector<mlir::Operation *> back;
      mlir::Block::iterator it = block.begin(), end = block.end();
      while (it != end) {
        // Stepped past first, since `fn` may erase it.
        mlir::Operation *nested = &*it++;
        if (isGathered<OpTys...>(nested) &&
            !gatheredWalkImpl<OpTys...>(nested, fn))
          return false;
        if (it == end)
          break;
        --end;
        if (isGathered<OpTys...>(&*end))
          back.push_back(&*end);
      }
      for (mlir::Operation *nested : llvm::reverse(back))
        if (!gatheredWalkImpl<OpTys...>(nested, fn))
          return false;
    }
  return !llvm::isa<OpTys...>(op) || !fn(op).wasInterrupted();
}
} // namespace detail

/// Calls `fn(Operation *) -> WalkResult` on every operation of one of the
/// kinds `OpTys` nested in `root`, and on `root` if it is one, in the order of
/// Operation::walk, and stops at the first interrupt. `fn` may erase the
/// operation it is given and insert operations before it, which are not
/// visited; it must not erase or move any other operation.
template <typename... OpTys, typename Fn>
mlir::WalkResult gatheredWalk(mlir::Operation *root, Fn &&fn) {
  return detail::gatheredWalkImpl<OpTys...>(root, fn)
             ? mlir::WalkResult::advance()
             : mlir::WalkResult::interrupt();
}

/// Appends the operations of `block` itself to `ops`, in block order. Follows
/// the block from both ends at once, for the same reason as gatheredWalk. A
/// pass that goes over a long block more than once is served better by the
/// list than by the block: the list gives the addresses up front, so the
/// processor can load the operations ahead.
inline void listBlockOps(mlir::Block &block,
                         llvm::SmallVectorImpl<mlir::Operation *> &ops) {
  llvm::SmallVector<mlir::Operation *> back;
  mlir::Block::iterator front = block.begin(), end = block.end();
  while (front != end) {
    ops.push_back(&*front++);
    if (front == end)
      break;
    back.push_back(&*--end);
  }
  ops.append(back.rbegin(), back.rend());
}

/// Whether `block` itself (not the regions of its operations) holds an
/// operation of one of the kinds `OpTys`. Follows the block from both ends at
/// once, for the same reason as gatheredWalk, and stops at the first found.
template <typename... OpTys>
bool blockHoldsOp(mlir::Block &block) {
  mlir::Block::iterator front = block.begin(), back = block.end();
  while (front != back) {
    if (llvm::isa<OpTys...>(*front++))
      return true;
    if (front == back)
      break;
    if (llvm::isa<OpTys...>(*--back))
      return true;
  }
  return false;
}

} // namespace vaskor

#endif // ZEL_TRANSFORMS_GATHEREDWALK_H
