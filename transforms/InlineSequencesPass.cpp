//===- InlineSequencesPass.cpp - inline and interleave sequences ----------===//
//
// Resolves the chains get_sequence -> substitute_sequence -> randomize_sequence
// -> interleave_sequences -> embed_sequence inside every test and replaces each
// embedding by copies of the operations of the sequence body it stands for.
//
//===----------------------------------------------------------------------===//

#include "mlir/IR/Builders.h"
#include "mlir/IR/OpImplementation.h"

#include "zel/Dialect/Zel/ZelOpVisitors.h"
#include "zel/Dialect/Zel/ZelOps.h"
#include "zel/Transforms/Passes.h"

#include "mlir/IR/IRMapping.h"
#include "mlir/IR/SymbolTable.h"
#include "llvm/ADT/DenseMap.h"
#include "llvm/ADT/SmallVector.h"

#include <memory>
#include <utility>
#include <vector>

namespace vaskor {
namespace zel {
#define GEN_PASS_DEF_INLINESEQUENCESPASS
#include "zel/Transforms/Passes.h.inc"
} // namespace zel
} // namespace vaskor

using namespace mlir;
using namespace vaskor;
using namespace vaskor::zel;

namespace {

enum class DeletionKind { Keep, Delete };

/// Resolves and inlines the sequence operations of test bodies for one run of
/// the pass.
class SequenceInliner
    : public ZelOpVisitor<SequenceInliner, FailureOr<DeletionKind>> {
public:
  using ZelOpVisitor<SequenceInliner, FailureOr<DeletionKind>>::visitOp;

  SequenceInliner(ModuleOp module, bool failOnRemaining)
      : symbolTable(module), failOnRemaining(failOnRemaining) {}

  /// Resolves and inlines the sequence operations of `block`, and with
  /// fail-on-remaining set also those of the blocks nested in its operations.
  LogicalResult inlineSequences(Block &block);

  /// The block whose operations make up the sequence `sequence` stands for,
  /// and the argument bindings to apply when copying them. The entry stays
  /// valid until the next one is recorded. Each call handles one use of
  /// `sequence`.
  FailureOr<const std::pair<Block *, IRMapping> *>
  getMaterializedSequence(Value sequence, Location loc);

  FailureOr<DeletionKind> visitOp(GetSequenceOp op);
  FailureOr<DeletionKind> visitOp(SubstituteSequenceOp op);
  FailureOr<DeletionKind> visitOp(RandomizeSequenceOp op);
  FailureOr<DeletionKind> visitOp(EmbedSequenceOp op);
  FailureOr<DeletionKind> visitOp(InterleaveSequencesOp op);

  FailureOr<DeletionKind> visitUnhandledOp(Operation *) {
    return DeletionKind::Keep;
  }
  FailureOr<DeletionKind> visitExternalOp(Operation *) {
    return DeletionKind::Keep;
  }

  uint64_t numSequencesInlined = 0;
  uint64_t numSequencesInterleaved = 0;

private:
  /// Whether `root` refers, directly or through other sequences, to a
  /// sequence that refers back to itself. Inlining such a sequence would
  /// never end.
  bool reachesCycle(SequenceOp root);

  SymbolTable symbolTable;
  bool failOnRemaining;

  /// Sequence-typed value -> (body block, bindings of its arguments).
  DenseMap<Value, std::pair<Block *, IRMapping>> materialized;

  /// Records that `result` stands for `block` with `bindings`.
  void record(Value result, Block *block, IRMapping bindings);

  /// Blocks built for interleavings, in the order they were built. They are
  /// never inserted into a region; they and the copies in them live until the
  /// end of the run.
  std::vector<std::unique_ptr<Block>> interleavingBlocks;

  /// For each interleaving block, the uses of the values standing for it
  /// that the walk has not handled yet. The embedding that handles the last
  /// of them moves the operations out of the block instead of copying them:
  /// nothing would read the block again.
  DenseMap<Block *, size_t> pendingUses;

  enum class CycleMark { Visiting, Clean, ReachesCycle };
  DenseMap<Operation *, CycleMark> cycleMarks;
};

} // namespace

LogicalResult SequenceInliner::inlineSequences(Block &block) {
  SmallVector<Operation *> toErase;
  size_t firstInterleaving = interleavingBlocks.size();

  // The successor is read only after the current operation was handled, so
  // copies an embedding inserts right after it are visited and resolved too.
  for (Operation *op = block.empty() ? nullptr : &block.front(); op;
       op = op->getNextNode()) {
    if (failOnRemaining)
      for (Region &region : op->getRegions())
        for (Block &nested : region)
          if (failed(inlineSequences(nested)))
            return failure();

    FailureOr<DeletionKind> result = dispatchOpVisitor(op);
    if (failed(result))
      return failure();
    if (*result == DeletionKind::Delete)
      toErase.push_back(op);
  }

  // Copies in an interleaving block may use values of this block (the
  // arguments a substitution bound). An interleaving built while this block
  // was walked is reached only through values of this block or of blocks
  // nested in it, all of which have been handled now: drop its uses so that
  // the values can be erased.
  for (size_t i = firstInterleaving, e = interleavingBlocks.size(); i != e; ++i)
    interleavingBlocks[i]->dropAllReferences();

  // Users come after their definitions, so erasing from the back removes
  // every handled user before the operation defining its operand. An
  // operation whose result is still used by something this pass does not
  // resolve (an operation of another dialect, or one in a nested region that
  // was not entered) stays, together with the chain feeding it, so that no
  // use is left dangling.
  for (Operation *op : llvm::reverse(toErase)) {
    if (!op->use_empty())
      continue;
    for (Value result : op->getResults())
      materialized.erase(result);
    op->erase();
  }
  return success();
}

FailureOr<const std::pair<Block *, IRMapping> *>
SequenceInliner::getMaterializedSequence(Value sequence, Location loc) {
  auto it = materialized.find(sequence);
  if (it == materialized.end()) {
    if (failOnRemaining)
      return mlir::emitError(loc)
             << "sequence operand could not be resolved; it was likely "
                "produced by an op or block argument not supported by this "
                "pass";
    return failure();
  }
  auto pending = pendingUses.find(it->second.first);
  if (pending != pendingUses.end() && pending->second != 0)
    --pending->second;
  return &it->second;
}

void SequenceInliner::record(Value result, Block *block, IRMapping bindings) {
  auto pending = pendingUses.find(block);
  if (pending != pendingUses.end())
    pending->second += std::distance(result.use_begin(), result.use_end());
  materialized[result] = {block, std::move(bindings)};
}

bool SequenceInliner::reachesCycle(SequenceOp root) {
  auto known = cycleMarks.find(root);
  if (known != cycleMarks.end() && known->second != CycleMark::Visiting)
    return known->second == CycleMark::ReachesCycle;

  // Iterative depth-first search over the sequences named by get_sequence
  // operations in sequence bodies; each sequence is examined once per run.
  struct Frame {
    Operation *sequence;
    SmallVector<Operation *> successors;
    unsigned next = 0;
    bool reachesCycle = false;
  };
  SmallVector<Frame> stack;
  auto push = [&](SequenceOp sequence) {
    Frame frame{sequence, {}, 0, false};
    sequence.walk([&](GetSequenceOp get) {
      if (auto target = symbolTable.lookup<SequenceOp>(
              get.getSequenceAttr().getRootReference()))
        frame.successors.push_back(target);
    });
    cycleMarks[sequence] = CycleMark::Visiting;
    stack.push_back(std::move(frame));
  };

  push(root);
  while (!stack.empty()) {
    Frame &frame = stack.back();
    if (frame.next == frame.successors.size()) {
      CycleMark mark =
          frame.reachesCycle ? CycleMark::ReachesCycle : CycleMark::Clean;
      cycleMarks[frame.sequence] = mark;
      stack.pop_back();
      if (!stack.empty() && mark == CycleMark::ReachesCycle)
        stack.back().reachesCycle = true;
      continue;
    }
    Operation *successor = frame.successors[frame.next++];
    auto it = cycleMarks.find(successor);
    if (it == cycleMarks.end()) {
      push(cast<SequenceOp>(successor));
      continue;
    }
    // A sequence still on the stack closes a cycle. Marking the current
    // frame suffices: the mark passes to each frame below it as it is popped.
    if (it->second != CycleMark::Clean)
      frame.reachesCycle = true;
  }
  return cycleMarks[root] == CycleMark::ReachesCycle;
}

FailureOr<DeletionKind> SequenceInliner::visitOp(GetSequenceOp op) {
  StringAttr name = op.getSequenceAttr().getRootReference();
  auto sequence = symbolTable.lookup<SequenceOp>(name);
  if (!sequence)
    return op.emitOpError("referenced sequence not found");
  if (reachesCycle(sequence))
    return op.emitOpError("referenced sequence '")
           << name.getValue()
           << "' cannot be inlined: expanding it reaches a recursive sequence";
  materialized[op.getResult()] = {&sequence.getBodyRegion().front(),
                                  IRMapping()};
  return DeletionKind::Delete;
}

FailureOr<DeletionKind> SequenceInliner::visitOp(SubstituteSequenceOp op) {
  auto input = getMaterializedSequence(op.getSequence(), op.getLoc());
  if (failed(input))
    return failure();
  Block *block = (*input)->first;
  IRMapping bindings = (*input)->second;
  for (auto [arg, replacement] :
       llvm::zip(block->getArguments(), op.getReplacements()))
    bindings.map(arg, replacement);
  record(op.getResult(), block, std::move(bindings));
  return DeletionKind::Delete;
}

FailureOr<DeletionKind> SequenceInliner::visitOp(RandomizeSequenceOp op) {
  auto input = getMaterializedSequence(op.getSequence(), op.getLoc());
  if (failed(input))
    return failure();
  record(op.getResult(), (*input)->first, (*input)->second);
  return DeletionKind::Delete;
}

FailureOr<DeletionKind> SequenceInliner::visitOp(EmbedSequenceOp op) {
  auto input = getMaterializedSequence(op.getSequence(), op.getLoc());
  if (failed(input))
    return failure();
  Block *block = (*input)->first;
  ++numSequencesInlined;

  // The last use of an interleaving takes its operations. Their operands are
  // values of the test or results of operations of the same block, so they
  // need no remapping.
  auto pending = pendingUses.find(block);
  if (pending != pendingUses.end() && pending->second == 0) {
    size_t numMoved = block->getOperations().size();
    op->getBlock()->getOperations().splice(std::next(op->getIterator()),
                                           block->getOperations());
    Operation *moved = op->getNextNode();
    for (size_t i = 0; i != numMoved; ++i, moved = moved->getNextNode())
      moved->setLoc(op.getLoc());
    return DeletionKind::Delete;
  }

  IRMapping bindings = (*input)->second;
  OpBuilder builder(op.getContext());
  builder.setInsertionPointAfter(op);
  for (Operation &toCopy : *block) {
    Operation *copy = builder.clone(toCopy, bindings);
    copy->setLoc(op.getLoc());
  }
  return DeletionKind::Delete;
}

FailureOr<DeletionKind> SequenceInliner::visitOp(InterleaveSequencesOp op) {
  // One mapping for all copies. It starts with the bindings of every operand,
  // so that copies refer to the bound values, and records the results of each
  // copy, so that results copied earlier are remapped when a later operation
  // of the same body uses them.
  SmallVector<Block *> blocks;
  IRMapping mapping;
  for (Value operand : op.getSequences()) {
    auto input = getMaterializedSequence(operand, op.getLoc());
    if (failed(input))
      return failure();
    blocks.push_back((*input)->first);
    for (auto [from, to] : (*input)->second.getValueMap())
      mapping.map(from, to);
  }

  interleavingBlocks.push_back(std::make_unique<Block>());
  Block *interleaved = interleavingBlocks.back().get();
  // The block has no parent region, so the builder takes the context from
  // the op.
  OpBuilder builder(op.getContext());
  builder.setInsertionPointToEnd(interleaved);

  unsigned numSequences = blocks.size();
  unsigned batchSize = op.getBatchSize();
  SmallVector<Block::iterator> cursors;
  for (Block *block : blocks)
    cursors.push_back(block->begin());

  // One turn on sequence i: copy up to and including the batchSize-th
  // instruction. Returns whether the sequence ran out.
  auto takeTurn = [&](unsigned i) {
    unsigned count = 0;
    while (true) {
      if (cursors[i] == blocks[i]->end())
        return true;
      Operation *copy = builder.clone(*cursors[i], mapping);
      if (isa<InstructionOpInterface>(copy))
        ++count;
      ++cursors[i];
      if (count == batchSize)
        return false;
    }
  };

  // The sequences not yet run out, in operand order. Each round gives every
  // one of them a turn; those that run out are dropped, so that skipping
  // them costs nothing in later rounds.
  SmallVector<unsigned> active;
  if (batchSize != 0)
    for (unsigned i = 0; i != numSequences; ++i)
      active.push_back(i);
  while (!active.empty()) {
    unsigned kept = 0;
    for (unsigned k = 0, e = active.size(); k != e; ++k)
      if (!takeTurn(active[k]))
        active[kept++] = active[k];
    active.truncate(kept);
  }

  pendingUses[interleaved] = 0;
  record(op.getResult(), interleaved, IRMapping());
  numSequencesInterleaved += numSequences;
  return DeletionKind::Delete;
}

namespace {
struct InlineSequencesPass
    : public zel::impl::InlineSequencesPassBase<InlineSequencesPass> {
  using Base::Base;
  void runOnOperation() override;
};
} // namespace

void InlineSequencesPass::runOnOperation() {
  ModuleOp module = getOperation();
  SequenceInliner inliner(module, failOnRemaining);

  if (module.getOps<SequenceOp>().empty())
    return;

  for (auto test : module.getOps<TestOp>()) {
    if (failed(inliner.inlineSequences(test.getBodyRegion().front())) &&
        failOnRemaining)
      return signalPassFailure();
  }

  numSequencesInlined = inliner.numSequencesInlined;
  numSequencesInterleaved = inliner.numSequencesInterleaved;
}
