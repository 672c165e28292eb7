//===- InlineSequencesPass.cpp - inline and interleave sequences ----------===//
//
// Resolves the chains get_sequence -> substitute_sequence -> randomize_sequence
// -> interleave_sequences -> embed_sequence inside every test and replaces each
// embedding by copies of the operations of the sequence body it stands for.
//
//===----------------------------------------------------------------------===//

#include "GatheredWalk.h"

#include "mlir/IR/Builders.h"
#include "mlir/IR/OpImplementation.h"

#include "zel/Dialect/Zel/ZelOpVisitors.h"
#include "zel/Dialect/Zel/ZelOps.h"
#include "zel/Transforms/Passes.h"

#include "mlir/IR/IRMapping.h"
#include "mlir/IR/SymbolTable.h"
#include "llvm/ADT/DenseMap.h"
#include "llvm/ADT/ScopeExit.h"
#include "llvm/ADT/SmallPtrSet.h"
#include "llvm/ADT/SmallVector.h"

#include <algorithm>
#include <memory>
#include <optional>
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

/// An interleaving built by the pass. Its block is never inserted into a
/// region; it and the copies in it live until the end of the run, or until an
/// embedding takes the copies.
struct Interleaving {
  std::unique_ptr<Block> block = std::make_unique<Block>();
  /// Sequence body each operation of the block was copied from, in block
  /// order. Not sized up front: the length of a body is known only by
  /// walking it, and that walk, over operations not yet in the cache, costs
  /// more than letting the list grow; the usual short bodies fit inline.
  SmallVector<Block *, 8> opSources;
  /// The distinct entries of `opSources`, in order of first appearance.
  SmallVector<Block *, 2> sources;
  /// Uses of the values standing for the block that the walk has not handled
  /// yet. The embedding that handles the last of them moves the operations
  /// out of the block instead of copying them: nothing would read the block
  /// again. Never reaches 0 once a value standing for the block was bound to
  /// a sequence argument: copies of that sequence make uses nobody counted.
  size_t pendingUses = 0;
  bool escaped = false;
  /// Position in the inliner's list of interleavings.
  size_t index = 0;
};

/// What a sequence-typed value stands for: the block whose operations make
/// up the sequence and the bindings of its arguments (null: none).
struct Materialized {
  Block *block = nullptr;
  std::shared_ptr<const IRMapping> bindings;
  /// Set when `block` is an interleaving block.
  Interleaving *interleaving = nullptr;
  /// Uses of the value the walk has not handled yet; the entry is dropped
  /// with the last of them, so that the map holds only the values still
  /// ahead of the walk. A value bound to a sequence argument is kept until
  /// the end of the block: copies of that sequence make uses nobody counted.
  unsigned pendingUses = 0;
  bool bound = false;
};

/// Hashes a value by its address alone: the keys of a copy mapping are
/// values of one body, and a plain pointer hash spreads them well enough at a
/// fraction of the cost of the general one.
struct ValueAddressInfo : DenseMapInfo<Value> {
  static unsigned getHashValue(Value value) {
    return DenseMapInfo<void *>::getHashValue(value.getAsOpaquePointer());
  }
};

/// The values copies refer to instead of those of the body they are copied
/// from: the results of earlier copies and the arguments a substitution
/// bound. A lookup goes one level deep (a mapped value is not looked up
/// again), as with an IRMapping. The small inline table serves the usual
/// short sequence bodies without a heap allocation; an IRMapping with the
/// same entries is built only when an operation with regions or successors
/// has to be cloned through one.
class CopyMapping {
public:
  /// `bindings` (may be null) stays alive and unchanged while this mapping
  /// is used; it is consulted after the values mapped here.
  explicit CopyMapping(const IRMapping *bindings = nullptr)
      : bindings(bindings) {}

  /// Adds every binding of `other`; a key mapped already is mapped again.
  void addBindings(const IRMapping &other) {
    for (auto [from, to] : other.getValueMap())
      map(from, to);
  }

  Value lookup(Value value) const {
    auto it = values.find(value);
    if (it != values.end())
      return it->second;
    return bindings ? bindings->lookupOrDefault(value) : value;
  }

  void map(Value from, Value to) {
    values[from] = to;
    if (full)
      full->map(from, to);
  }

  /// An IRMapping holding the same entries, kept in step from now on.
  IRMapping &asIRMapping() {
    if (!full) {
      full.emplace();
      if (bindings)
        for (auto [from, to] : bindings->getValueMap())
          full->map(from, to);
      for (auto [from, to] : values)
        full->map(from, to);
    }
    return *full;
  }

private:
  const IRMapping *bindings;
  llvm::SmallDenseMap<Value, Value, 8, ValueAddressInfo> values;
  std::optional<IRMapping> full;
};

/// Inserts a copy of `op` at the builder's insertion point, its operands
/// remapped through `mapping`, with location `loc`, and maps its results.
/// What OpBuilder::clone gives; an operation with regions or successors is
/// cloned the usual way.
static Operation *copyOperation(OpBuilder &builder, Operation &op,
                                CopyMapping &mapping, Location loc) {
  if (op.getNumRegions() != 0 || op.getNumSuccessors() != 0) {
    IRMapping &full = mapping.asIRMapping();
    Operation *copy = builder.clone(op, full);
    copy->setLoc(loc);
    for (auto [from, to] : llvm::zip(op.getResults(), copy->getResults()))
      mapping.map(from, to);
    return copy;
  }
  SmallVector<Value, 4> operands;
  operands.reserve(op.getNumOperands());
  for (Value operand : op.getOperands())
    operands.push_back(mapping.lookup(operand));
  Operation *copy = Operation::create(
      loc, op.getName(), op.getResultTypes(), operands,
      op.getRawDictionaryAttrs(), op.getPropertiesStorage(),
      /*successors=*/{}, /*numRegions=*/0);
  builder.insert(copy);
  for (auto [from, to] : llvm::zip(op.getResults(), copy->getResults()))
    mapping.map(from, to);
  return copy;
}

/// Resolves and inlines the sequence operations of test bodies for one run of
/// the pass.
class SequenceInliner
    : public ZelOpVisitor<SequenceInliner, FailureOr<DeletionKind>> {
public:
  using ZelOpVisitor<SequenceInliner, FailureOr<DeletionKind>>::visitOp;

  SequenceInliner(ModuleOp module, bool failOnRemaining)
      : failOnRemaining(failOnRemaining) {
    indexSymbols(module);
  }

  /// Resolves and inlines the sequence operations of `block`, and with
  /// fail-on-remaining set also those of the blocks nested in its operations.
  LogicalResult inlineSequences(Block &block);

  /// The block whose operations make up the sequence `sequence` stands for,
  /// and the argument bindings to apply when copying them. Each call handles
  /// one use of `sequence`.
  FailureOr<Materialized> getMaterializedSequence(Value sequence,
                                                  Location loc);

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

  /// The tests at the top level of the module, in order. Found by the same
  /// walk as the symbols: the module body may hold many sequences, and each
  /// walk over it is slow once they are out of the cache.
  ArrayRef<TestOp> getTests() const { return tests; }

  uint64_t numSequencesInlined = 0;
  uint64_t numSequencesInterleaved = 0;

private:
  /// An embedding whose copies the walk has not passed yet: they lie between
  /// the embed op and `end` (null: the end of the block). While the walk is
  /// among them, `source` is the sequence body the copy at hand comes from.
  struct Expansion {
    Operation *end;
    Block *source;
  };

  /// Makes `source` the body the innermost open expansion is copying from.
  void setExpansionSource(Block *source);
  /// Closes open expansions until `size` remain.
  void closeExpansions(size_t size);

  /// Only embeddings, and operations whose regions the walk may enter, read
  /// the body their copy came from; the walk tracks no other copy.
  static bool needsSource(Operation &op) {
    return isa<EmbedSequenceOp>(op) || op.getNumRegions() != 0;
  }

  /// Hands `op` to its handler. Most operations the walk meets are copies of
  /// instructions and constants, which are kept as they are; comparing their
  /// class with every class of the dialect, in the visitor's order, cost
  /// more than handling the sequence operations, so the five handled classes
  /// are recognized here first. Any other registered operation is kept;
  /// unregistered ones still go through the visitor, which reports those
  /// claiming to be zel operations.
  FailureOr<DeletionKind> visit(Operation *op) {
    TypeID id = op->getName().getTypeID();
    if (id == ids.getSequence)
      return visitOp(cast<GetSequenceOp>(op));
    if (id == ids.substitute)
      return visitOp(cast<SubstituteSequenceOp>(op));
    if (id == ids.randomize)
      return visitOp(cast<RandomizeSequenceOp>(op));
    if (id == ids.interleave)
      return visitOp(cast<InterleaveSequencesOp>(op));
    if (id == ids.embed)
      return visitOp(cast<EmbedSequenceOp>(op));
    if (id == ids.unregistered)
      return dispatchOpVisitor(op);
    return DeletionKind::Keep;
  }

  /// Fills `symbols` with the symbols at the top level of `module`, and
  /// `tests` with its tests.
  void indexSymbols(ModuleOp module);

  /// The body block of the sequence named `name` at the top level of the
  /// module, or null if there is none.
  Block *lookupSequence(StringAttr name);

  /// Symbol name -> body block of the sequence of that name, or null for a
  /// symbol that is not a sequence. Covers the top level of the module, as a
  /// symbol table of it would; a sequence's name is read straight from the
  /// op, which costs less than asking every symbol for its name attribute.
  ///
  /// A sorted list rather than a hash map: an elaborated module holds a
  /// sequence for every randomization, and a map of them all takes twice the
  /// memory at the point where the pass needs the most. The list is ordered
  /// by the address of each name's storage. The context allocates names one
  /// after the other, so the names of an elaborated test's sequences lie in
  /// the order in which the test refers to them, and a search that starts
  /// from the previous hit finds them in a step or two.
  using Symbol = std::pair<StringAttr, Block *>;
  std::vector<Symbol> symbols;
  size_t lastFound = 0;
  SmallVector<TestOp> tests;
  bool failOnRemaining;
  /// The classes `visit` recognizes, looked up once.
  struct {
    TypeID getSequence = TypeID::get<GetSequenceOp>();
    TypeID substitute = TypeID::get<SubstituteSequenceOp>();
    TypeID randomize = TypeID::get<RandomizeSequenceOp>();
    TypeID interleave = TypeID::get<InterleaveSequencesOp>();
    TypeID embed = TypeID::get<EmbedSequenceOp>();
    TypeID unregistered = TypeID::get<void>();
  } ids;

  /// Sequence-typed value -> what it stands for.
  DenseMap<Value, Materialized> materialized;

  /// Records that `result` stands for `entry`.
  void record(Value result, Materialized entry);

  /// Interleavings, in the order they were built. One whose operations an
  /// embedding took is released at once (null here): nothing refers to it
  /// any more. Released entries at the end are dropped, so that the list
  /// holds about as many entries as there are interleavings still alive;
  /// those keep their positions. Entries are dropped only down to
  /// `keptInterleavings`, where the list ended when the block being walked
  /// began, so that the interleavings built for a block are always those
  /// from that position on.
  std::vector<std::unique_ptr<Interleaving>> interleavings;
  size_t keptInterleavings = 0;

  /// Releases the interleaving at `index`.
  void releaseInterleaving(size_t index) {
    interleavings[index].reset();
    while (interleavings.size() > keptInterleavings && !interleavings.back())
      interleavings.pop_back();
  }

  /// The embeddings the walk is inside, outermost first, and how many of
  /// them are copying from each sequence body (`numActive` in all). Embedding
  /// a body that is already being copied would expand it inside itself
  /// without end.
  SmallVector<Expansion> expansions;
  DenseMap<Block *, unsigned> activeSources;
  unsigned numActive = 0;

  /// Sequence body of each copy an embedding inserted that needs one and
  /// that the walk has not reached yet.
  DenseMap<Operation *, Block *> copySources;
};

} // namespace

void SequenceInliner::indexSymbols(ModuleOp module) {
  StringAttr symbolAttrName =
      StringAttr::get(module.getContext(), SymbolTable::getSymbolAttrName());
  // A module body with many sequences is mostly out of the cache: its
  // operations are listed first, which follows the body from both ends at
  // once, and then read in order through the list.
  SmallVector<Operation *> ops;
  listBlockOps(module.getBodyRegion().front(), ops);
  std::vector<Symbol> found;
  found.reserve(ops.size());
  for (Operation *op : ops) {
    if (auto sequence = dyn_cast<SequenceOp>(op)) {
      found.emplace_back(sequence.getSymNameAttr(),
                         &sequence.getBodyRegion().front());
      continue;
    }
    if (auto test = dyn_cast<TestOp>(op))
      tests.push_back(test);
    if (auto name = op->getAttrOfType<StringAttr>(symbolAttrName))
      found.emplace_back(name, nullptr);
  }

  // The first definition of a name wins, as in a symbol table; the verifier
  // rejects duplicates anyway. The stable sort keeps it first among equal
  // names, and the others go.
  auto byAddress = [](const Symbol &lhs, const Symbol &rhs) {
    return lhs.first.getAsOpaquePointer() < rhs.first.getAsOpaquePointer();
  };
  std::stable_sort(found.begin(), found.end(), byAddress);
  found.erase(std::unique(found.begin(), found.end(),
                          [](const Symbol &lhs, const Symbol &rhs) {
                            return lhs.first == rhs.first;
                          }),
              found.end());
  found.shrink_to_fit();
  symbols = std::move(found);
}

Block *SequenceInliner::lookupSequence(StringAttr name) {
  size_t size = symbols.size();
  if (size == 0)
    return nullptr;
  const void *key = name.getAsOpaquePointer();
  auto before = [key](const Symbol &symbol) {
    return symbol.first.getAsOpaquePointer() < key;
  };
  // Bracket the name's position by steps that double away from the previous
  // hit, then search the bracket: [low, high) ends at the first entry not
  // before the name, or at the end of the list.
  size_t low, high;
  size_t from = lastFound;
  if (before(symbols[from])) {
    low = from + 1;
    size_t step = 1;
    high = from + step;
    while (high < size && before(symbols[high])) {
      low = high + 1;
      step *= 2;
      high = from + step;
    }
    high = std::min(high, size);
  } else {
    high = from;
    low = 0;
    for (size_t step = 1; step <= high; step *= 2) {
      size_t probe = high - step;
      if (before(symbols[probe])) {
        low = probe + 1;
        break;
      }
      high = probe;
    }
  }
  auto it = std::partition_point(symbols.begin() + low, symbols.begin() + high,
                                 before);
  if (it == symbols.end() || it->first != name)
    return nullptr;
  lastFound = it - symbols.begin();
  return it->second;
}

void SequenceInliner::setExpansionSource(Block *source) {
  Expansion &innermost = expansions.back();
  if (innermost.source) {
    --activeSources[innermost.source];
    --numActive;
  }
  innermost.source = source;
  ++activeSources[source];
  ++numActive;
}

void SequenceInliner::closeExpansions(size_t size) {
  while (expansions.size() > size) {
    if (Block *source = expansions.back().source) {
      --activeSources[source];
      --numActive;
    }
    expansions.pop_back();
  }
}

LogicalResult SequenceInliner::inlineSequences(Block &block) {
  // The handled operations to erase, as runs of neighbours in the block: a
  // test's chain of sequence operations lies together, so a large test body
  // needs a small fraction of the memory a list of every operation would.
  // Nothing is ever inserted inside a run: copies go after an embedding,
  // which ends its run.
  struct EraseRun {
    Operation *first, *last;
  };
  SmallVector<EraseRun> toErase;
  size_t firstInterleaving = interleavings.size();
  size_t outerKeptInterleavings = keptInterleavings;
  keptInterleavings = firstInterleaving;
  llvm::scope_exit restoreKeptInterleavings(
      [&] { keptInterleavings = outerKeptInterleavings; });
  // Expansions opened in this block end with it; those of enclosing blocks
  // stay open, as the operation holding this block lies among their copies.
  size_t outerExpansions = expansions.size();
  llvm::scope_exit closeOwnExpansions(
      [&] { closeExpansions(outerExpansions); });

  // The successor is read only after the current operation was handled, so
  // copies an embedding inserts right after it are visited and resolved too.
  for (Operation *op = block.empty() ? nullptr : &block.front(); op;
       op = op->getNextNode()) {
    // Most operations of a large test body are not in the cache when the
    // walk reaches them; requesting the next one now lets its load overlap
    // with the handling of this one. (A handler may insert copies before it;
    // those were just made.)
    if (Operation *next = op->getNextNode())
      __builtin_prefetch(next);
    // Leave the expansions whose copies end here. Copies of an embedding in
    // a copied sequence lie among the copies of the outer embedding, so the
    // open expansions nest.
    while (expansions.size() > outerExpansions &&
           expansions.back().end == op)
      closeExpansions(expansions.size() - 1);
    if (!copySources.empty()) {
      auto source = copySources.find(op);
      if (source != copySources.end()) {
        setExpansionSource(source->second);
        copySources.erase(source);
      }
    }

    if (failOnRemaining)
      for (Region &region : op->getRegions())
        for (Block &nested : region)
          if (failed(inlineSequences(nested)))
            return failure();

    FailureOr<DeletionKind> result = visit(op);
    if (failed(result))
      return failure();
    if (*result == DeletionKind::Delete) {
      if (!toErase.empty() && toErase.back().last == op->getPrevNode())
        toErase.back().last = op;
      else
        toErase.push_back({op, op});
    }
  }

  // Copies in an interleaving block may use values of this block (the
  // arguments a substitution bound). An interleaving built while this block
  // was walked is reached only through values of this block or of blocks
  // nested in it, all of which have been handled now: drop its uses so that
  // the values can be erased.
  for (size_t i = firstInterleaving, e = interleavings.size(); i != e; ++i)
    if (interleavings[i])
      interleavings[i]->block->dropAllReferences();

  // Users come after their definitions, so erasing from the back removes
  // every handled user before the operation defining its operand. An
  // operation whose result is still used by something this pass does not
  // resolve (an operation of another dialect, or one in a nested region that
  // was not entered) stays, together with the chain feeding it, so that no
  // use is left dangling.
  //
  // The listed operations were passed long ago and are no longer in the
  // cache; the end of each run is requested a few runs before it is reached,
  // so that the loads overlap instead of stalling the loop one after another.
  constexpr size_t eraseLookahead = 8;
  for (size_t i = toErase.size(); i-- != 0;) {
    if (i >= eraseLookahead)
      __builtin_prefetch(toErase[i - eraseLookahead].last);
    EraseRun run = toErase[i];
    for (Operation *op = run.last; op;) {
      Operation *prev = op == run.first ? nullptr : op->getPrevNode();
      if (op->use_empty()) {
        // Entries go with the last use of their value, so by now the map is
        // usually empty and there is nothing to look up.
        if (!materialized.empty())
          for (Value result : op->getResults())
            materialized.erase(result);
        op->erase();
      }
      op = prev;
    }
  }
  return success();
}

FailureOr<Materialized>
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
  Materialized entry = it->second;
  if (Interleaving *interleaving = entry.interleaving)
    if (interleaving->pendingUses != 0)
      --interleaving->pendingUses;
  if (!entry.bound && --it->second.pendingUses == 0)
    materialized.erase(it);
  return entry;
}

void SequenceInliner::record(Value result, Materialized entry) {
  entry.pendingUses = 0;
  entry.bound = false;
  for (OpOperand &use : result.getUses()) {
    ++entry.pendingUses;
    auto substitute = dyn_cast<SubstituteSequenceOp>(use.getOwner());
    if (substitute && use.getOperandNumber() != 0)
      entry.bound = true;
  }
  if (Interleaving *interleaving = entry.interleaving) {
    interleaving->pendingUses += entry.pendingUses;
    interleaving->escaped |= entry.bound;
  }
  if (entry.pendingUses == 0)
    materialized.erase(result);
  else
    materialized[result] = std::move(entry);
}

FailureOr<DeletionKind> SequenceInliner::visitOp(GetSequenceOp op) {
  StringAttr name = op.getSequenceAttr().getRootReference();
  Block *body = lookupSequence(name);
  if (!body)
    return op.emitOpError("referenced sequence not found");
  record(op.getResult(), {body});
  return DeletionKind::Delete;
}

FailureOr<DeletionKind> SequenceInliner::visitOp(SubstituteSequenceOp op) {
  auto input = getMaterializedSequence(op.getSequence(), op.getLoc());
  if (failed(input))
    return failure();
  Block *block = input->block;
  // Shared by the entries derived from this one and released with the last.
  auto bindings = input->bindings ? std::make_shared<IRMapping>(*input->bindings)
                                  : std::make_shared<IRMapping>();
  for (auto [arg, replacement] :
       llvm::zip(block->getArguments(), op.getReplacements()))
    bindings->map(arg, replacement);
  record(op.getResult(), {block, std::move(bindings), input->interleaving});
  return DeletionKind::Delete;
}

FailureOr<DeletionKind> SequenceInliner::visitOp(RandomizeSequenceOp op) {
  auto input = getMaterializedSequence(op.getSequence(), op.getLoc());
  if (failed(input))
    return failure();
  record(op.getResult(), *input);
  return DeletionKind::Delete;
}

FailureOr<DeletionKind> SequenceInliner::visitOp(EmbedSequenceOp op) {
  auto input = getMaterializedSequence(op.getSequence(), op.getLoc());
  if (failed(input))
    return failure();
  Block *block = input->block;
  Interleaving *interleaving = input->interleaving;

  // Only an embedding that the walk reaches inside the expansion of the same
  // sequence recurses; merely naming a sequence, or an embedding in a region
  // the walk does not enter, does not. An empty body copies nothing.
  if (numActive != 0 && !block->empty()) {
    ArrayRef<Block *> sources =
        interleaving ? ArrayRef<Block *>(interleaving->sources)
                     : ArrayRef<Block *>(block);
    for (Block *source : sources)
      if (activeSources.lookup(source))
        return op.emitOpError("sequence '")
               << cast<SequenceOp>(source->getParentOp()).getSymName()
               << "' cannot be inlined: it is embedded within its own "
                  "expansion";
  }
  ++numSequencesInlined;
  expansions.push_back({op->getNextNode(), nullptr});

  // The last use of an interleaving takes its operations. Their operands are
  // values of the test or results of operations of the same block, so they
  // need no remapping.
  if (interleaving && interleaving->pendingUses == 0 && !interleaving->escaped) {
    size_t index = 0;
    for (Operation &moved : *block) {
      moved.setLoc(op.getLoc());
      if (needsSource(moved))
        copySources[&moved] = interleaving->opSources[index];
      ++index;
    }
    op->getBlock()->getOperations().splice(std::next(op->getIterator()),
                                           block->getOperations());
    // Every value standing for the interleaving has had its last use, so no
    // entry of the materialization map refers to it.
    releaseInterleaving(interleaving->index);
    return DeletionKind::Delete;
  }

  CopyMapping bindings(input->bindings.get());
  OpBuilder builder(op.getContext());
  builder.setInsertionPointAfter(op);
  size_t index = 0;
  for (Operation &toCopy : *block) {
    Operation *copy = copyOperation(builder, toCopy, bindings, op.getLoc());
    if (needsSource(toCopy))
      copySources[copy] = interleaving ? interleaving->opSources[index] : block;
    ++index;
  }
  return DeletionKind::Delete;
}

FailureOr<DeletionKind> SequenceInliner::visitOp(InterleaveSequencesOp op) {
  // One mapping for all copies. It starts with the bindings of every operand,
  // so that copies refer to the bound values, and records the results of each
  // copy, so that results copied earlier are remapped when a later operation
  // of the same body uses them.
  SmallVector<Materialized> inputs;
  CopyMapping mapping;
  for (Value operand : op.getSequences()) {
    auto input = getMaterializedSequence(operand, op.getLoc());
    if (failed(input))
      return failure();
    inputs.push_back(*input);
    if (input->bindings)
      mapping.addBindings(*input->bindings);
  }

  interleavings.push_back(std::make_unique<Interleaving>());
  Interleaving &interleaving = *interleavings.back();
  interleaving.index = interleavings.size() - 1;
  Block *interleaved = interleaving.block.get();
  // The block has no parent region, so the builder takes the context from
  // the op.
  OpBuilder builder(op.getContext());
  builder.setInsertionPointToEnd(interleaved);

  unsigned numSequences = inputs.size();
  unsigned batchSize = op.getBatchSize();
  SmallVector<Block::iterator> cursors;
  SmallVector<size_t> positions(numSequences, 0);
  for (const Materialized &input : inputs)
    cursors.push_back(input.block->begin());
  llvm::SmallPtrSet<Block *, 4> seen;

  // One turn on sequence i: copy up to and including the batchSize-th
  // instruction. Returns whether the sequence ran out.
  auto takeTurn = [&](unsigned i) {
    const Materialized &input = inputs[i];
    unsigned count = 0;
    while (true) {
      if (cursors[i] == input.block->end())
        return true;
      Operation *copy =
          copyOperation(builder, *cursors[i], mapping, cursors[i]->getLoc());
      Block *source = input.interleaving
                          ? input.interleaving->opSources[positions[i]]
                          : input.block;
      interleaving.opSources.push_back(source);
      if (seen.insert(source).second)
        interleaving.sources.push_back(source);
      if (isa<InstructionOpInterface>(copy))
        ++count;
      ++cursors[i];
      ++positions[i];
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

  record(op.getResult(), {interleaved, nullptr, &interleaving});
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
  if (module.getOps<SequenceOp>().empty())
    return;

  SequenceInliner inliner(module, failOnRemaining);

  for (TestOp test : inliner.getTests()) {
    if (failed(inliner.inlineSequences(test.getBodyRegion().front())) &&
        failOnRemaining)
      return signalPassFailure();
  }

  numSequencesInlined = inliner.numSequencesInlined;
  numSequencesInterleaved = inliner.numSequencesInterleaved;
}
