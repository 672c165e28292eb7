//===- GatheredWalk.h - find ops of a few kinds in long blocks --*- C++ -*-===//
//
// The passes that look for a few kinds of operations in an output file follow
// a block list of millions of operations, far larger than the caches, and
// each step waits for the load of the next operation. Following the list from
// both ends at once keeps two such loads in flight. Only the operations of
// the kinds, and those with regions, are kept on the way; they are visited
// once their block has been followed, in block order. A pass that changes
// many of the operations it visits is better served by Operation::walk, which
// visits each one while it is still in the cache.
//
//===----------------------------------------------------------------------===//

#ifndef ZEL_TRANSFORMS_GATHEREDWALK_H
#define ZEL_TRANSFORMS_GATHEREDWALK_H

#include "mlir/IR/Block.h"
#include "mlir/IR/Operation.h"
#include "mlir/IR/Visitors.h"

#include "llvm/ADT/SmallVector.h"

namespace vaskor {

namespace detail {
template <typename... OpTys> bool isGathered(mlir::Operation *op) {
  return op->getNumRegions() != 0 || llvm::isa<OpTys...>(op);
}

template <typename... OpTys, typename Fn>
bool gatheredWalkImpl(mlir::Operation *op, Fn &fn) {
  for (mlir::Region &region : op->getRegions())
    for (mlir::Block &block : region) {
      llvm::SmallVector<mlir::Operation *> front, back;
      mlir::Block::iterator it = block.begin(), end = block.end();
      while (it != end) {
        if (isGathered<OpTys...>(&*it))
          front.push_back(&*it);
        if (++it == end)
          break;
        --end;
        if (isGathered<OpTys...>(&*end))
          back.push_back(&*end);
      }
      front.append(back.rbegin(), back.rend());
      for (mlir::Operation *nested : front)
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

} // namespace vaskor

#endif // ZEL_TRANSFORMS_GATHEREDWALK_H
