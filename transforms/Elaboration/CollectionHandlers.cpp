//===- CollectionHandlers.cpp - bags, sets, arrays, tuples, random draws --===//
//
// The elaborator's handlers for collections (bags, sets, arrays, tuples),
// and random selection.
//
//===----------------------------------------------------------------------===//

#include "Elaborator.h"

using namespace mlir;
using namespace vaskor;
using namespace vaskor::zel;
using namespace vaskor::zel::elab;

//===----------------------------------------------------------------------===//
// Elaborator: collections and random selection
//===----------------------------------------------------------------------===//

ElabResult Elaborator::visitOp(BagCreateOp op) {
  ValueBag bag;
  for (auto [element, multiple] :
       llvm::zip(op.getElements(), op.getMultiples())) {
    auto count = getAs<size_t>(op, multiple);
    if (failed(count))
      return failure();
    // A missing element starts at 0, so repeated elements add up: (a, 2), (b, 1), (a, 3) gives
    // a:5, b:1. A multiple of 0 still leaves an entry, which counts towards the unique size
    // although random selection cannot pick it.
    bag[get(element)] += *count;
  }
  return setBagResult(op, std::move(bag));
}

// Draws an element with a weight equal to its multiplicity, and fails for a bag with no entries,
// with only zero multiplicities, or with a total that does not fit 32 bits.
ElabResult Elaborator::visitOp(BagSelectRandomOp op) {
  auto bag = getAs<BagStorage *>(op, op.getBag());
  if (failed(bag))
    return failure();
  const ValueBag &entries = (*bag)->bag;
  if (entries.empty())
    return op->emitError("cannot select from an empty bag");

  // Running sums of the multiplicities; the element whose sum first exceeds
  // the drawn number is selected. The bag never changes, so the sums are
  // computed once and kept with it.
  SmallVectorImpl<uint32_t> &sums = (*bag)->runningSums;
  if (sums.empty()) {
    // Built in a local vector so that the error return below leaves the stored sums empty. Partial
    // sums left in the bag would pass for complete ones at the next selection.
    SmallVector<uint32_t, 0> computed;
    computed.reserve(entries.size());
    uint64_t total = 0;
    for (const auto &entry : entries) {
      // Saturation keeps a huge multiplicity from wrapping the 64-bit total back under the limit
      // tested next.
      total = llvm::SaturatingAdd(total, entry.second);
      if (total > std::numeric_limits<uint32_t>::max())
        return op->emitError("cannot select from a bag whose total "
                             "multiplicity is 2^32 or more");
      computed.push_back(static_cast<uint32_t>(total));
    }
    sums = std::move(computed);
  }
  uint32_t total = sums.back();
  // Without this check, total - 1 below would wrap to the largest 32-bit number.
  if (total == 0)
    return op->emitError(
        "cannot select from a bag whose elements all have multiplicity 0");

  uint32_t x = drawUniform(testState.rng, 0, total - 1);
  // The sums were pushed in the bag's iteration order, so a position in them is also a position in
  // the entries. Multiplicities 2, 0, 3 give sums 2, 2, 5 and draws from 0 to 4: 0 and 1 select
  // the first element, 2 to 4 the third. The zero entry repeats its predecessor's sum, so
  // upper_bound never stops at it.
  size_t index = llvm::upper_bound(sums, x) - sums.begin();
  return setResult(op, (entries.begin() + index)->first);
}

// Subtracts multiplicities per element. With the inf flag, one appearance in the second bag
// removes the element whatever its count.
ElabResult Elaborator::visitOp(BagDifferenceOp op) {
  auto operands = getOperandsAs<BagStorage *, BagStorage *>(
      op, op.getOriginal(), op.getDiff());
  if (failed(operands))
    return failure();
  auto [original, diff] = *operands;
  ValueBag result;
  for (const auto &[element, count] : original->bag) {
    auto it = diff->bag.find(element);
    if (it == diff->bag.end()) {
      result.insert({element, count});
      continue;
    }
    if (op.getInf())
      continue;
    // The strict comparison avoids unsigned underflow and drops elements that reach 0: {a:5, b:1}
    // minus {a:2, b:3} leaves {a:3}.
    if (count > it->second)
      result.insert({element, count - it->second});
  }
  return setBagResult(op, std::move(result));
}

ElabResult Elaborator::visitOp(BagUnionOp op) {
  ValueBag result;
  for (Value operand : op.getBags()) {
    auto bag = getAs<BagStorage *>(op, operand);
    if (failed(bag))
      return failure();
    // Multiplicities are summed, not maximised: {a:2} and {a:1, b:1} give {a:3, b:1}.
    for (const auto &[element, count] : (*bag)->bag)
      result[element] += count;
  }
  return setBagResult(op, std::move(result));
}

ElabResult Elaborator::visitOp(BagUniqueSizeOp op) {
  auto bag = getAs<BagStorage *>(op, op.getBag());
  if (failed(bag))
    return failure();
  // Counts distinct elements; {a:5, b:1} has unique size 2.
  return setResult(op,
                   ElaboratorValue(static_cast<size_t>((*bag)->bag.size())));
}

ElabResult Elaborator::visitOp(BagConvertToSetOp op) {
  auto bag = getAs<BagStorage *>(op, op.getInput());
  if (failed(bag))
    return failure();
  ValueSet set;
  // Multiplicities are dropped, so even an entry with multiplicity 0 becomes a member of the set.
  for (const auto &entry : (*bag)->bag)
    set.insert(entry.first);
  return setSetResult(op, std::move(set));
}

ElabResult Elaborator::visitOp(SetCreateOp op) {
  ValueSet set;
  for (Value element : op.getElements())
    set.insert(get(element));
  return setSetResult(op, std::move(set));
}

ElabResult Elaborator::visitOp(SetSelectRandomOp op) {
  auto set = getAs<SetStorage *>(op, op.getSet());
  if (failed(set))
    return failure();
  const ValueSet &elements = (*set)->set;
  if (elements.empty())
    return op->emitError("cannot select from an empty set");
  // Both bounds are inclusive. The empty check above keeps size() - 1 from wrapping.
  uint32_t index =
      drawUniform(testState.rng, 0, static_cast<uint32_t>(elements.size() - 1));
  return setResult(op, elements[index]);
}

ElabResult Elaborator::visitOp(SetDifferenceOp op) {
  auto operands = getOperandsAs<SetStorage *, SetStorage *>(
      op, op.getOriginal(), op.getDiff());
  if (failed(operands))
    return failure();
  auto [original, diff] = *operands;
  ValueSet result;
  for (const ElaboratorValue &element : original->set)
    if (!diff->set.contains(element))
      result.insert(element);
  return setSetResult(op, std::move(result));
}

ElabResult Elaborator::visitOp(SetUnionOp op) {
  ValueSet result;
  for (Value operand : op.getSets()) {
    auto set = getAs<SetStorage *>(op, operand);
    if (failed(set))
      return failure();
    result.insert((*set)->set.begin(), (*set)->set.end());
  }
  return setSetResult(op, std::move(result));
}

ElabResult Elaborator::visitOp(SetSizeOp op) {
  auto set = getAs<SetStorage *>(op, op.getSet());
  if (failed(set))
    return failure();
  return setResult(op,
                   ElaboratorValue(static_cast<size_t>((*set)->set.size())));
}

// Builds the product one input at a time: each partial tuple is replaced by one extension per
// element of the next set.
ElabResult Elaborator::visitOp(SetCartesianProductOp op) {
  auto resultType = cast<SetType>(op->getResult(0).getType());
  // Starts with one empty tuple, the product of no sets. Starting with no tuples would leave the
  // loop nothing to extend.
  std::vector<ValueList> tuples(1);
  for (Value operand : op.getInputs()) {
    auto set = getAs<SetStorage *>(op, operand);
    if (failed(set))
      return failure();
    const ValueSet &elements = (*set)->set;
    // One empty input empties the whole product. Leaving here also protects the size() - 1 and
    // back() uses below.
    if (elements.empty()) {
      return setResult(
          op, ElaboratorValue(internalize<SetStorage>(ValueSet(), resultType)));
    }
    // The count is fixed before the loop appends, so tuples already extended by this set are not
    // extended again.
    size_t count = tuples.size();
    tuples.reserve(count * elements.size());
    for (size_t i = 0; i < count; ++i) {
      // All elements but the last go into copies; the last is then appended in place, which must
      // come after the copies because they need the shorter tuple. For {a, b} and {c, d} the list
      // goes from [()] to [(b), (a)] to [(b,d), (a,d), (b,c), (a,c)].
      for (size_t j = 0, e = elements.size() - 1; j < e; ++j) {
        ValueList extended = tuples[i];
        extended.push_back(elements[j]);
        tuples.push_back(std::move(extended));
      }
      tuples[i].push_back(elements.back());
    }
  }

  ValueSet result;
  for (ValueList &tuple : tuples)
    result.insert(ElaboratorValue(internalize<TupleStorage>(std::move(tuple))));
  return setResult(op, ElaboratorValue(internalize<SetStorage>(
                           std::move(result), resultType)));
}

ElabResult Elaborator::visitOp(SetConvertToBagOp op) {
  auto set = getAs<SetStorage *>(op, op.getInput());
  if (failed(set))
    return failure();
  ValueBag bag;
  for (const ElaboratorValue &element : (*set)->set)
    bag.insert({element, 1});
  return setBagResult(op, std::move(bag));
}

// Shared by array extraction and injection; returning the diagnostic from a handler makes it fail.
static InFlightDiagnostic emitArrayIndexError(Operation *op, size_t index,
                                              size_t size) {
  return op->emitError("invalid to access index ")
         << index << " of an array with " << size << " elements";
}

ElabResult Elaborator::visitOp(ArrayCreateOp op) {
  ValueList elements;
  for (Value element : op.getElements())
    elements.push_back(get(element));
  return setArrayResult(op, std::move(elements));
}

ElabResult Elaborator::visitOp(ArrayExtractOp op) {
  auto operands =
      getOperandsAs<ArrayStorage *, size_t>(op, op.getArray(), op.getIndex());
  if (failed(operands))
    return failure();
  auto [array, index] = *operands;
  const ValueList &elements = array->elements;
  // The index is unsigned, so this one comparison covers the whole range: an array of 3 accepts 0
  // to 2.
  if (index >= elements.size())
    return emitArrayIndexError(op, index, elements.size());
  return setResult(op, elements[index]);
}

// Yields a new array with one element replaced; the input array keeps its contents.
ElabResult Elaborator::visitOp(ArrayInjectOp op) {
  // A symbolic array or index leaves no position to write to now, so the op takes the generic
  // path. The injected value is not tested, since it is only stored and never inspected.
  if (isSymbolic(get(op.getArray())) || isSymbolic(get(op.getIndex())))
    return visitOpGeneric(op);
  auto operands =
      getOperandsAs<ArrayStorage *, size_t>(op, op.getArray(), op.getIndex());
  if (failed(operands))
    return failure();
  auto [array, index] = *operands;
  // A copy, because other values may refer to the same array storage and would see the change.
  ValueList elements = array->elements;
  if (index >= elements.size())
    return emitArrayIndexError(op, index, elements.size());
  elements[index] = get(op.getValue());
  return setArrayResult(op, std::move(elements));
}

ElabResult Elaborator::visitOp(ArraySizeOp op) {
  auto array = getAs<ArrayStorage *>(op, op.getArray());
  if (failed(array))
    return failure();
  return setResult(
      op, ElaboratorValue(static_cast<size_t>((*array)->elements.size())));
}

ElabResult Elaborator::visitOp(ArrayAppendOp op) {
  auto array = getAs<ArrayStorage *>(op, op.getArray());
  if (failed(array))
    return failure();
  // Copied for the same reason as in injection: appending must not alter the operand's storage.
  ValueList elements = (*array)->elements;
  elements.push_back(get(op.getElement()));
  return setArrayResult(op, std::move(elements));
}

ElabResult Elaborator::visitOp(TupleCreateOp op) {
  ValueList values;
  for (Value element : op.getElements())
    values.push_back(get(element));
  return setResult(
      op, ElaboratorValue(internalize<TupleStorage>(std::move(values))));
}

ElabResult Elaborator::visitOp(TupleExtractOp op) {
  auto tuple = getAs<TupleStorage *>(op, op.getTuple());
  if (failed(tuple))
    return failure();
  const ValueList &values = (*tuple)->values;
  // The index is a constant held by the op, not an elaborated operand, so reading it cannot fail;
  // only its range needs checking.
  uint64_t index = op.getIndex().getZExtValue();
  if (index >= values.size())
    return op->emitError("invalid to access index ")
           << index << " of a tuple with " << values.size() << " elements";
  return setResult(op, values[index]);
}

// Each draw advances the generator in the test state, so adding, dropping or reordering draws
// changes the later results in the same body, even with an unchanged seed.
ElabResult Elaborator::visitOp(RandomNumberInRangeOp op) {
  auto operands =
      getOperandsAs<size_t, size_t>(op, op.getLowerBound(), op.getUpperBound());
  if (failed(operands))
    return failure();
  auto [lower, upper] = *operands;
  // Equal bounds are accepted, since both ends are inclusive: 3 to 3 yields 3.
  if (lower > upper)
    return op->emitError("cannot select a number from an empty range");
  // The generator draws 32-bit numbers; wider bounds cannot be honoured.
  if (upper > std::numeric_limits<uint32_t>::max())
    return op->emitError("cannot select a number from a range with a bound "
                         "of 2^32 or more");
  // The casts lose nothing: upper fits 32 bits by the check above, and lower is no larger.
  uint32_t x = drawUniform(testState.rng, static_cast<uint32_t>(lower),
                           static_cast<uint32_t>(upper));
  return setResult(op, ElaboratorValue(static_cast<size_t>(x)));
}
