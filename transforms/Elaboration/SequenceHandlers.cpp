//===- SequenceHandlers.cpp - sequences, contexts, identities -------------===//
//
// The elaborator's handlers for sequences and their randomization,
// interleaving and embedding; for contexts and context switches; and for the
// values with an identity: unique labels, virtual registers, memory blocks
// and memories, and immediates built from integers.
//
//===----------------------------------------------------------------------===//

#include "Elaborator.h"

#include "llvm/ADT/SmallPtrSet.h"

using namespace mlir;
using namespace vaskor;
using namespace vaskor::zel;
using namespace vaskor::zel::elab;

//===----------------------------------------------------------------------===//
// Elaborator: sequences
//===----------------------------------------------------------------------===//

ElabResult Elaborator::visitOp(GetSequenceOp op) {
  // The new sequence value holds the root name of the symbol reference and no arguments yet.
  // Substitution adds arguments later by building further values, so this one stays valid for
  // other users of the same family.
  return setResult(op,
                   ElaboratorValue(internalize<SequenceStorage>(
                       op.getSequenceAttr().getRootReference(),
                       ArrayRef<ElaboratorValue>())));
}

ElabResult Elaborator::visitOp(SubstituteSequenceOp op) {
  // Replacements may be symbolic without harm, since they are stored as arguments whatever their
  // kind. A symbolic sequence has no argument list to extend, so the operation itself is
  // re-created through the generic path.
  if (isSymbolic(get(op.getSequence())))
    return visitOpGeneric(op);
  auto sequence = getAs<SequenceStorage *>(op, op.getSequence());
  if (failed(sequence))
    return failure();
  // Arguments bound by earlier substitutions come first and the new ones follow: a sequence
  // already holding [a] with replacements b and c becomes [a, b, c]. The list is a copy, because
  // the storage of the input sequence may still be in use by other values.
  ValueList args((*sequence)->args.begin(), (*sequence)->args.end());
  for (Value replacement : op.getReplacements())
    args.push_back(get(replacement));
  return setResult(op, ElaboratorValue(internalize<SequenceStorage>(
                           (*sequence)->familyName, ArrayRef<ElaboratorValue>(args))));
}

ElabResult Elaborator::visitOp(RandomizeSequenceOp op) {
  auto sequence = getAs<SequenceStorage *>(op, op.getSequence());
  if (failed(sequence))
    return failure();
  // Each visit creates a new identity, so randomizing the same sequence twice gives two
  // independent randomizations. The current context is recorded here and is what isValidContext
  // compares against when the result is embedded.
  auto *randomized = createIdentity<RandomizedSequenceStorage>(
      shared.getRandomizedSequenceType(), op.getLoc(), currentContext,
      *sequence);
  // Only this operation wraps a randomized sequence on its own: the
  // interleaving of just `randomized` is new and is never asked for again.
  ElaboratorValue part(randomized);
  return setResult(op, ElaboratorValue(
                           shared.internalizer
                               .createUnique<InterleavedSequenceStorage>(
                                   ArrayRef(part), /*batchSize=*/1)));
}

ElabResult Elaborator::visitOp(InterleaveSequencesOp op) {
  ValueList sequences;
  for (Value sequence : op.getSequences())
    sequences.push_back(get(sequence));
  // The parts are taken over in operand order without checking their kind or context. The context
  // check waits until an embedding is visited, where the context in force is known.
  return setResult(op, ElaboratorValue(internalize<InterleavedSequenceStorage>(
                           ArrayRef<ElaboratorValue>(sequences),
                           op.getBatchSize())));
}

ElabResult Elaborator::visitOp(EmbedSequenceOp op) {
  // The check comes before the operation is kept, so a sequence randomized for another context is
  // reported at the embedding and nothing is materialized for it.
  if (!isValidContext(get(op.getSequence()), op))
    return failure();
  return DeletionKind::Keep;
}

bool Elaborator::isValidContext(ElaboratorValue value, Operation *op) const {
  // Interleavings can nest deeply and share parts: they are walked in order
  // with an explicit stack, and each is checked once (a part already checked
  // was valid, or the walk would have stopped there).
  SmallVector<ElaboratorValue, 8> worklist{value};
  SmallPtrSet<InterleavedSequenceStorage *, 8> checked;
  while (!worklist.empty()) {
    ElaboratorValue current = worklist.pop_back_val();
    if (auto *const *interleaved =
            std::get_if<InterleavedSequenceStorage *>(&current)) {
      // The parts are pushed back to front because the stack is popped from its end: for parts p
      // and q, q is pushed first and p is checked first. The mismatch that gets reported is
      // therefore the first one in operand order.
      if (checked.insert(*interleaved).second)
        worklist.append((*interleaved)->sequences.rbegin(),
                        (*interleaved)->sequences.rend());
      continue;
    }
    auto *const *randomized =
        std::get_if<RandomizedSequenceStorage *>(&current);
    // Values that are neither an interleaving nor a randomized sequence carry no context to
    // compare, so they are skipped. A null context on both sides counts as equal and stands for
    // the default context.
    if (!randomized || (*randomized)->context == currentContext)
      continue;
    auto diag = op->emitError("attempting to place sequence derived from ")
                << (*randomized)->sequence->familyName.getValue()
                << " under context ";
    if (currentContext)
      diag << currentContext;
    else
      diag << "'default'";
    diag << ", but it was previously randomized for context ";
    if ((*randomized)->context)
      diag << (*randomized)->context;
    else
      diag << "'default'";
    return false;
  }
  return true;
}

//===----------------------------------------------------------------------===//
// Elaborator: contexts
//===----------------------------------------------------------------------===//

ElabResult Elaborator::visitOp(ContextSwitchOp op) {
  auto sequence = getAs<SequenceStorage *>(op, op.getSequence());
  if (failed(sequence))
    return failure();
  // A later registration for the same pair of contexts replaces the earlier one. The order of
  // these operations in the body therefore matters, and a switch must be registered before the
  // OnContextOp that relies on it is visited.
  testState.contextSwitches[{op.getFromAttr(), op.getToAttr()}] = *sequence;
  return DeletionKind::Delete;
}

ElabResult Elaborator::visitOp(OnContextOp op) {
  ElaboratorValue contextValue = get(op.getContext());
  auto *attr = std::get_if<TypedAttr>(&contextValue);
  // The value must be an attribute that implements the context interface. Any other kind of value
  // leaves `to` null and ends in the error below.
  auto to = attr ? dyn_cast<ContextResourceAttrInterface>(*attr)
                 : ContextResourceAttrInterface();
  if (!to)
    return op->emitOpError("context operand is not a context attribute");
  ContextResourceAttrInterface from = currentContext;
  // Outside any explicit context `currentContext` is null. The default context of the target's own
  // context type takes its place, so the comparison and the table lookup below work with a real
  // attribute.
  if (!from)
    from = cast<ContextResourceAttrInterface>(
        DefaultContextAttr::get(shared.ctx, to.getType()));

  auto emitError = [&]() {
    InFlightDiagnostic diag = op->emitError();
    diag.attachNote(op.getLoc())
        << "while materializing value for context switching for " << op;
    return diag;
  };
  OpBuilder &builder = materializer.getBuilder();
  ElaboratorValue sequenceValue = get(op.getSequence());

  if (from == to) {
    // No switch is needed within one context. The randomize and embed operations are written
    // straight to the output at the materializer's insertion point instead of being elaborated.
    Value sequence =
        materializer.materialize(sequenceValue, op.getLoc(), emitError);
    if (!sequence)
      return failure();
    Value randomized = RandomizeSequenceOp::create(
        builder, op.getLoc(), shared.getRandomizedSequenceType(),
        sequence);
    EmbedSequenceOp::create(builder, op.getLoc(), randomized);
    return DeletionKind::Delete;
  }

  Attribute anyFrom = AnyContextAttr::get(shared.ctx, from.getType());
  Attribute anyTo = AnyContextAttr::get(shared.ctx, to.getType());
  SequenceStorage *switchSequence = nullptr;
  // The keys go from most to least specific and the first hit wins. If both (from, any) and (any,
  // to) are registered, the one that names the source context is taken.
  for (auto key : {std::make_pair(Attribute(from), Attribute(to)),
                   std::make_pair(Attribute(from), anyTo),
                   std::make_pair(anyFrom, Attribute(to)),
                   std::make_pair(anyFrom, anyTo)}) {
    auto it = testState.contextSwitches.find(key);
    if (it != testState.contextSwitches.end()) {
      switchSequence = it->second;
      break;
    }
  }
  if (!switchSequence)
    return op->emitError("no context transition registered to switch from ")
           << from << " to " << to;

  // The switch sequence receives the old context, the new context and the sequence to run, in this
  // order, so its body must declare its arguments to match.
  ValueList args{ElaboratorValue(cast<TypedAttr>(from)),
                 ElaboratorValue(cast<TypedAttr>(to)), sequenceValue};
  auto *sequence =
      internalize<SequenceStorage>(switchSequence->familyName,
                                   ArrayRef<ElaboratorValue>(args));
  // The randomization is tied to `to`, so the switch sequence's body is elaborated with the new
  // context as its current one, although the embedding sits in the old context.
  auto *randomized = createIdentity<RandomizedSequenceStorage>(
      shared.getRandomizedSequenceType(), op.getLoc(), to, sequence);
  Value value = materializer.materialize(ElaboratorValue(randomized),
                                         op.getLoc(), emitError);
  if (!value)
    return failure();
  EmbedSequenceOp::create(builder, op.getLoc(), value);
  return DeletionKind::Delete;
}

//===----------------------------------------------------------------------===//
// Elaborator: labels, registers, immediates and memories
//===----------------------------------------------------------------------===//

ElabResult Elaborator::visitOp(LabelUniqueDeclOp op) {
  return setResult(op, ElaboratorValue(createIdentity<UniqueLabelStorage>(
                           op->getResult(0).getType(), op.getLoc(),
                           get(op.getNamePrefix()))));
}

ElabResult Elaborator::visitOp(VirtualRegisterOp op) {
  return setResult(op, ElaboratorValue(createIdentity<VirtualRegisterStorage>(
                           op->getResult(0).getType(), op.getLoc(),
                           op.getAllowedRegsAttr())));
}

ElabResult Elaborator::visitOp(MemoryBlockDeclareOp op) {
  return setResult(op, ElaboratorValue(createIdentity<MemoryBlockStorage>(
                           op->getResult(0).getType(), op.getLoc(),
                           op.getBaseAddress(), op.getEndAddress())));
}

ElabResult Elaborator::visitOp(MemoryAllocOp op) {
  auto operands = getOperandsAs<MemoryBlockStorage *, size_t, size_t>(
      op, op.getMemoryBlock(), op.getSize(), op.getAlignment());
  if (failed(operands))
    return failure();
  auto [block, size, alignment] = *operands;
  // The memory type takes its address width from the block's base address: a block with a 32-bit
  // base yields a memory type of width 32.
  auto type = MemoryType::get(shared.ctx, block->baseAddress.getBitWidth());
  return setResult(op, ElaboratorValue(createIdentity<MemoryStorage>(
                           type, op.getLoc(), block, size, alignment)));
}

ElabResult Elaborator::visitOp(MemorySizeOp op) {
  auto memory = getAs<MemoryStorage *>(op, op.getMemory());
  if (failed(memory))
    return failure();
  return setResult(op, ElaboratorValue((*memory)->size));
}

ElabResult Elaborator::visitOp(IntToImmediateOp op) {
  auto value = getAs<size_t>(op, op.getInput());
  if (failed(value))
    return failure();
  unsigned width = cast<ImmediateType>(op->getResult(0).getType()).getWidth();
  // Width 4 gives the limit 16, so 15 fits and 16 is rejected. Width 0 holds nothing but zero, and
  // widths of 64 or more are accepted before the shift, which C++ leaves undefined for a count of
  // 64.
  bool fits =
      width == 0 ? *value == 0 : width >= 64 || *value < (uint64_t(1) << width);
  if (!fits)
    return op->emitError("cannot represent ")
           << *value << " with " << width << " bits";
  return setResult(op,
                   ElaboratorValue(TypedAttr(shared.getImmediate(width, *value))));
}
