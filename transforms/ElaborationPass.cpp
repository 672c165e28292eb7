//===- ElaborationPass.cpp - specialise tests and evaluate randomization -===//
//
// The pass binds every test to the targets that offer what it needs, then
// interprets every target and test body: randomization constructs become
// elaborated values (ElaboratorValue.h), operations that must stay in the
// output are kept, and their operands are rebuilt from the elaborated values
// by the Materializer.
//
//===----------------------------------------------------------------------===//

#include "mlir/IR/Builders.h"
#include "mlir/IR/OpImplementation.h"

#include "ElaboratorValue.h"

#include "zel/Dialect/Zel/ZelOpVisitors.h"
#include "zel/Dialect/Zel/ZelOps.h"
#include "zel/Support/Namespace.h"
#include "zel/Transforms/Passes.h"

#include "mlir/Dialect/Arith/IR/Arith.h"
#include "mlir/Dialect/Index/IR/IndexOps.h"
#include "mlir/Dialect/SCF/IR/SCF.h"
#include "mlir/IR/SymbolTable.h"
#include "mlir/Interfaces/SideEffectInterfaces.h"
#include "llvm/ADT/TypeSwitch.h"

namespace vaskor {
namespace zel {
#define GEN_PASS_DEF_ELABORATIONPASS
#include "zel/Transforms/Passes.h.inc"
} // namespace zel
} // namespace vaskor

using namespace mlir;
using namespace vaskor;
using namespace vaskor::zel;
using namespace vaskor::zel::elab;

namespace {

//===----------------------------------------------------------------------===//
// Shared state
//===----------------------------------------------------------------------===//

/// State shared by every target and test of one pass run.
struct SharedState {
  // The symbol table is held by reference and has to outlive this object. It is the same table
  // that test matching used, so symbols added or erased there are already up to date when
  // sequences are looked up.
  SharedState(MLIRContext *ctx, SymbolTable &symbolTable)
      : ctx(ctx), symbolTable(symbolTable) {}

  MLIRContext *ctx;
  SymbolTable &symbolTable;
  // Supplies the names of the sequences that materialization adds. It is filled from the module
  // once, after the tests have been matched, so the names of the test copies are known to it as
  // well.
  Namespace names;
  // Elaborated values refer to their storage by pointer, and the tests read values and context
  // switches left by their target. One internalizer therefore serves the whole run and has to live
  // until the last test is done.
  Internalizer internalizer;
  /// Randomized sequences being materialized, one inside the other.
  unsigned sequenceNesting = 0;
};

/// Randomized sequences are materialized by recursion: each level elaborates
/// one body. A sequence that embeds itself without end would exhaust the
/// stack, so the nesting is bounded.
static constexpr unsigned kMaxSequenceNesting = 256;

// The verdict of a visit. On Keep, `elaborate` hands the operation to the materializer, which
// places it in the output. On Delete nothing is placed for it: its results, if it has any, live on
// as entries of `state`, and the input operation is passed over.
enum class DeletionKind { Keep, Delete };

//===----------------------------------------------------------------------===//
// Attribute and value conversion
//===----------------------------------------------------------------------===//

class AttributeToElaboratorValueConverter {
public:
  explicit AttributeToElaboratorValueConverter(Internalizer &internalizer)
      : internalizer(internalizer) {}

  // The order of the cases matters. Integer, set and tuple attributes are typed attributes too, so
  // the catch-all for TypedAttr comes last; placed earlier it would hide the native forms the
  // handlers ask for. An attribute without a type has no elaborated form and yields failure.
  FailureOr<ElaboratorValue> convert(Attribute attr) {
    if (auto intAttr = dyn_cast<IntegerAttr>(attr)) {
      Type type = intAttr.getType();
      if (type.isSignlessInteger(1))
        return ElaboratorValue(!intAttr.getValue().isZero());
      if (type.isIndex())
        return ElaboratorValue(
            static_cast<size_t>(intAttr.getValue().getZExtValue()));
      // Integers of other types keep their attribute form. An `i1` 1 becomes `true` and an `index`
      // 7 becomes the number 7, while an `i32` 7 stays an attribute, so the native index
      // arithmetic does not see it.
      return ElaboratorValue(TypedAttr(intAttr));
    }
    if (auto setAttr = dyn_cast<SetAttr>(attr)) {
      ValueSet set;
      for (auto element : setAttr.getElements()) {
        // Elements are converted recursively, so a set of index attributes holds plain numbers,
        // the same kind of value that the SetCreateOp handler collects. One element that cannot be
        // converted makes the whole set fail.
        FailureOr<ElaboratorValue> value = convert(element);
        if (failed(value))
          return failure();
        set.insert(*value);
      }
      return ElaboratorValue(internalizer.internalize<SetStorage>(
          std::move(set), cast<SetType>(setAttr.getType())));
    }
    if (auto tupleAttr = dyn_cast<TupleAttr>(attr)) {
      ValueList values;
      for (auto element : tupleAttr.getElements()) {
        FailureOr<ElaboratorValue> value = convert(element);
        if (failed(value))
          return failure();
        values.push_back(*value);
      }
      return ElaboratorValue(
          internalizer.internalize<TupleStorage>(std::move(values)));
    }
    if (auto typedAttr = dyn_cast<TypedAttr>(attr))
      return ElaboratorValue(typedAttr);
    return failure();
  }

private:
  Internalizer &internalizer;
};

// The way back from elaborated values to attributes. The elaborator uses it to offer constant
// operands to an operation's folder, and the materializer uses it to decide which values can be
// written as a single constant.
class ElaboratorValueToAttributeConverter {
public:
  explicit ElaboratorValueToAttributeConverter(MLIRContext *ctx) : ctx(ctx) {}

  /// The attribute form of `value`, or null if it has none.
  TypedAttr convert(const ElaboratorValue &value) {
    switch (value.index()) {
    case KindAttr:
      return std::get<TypedAttr>(value);
    case KindBool:
      return IntegerAttr::get(IntegerType::get(ctx, 1),
                              std::get<bool>(value) ? 1 : 0);
    // Numbers are written as 64-bit `index` attributes, which the opposite converter reads back as
    // `size_t`. A value can thus pass through a fold and return to the same kind.
    case KindInt:
      return IntegerAttr::get(IndexType::get(ctx),
                              APInt(64, std::get<size_t>(value)));
    case KindSet: {
      auto *set = std::get<SetStorage *>(value);
      DenseSet<TypedAttr> elements;
      // One element without an attribute form, such as a virtual register, leaves the whole set
      // without one. The materializer then builds the set from its separately materialized
      // elements instead of from one constant.
      for (const ElaboratorValue &element : set->set) {
        TypedAttr attr = convert(element);
        if (!attr)
          return {};
        elements.insert(attr);
      }
      return SetAttr::get(set->type, &elements);
    }
    case KindTuple: {
      auto *tuple = std::get<TupleStorage *>(value);
      SmallVector<TypedAttr> elements;
      for (const ElaboratorValue &element : tuple->values) {
        TypedAttr attr = convert(element);
        if (!attr)
          return {};
        elements.push_back(attr);
      }
      return TupleAttr::get(ctx, elements);
    }
    // The remaining kinds have no constant form. Null is an ordinary answer here, not an error:
    // the folder sees an unknown operand, and the materializer goes on to create an operation or a
    // block argument.
    default:
      return {};
    }
  }

private:
  MLIRContext *ctx;
};

//===----------------------------------------------------------------------===//
// Materializer
//===----------------------------------------------------------------------===//

using ValueMap = DenseMap<Value, ElaboratorValue>;

/// Builds output IR from elaborated values at an insertion point that only
/// moves forward. Every value is materialized once; later requests reuse the
/// SSA value.
class Materializer {
public:
  Materializer(OpBuilder builder, TestState &testState, SharedState &shared,
               SmallVectorImpl<ElaboratorValue> &capturedValues)
      : builder(builder), testState(testState), shared(shared),
        capturedValues(capturedValues), attrConverter(shared.ctx) {}

  /// An SSA value carrying `value` at the insertion point, or null after a
  /// diagnostic created by `emitError`.
  Value materialize(ElaboratorValue value, Location loc,
                    function_ref<InFlightDiagnostic()> emitError);

  /// Places a kept operation in the output and materializes its operands.
  LogicalResult materialize(Operation *op, ValueMap &state);

  // Marks a value as created for the block this materializer fills. It has to happen before the
  // value is first materialized: `build` turns an unregistered identity into a block argument and
  // caches that. `createIdentity` does both steps together.
  void registerIdentityValue(IdentityValue *value) {
    ownIdentityValues.insert(value);
  }

  /// Records that `value` is available as the existing SSA value `ssa`.
  void bind(ElaboratorValue value, Value ssa) { cache[value] = ssa; }

  /// Erases what is left of the input block.
  void finalize() {
    // `toErase` already holds, in block order, the operations passed over earlier, and the rest of
    // the block is appended behind them. Going through the list backwards erases users before the
    // operations that define their operands, as erasing an operation requires that its results are
    // unused.
    Block *block = builder.getInsertionBlock();
    for (auto it = builder.getInsertionPoint(); it != block->end(); ++it)
      toErase.push_back(&*it);
    // The builder still points at an operation that is about to be erased. Moving it to the end of
    // the block first keeps its insertion point valid for whoever uses the builder afterwards.
    builder.setInsertionPointToEnd(block);
    for (Operation *op : llvm::reverse(toErase))
      op->erase();
    toErase.clear();
  }

  OpBuilder &getBuilder() { return builder; }
  // Entry i is the type of the i-th block argument that this materializer added, in step with
  // `capturedValues`. The sequence under construction takes its type from this list, so both must
  // grow together.
  ArrayRef<Type> getCapturedTypes() const { return capturedTypes; }

private:
  /// The values that must be materialized before `value` can be built.
  void getDependencies(
      const ElaboratorValue &value, Location loc,
      SmallVectorImpl<std::pair<ElaboratorValue, Location>> &dependencies);
  /// Builds `value` once its dependencies are in the cache.
  Value build(const ElaboratorValue &value, Location loc,
              function_ref<InFlightDiagnostic()> emitError);
  // Unlike the other kinds, this one runs a fresh elaborator and materializer over a whole body.
  // What it needs from outside is known only once that body has been elaborated, which is why
  // `getDependencies` lists nothing for it.
  Value
  materializeRandomizedSequence(RandomizedSequenceStorage *sequence,
                                function_ref<InFlightDiagnostic()> emitError);
  // Re-creates an operation from its stored description, for computations with and without
  // identity. The operands are read from the cache, so they must have been materialized before.
  Value createFromStorage(Location loc, OperationName name,
                          ArrayRef<Type> resultTypes,
                          ArrayRef<ElaboratorValue> operands,
                          DictionaryAttr attrs, Attribute properties);

  Value lookup(const ElaboratorValue &value) const {
    // An absent key gives a null Value, which the callers read as "not built yet". For that reason
    // a null result must not be stored in the cache.
    return cache.lookup(value);
  }

  // Reusing an entry is valid because everything is inserted into one block at a point that moves
  // forward, so an earlier SSA value dominates each later use. A sequence body is another block
  // and gets a materializer with a cache of its own.
  DenseMap<ElaboratorValue, Value> cache;
  OpBuilder builder;
  // Input operations that were passed over. They are erased in `finalize` and not at once, because
  // operations further down, not yet visited, may still use their results and the elaborator looks
  // values up by those results.
  SmallVector<Operation *> toErase;
  TestState &testState;
  SharedState &shared;
  // Owned by the caller, which reads it after elaboration. Each value that had to come in as a
  // block argument is appended once, in the order of the arguments.
  SmallVectorImpl<ElaboratorValue> &capturedValues;
  SmallVector<Type> capturedTypes;
  // The identity values created for this block. Membership decides between declaring such a value
  // here and taking it in as an argument, so a register created outside a sequence is passed into
  // it and not declared a second time.
  DenseSet<IdentityValue *> ownIdentityValues;
  ElaboratorValueToAttributeConverter attrConverter;
};

//===----------------------------------------------------------------------===//
// Elaborator
//===----------------------------------------------------------------------===//

/// Interprets the single block of a region operation by operation.
class Elaborator : public ZelOpVisitor<Elaborator, FailureOr<DeletionKind>> {
public:
  using Base = ZelOpVisitor<Elaborator, FailureOr<DeletionKind>>;
  using Base::visitOp;

  // A null `currentContext` stands for the default context. That is how targets and tests start;
  // the body of a randomized sequence is elaborated with the context recorded at its
  // randomization.
  Elaborator(SharedState &shared, TestState &testState,
             Materializer &materializer,
             ContextResourceAttrInterface currentContext = {})
      : shared(shared), testState(testState), materializer(materializer),
        currentContext(currentContext), attrToValue(shared.internalizer),
        valueToAttr(shared.ctx) {}

  // `regionArguments` are bound to the block arguments by position and may be empty when the
  // caller has set them itself, as `visitFor` does. The values yielded at the end are appended to
  // `terminatorOperands`, so a caller that reuses the vector has to clear it first.
  LogicalResult elaborate(Region &region,
                          ArrayRef<ElaboratorValue> regionArguments,
                          bool keepTerminator,
                          SmallVector<ElaboratorValue, 2> &terminatorOperands);

  FailureOr<DeletionKind> visitExternalOp(Operation *op) {
    return visitOpGeneric(op);
  }
  FailureOr<DeletionKind> visitOpGeneric(Operation *op);

  bool isValidContext(ElaboratorValue value, Operation *op) const;

  // Operations whose values come from folding or that are kept.
#define ZEL_GENERIC_VISIT(OP)                                                  \
  FailureOr<DeletionKind> visitOp(OP op) { return visitOpGeneric(op); }
  ZEL_GENERIC_VISIT(ConstantOp)
  ZEL_GENERIC_VISIT(StringToLabelOp)
  ZEL_GENERIC_VISIT(LabelOp)
  ZEL_GENERIC_VISIT(RegisterToIndexOp)
  ZEL_GENERIC_VISIT(IndexToRegisterOp)
  ZEL_GENERIC_VISIT(TestOp)
  ZEL_GENERIC_VISIT(TargetOp)
  ZEL_GENERIC_VISIT(YieldOp)
  ZEL_GENERIC_VISIT(ValidateOp)
  ZEL_GENERIC_VISIT(TestSuccessOp)
  ZEL_GENERIC_VISIT(TestFailureOp)
  ZEL_GENERIC_VISIT(SequenceOp)
  ZEL_GENERIC_VISIT(ConcatImmediateOp)
  ZEL_GENERIC_VISIT(SliceImmediateOp)
  ZEL_GENERIC_VISIT(MemoryBaseAddressOp)
  ZEL_GENERIC_VISIT(SpaceOp)
  ZEL_GENERIC_VISIT(StringDataOp)
  ZEL_GENERIC_VISIT(SegmentOp)
  ZEL_GENERIC_VISIT(StringConcatOp)
  ZEL_GENERIC_VISIT(IntFormatOp)
  ZEL_GENERIC_VISIT(ImmediateFormatOp)
  ZEL_GENERIC_VISIT(RegisterFormatOp)
  ZEL_GENERIC_VISIT(CommentOp)
  ZEL_GENERIC_VISIT(ConstraintOp)
#undef ZEL_GENERIC_VISIT

  // Collections and random selection.
  FailureOr<DeletionKind> visitOp(BagCreateOp op);
  FailureOr<DeletionKind> visitOp(BagSelectRandomOp op);
  FailureOr<DeletionKind> visitOp(BagDifferenceOp op);
  FailureOr<DeletionKind> visitOp(BagUnionOp op);
  FailureOr<DeletionKind> visitOp(BagUniqueSizeOp op);
  FailureOr<DeletionKind> visitOp(BagConvertToSetOp op);
  FailureOr<DeletionKind> visitOp(SetCreateOp op);
  FailureOr<DeletionKind> visitOp(SetSelectRandomOp op);
  FailureOr<DeletionKind> visitOp(SetDifferenceOp op);
  FailureOr<DeletionKind> visitOp(SetUnionOp op);
  FailureOr<DeletionKind> visitOp(SetSizeOp op);
  FailureOr<DeletionKind> visitOp(SetCartesianProductOp op);
  FailureOr<DeletionKind> visitOp(SetConvertToBagOp op);
  FailureOr<DeletionKind> visitOp(ArrayCreateOp op);
  FailureOr<DeletionKind> visitOp(ArrayExtractOp op);
  FailureOr<DeletionKind> visitOp(ArrayInjectOp op);
  FailureOr<DeletionKind> visitOp(ArraySizeOp op);
  FailureOr<DeletionKind> visitOp(ArrayAppendOp op);
  FailureOr<DeletionKind> visitOp(TupleCreateOp op);
  FailureOr<DeletionKind> visitOp(TupleExtractOp op);
  FailureOr<DeletionKind> visitOp(RandomNumberInRangeOp op);
  FailureOr<DeletionKind> visitOp(RandomScopeOp op);

  // Sequences.
  FailureOr<DeletionKind> visitOp(GetSequenceOp op);
  FailureOr<DeletionKind> visitOp(SubstituteSequenceOp op);
  FailureOr<DeletionKind> visitOp(RandomizeSequenceOp op);
  FailureOr<DeletionKind> visitOp(InterleaveSequencesOp op);
  FailureOr<DeletionKind> visitOp(EmbedSequenceOp op);

  // Contexts.
  FailureOr<DeletionKind> visitOp(OnContextOp op);
  FailureOr<DeletionKind> visitOp(ContextSwitchOp op);

  // Labels, registers, immediates and memories.
  FailureOr<DeletionKind> visitOp(LabelUniqueDeclOp op);
  FailureOr<DeletionKind> visitOp(VirtualRegisterOp op);
  FailureOr<DeletionKind> visitOp(IntToImmediateOp op);
  FailureOr<DeletionKind> visitOp(MemoryAllocOp op);
  FailureOr<DeletionKind> visitOp(MemorySizeOp op);
  FailureOr<DeletionKind> visitOp(MemoryBlockDeclareOp op);

private:
  FailureOr<DeletionKind> route(Operation *op);
  FailureOr<DeletionKind> visitIf(scf::IfOp op);
  FailureOr<DeletionKind> visitFor(scf::ForOp op);

  // A value without an entry gives a default-constructed ElaboratorValue and no error. Where the
  // kind matters the handlers use `getAs`, which reports a missing entry.
  ElaboratorValue get(Value value) const { return state.lookup(value); }
  void set(Value value, ElaboratorValue elaborated) {
    // An existing entry is overwritten. Loops depend on this: the same induction variable,
    // iteration arguments and body results receive new values on each pass.
    state[value] = elaborated;
  }

  /// The value of `value` as alternative T. A value of another kind breaks
  /// an invariant of the elaborator (the operand types fix the kinds); it is
  /// reported rather than trusted.
  template <typename T> FailureOr<T> getAs(Operation *op, Value value) {
    // Uses `find` and not `lookup`, so that a value that was never elaborated is told apart from
    // one holding the default and gets its own message.
    auto it = state.find(value);
    if (it == state.end())
      return op->emitOpError("uses a value that has no elaborated value");
    if (auto *alt = std::get_if<T>(&it->second))
      return *alt;
    return op->emitOpError("operand of unexpected elaborated kind ")
           << it->second.index();
  }

  template <typename T, typename... Args> T *internalize(Args &&...args) {
    return shared.internalizer.internalize<T>(std::forward<Args>(args)...);
  }

  /// Gives result 0 of `op` the value `value`: the operation is elaborated
  /// away.
  FailureOr<DeletionKind> setResult(Operation *op, ElaboratorValue value) {
    set(op->getResult(0), value);
    return DeletionKind::Delete;
  }
  /// Result 0 of `op` becomes the collection with these contents, typed with
  /// the result's type.
  FailureOr<DeletionKind> setBagResult(Operation *op, ValueBag &&bag) {
    // The type is taken from the operation's result and not from the contents, since an empty bag
    // has no element from which a type could be derived.
    return setResult(
        op, internalize<BagStorage>(std::move(bag),
                                    cast<BagType>(op->getResult(0).getType())));
  }
  FailureOr<DeletionKind> setSetResult(Operation *op, ValueSet &&elements) {
    return setResult(
        op, internalize<SetStorage>(std::move(elements),
                                    cast<SetType>(op->getResult(0).getType())));
  }
  FailureOr<DeletionKind> setArrayResult(Operation *op, ValueList &&elements) {
    return setResult(op, internalize<ArrayStorage>(
                             cast<ArrayType>(op->getResult(0).getType()),
                             std::move(elements)));
  }

  template <typename T, typename... Args> T *createIdentity(Args &&...args) {
    // Each call makes a new object, so two register declarations with equal attributes remain two
    // registers. Registering it here ties the value to the block that is being filled at this
    // moment.
    T *value = shared.internalizer.create<T>(std::forward<Args>(args)...);
    materializer.registerIdentityValue(value);
    return value;
  }

  /// Evaluates an `index` operation with two integer operands.
  FailureOr<DeletionKind>
  visitIndexBinary(Operation *op,
                   function_ref<FailureOr<size_t>(size_t, size_t)> fn);

  SharedState &shared;
  TestState &testState;
  Materializer &materializer;
  // Fixed for the lifetime of an elaborator. Entering another context happens by randomizing a
  // sequence for it, whose body gets an elaborator of its own.
  ContextResourceAttrInterface currentContext;
  // The interpreter's environment, from input SSA values to elaborated ones. Bodies of `scf.if`,
  // `scf.for` and random scopes run in the same elaborator and see the entries of the enclosing
  // region, while a sequence body starts with an empty map and its arguments.
  ValueMap state;
  AttributeToElaboratorValueConverter attrToValue;
  ElaboratorValueToAttributeConverter valueToAttr;
};

} // namespace

//===----------------------------------------------------------------------===//
// Materializer implementation
//===----------------------------------------------------------------------===//

Value Materializer::materialize(ElaboratorValue value, Location loc,
                                function_ref<InFlightDiagnostic()> emitError) {
  // The most common way out, and the one that makes `bind` work: a value bound beforehand is found
  // here and nothing is created for it.
  if (Value cached = lookup(value))
    return cached;

  // Compound values can nest deeply (long chains of symbolic computations),
  // so the dependencies are resolved with an explicit stack rather than by
  // recursion. Dependencies are pushed in reverse so that they are built in
  // order, exactly as a depth-first recursion would build them.
  SmallVector<std::pair<ElaboratorValue, Location>> worklist;
  // A scratch list, refilled for each stack entry. The entries still to be built are kept on the
  // worklist, so clearing it loses nothing.
  SmallVector<std::pair<ElaboratorValue, Location>> dependencies;
  worklist.push_back({value, loc});
  while (!worklist.empty()) {
    // The entry is copied, not referenced: pushing dependencies further down may reallocate the
    // worklist and would leave a reference dangling.
    auto [current, currentLoc] = worklist.back();
    // A value can be on the stack more than once. For a tuple (x, x), x is pushed twice; the first
    // one popped builds it, and the second is dropped here.
    if (lookup(current)) {
      worklist.pop_back();
      continue;
    }
    dependencies.clear();
    getDependencies(current, currentLoc, dependencies);
    bool pending = false;
    for (auto &dependency : llvm::reverse(dependencies)) {
      if (lookup(dependency.first))
        continue;
      worklist.push_back(dependency);
      pending = true;
    }
    // The entry stays below the dependencies just pushed and is looked at again when they are
    // done. For a tuple (x, y) that is not constant, the stack grows to tuple, y, x; then x, y and
    // the tuple are built in this order.
    if (pending)
      continue;
    // Building fails after a diagnostic has been emitted. Values built up to then remain in the
    // block and in the cache, and the failure travels up through the elaborator to the pass.
    if (!build(current, currentLoc, emitError))
      return {};
    worklist.pop_back();
  }
  return lookup(value);
}

// Must name every value that `build` looks up for the same kind. If one were left out, `build`
// would read a null Value from the cache and pass it as an operand. A change to one of the two
// switches therefore needs a matching change in the other.
void Materializer::getDependencies(
    const ElaboratorValue &value, Location loc,
    SmallVectorImpl<std::pair<ElaboratorValue, Location>> &dependencies) {
  // Values with an attribute form become a single constant.
  if (attrConverter.convert(value))
    return;

  IdentityValue *identity = getIdentityValue(value);
  // An identity from outside has its own parts built outside too. Listing them here would pull in,
  // for example, the size and alignment of a memory that enters this block as an argument.
  if (identity && !ownIdentityValues.contains(identity))
    return; // Becomes a block argument.

  auto add = [&](ElaboratorValue dependency, Location dependencyLoc) {
    dependencies.push_back({dependency, dependencyLoc});
  };
  switch (value.index()) {
  case KindBag:
    for (const auto &[element, count] : std::get<BagStorage *>(value)->bag) {
      add(element, loc);
      // The multiplicity is turned into a `size_t` value in the same way as in `build`. The two
      // must match, because the cache is searched with exactly this key.
      add(ElaboratorValue(static_cast<size_t>(count)), loc);
    }
    break;
  case KindSet:
    for (const ElaboratorValue &element : std::get<SetStorage *>(value)->set)
      add(element, loc);
    break;
  case KindArray:
    for (const ElaboratorValue &element :
         std::get<ArrayStorage *>(value)->elements)
      add(element, loc);
    break;
  case KindTuple:
    for (const ElaboratorValue &element :
         std::get<TupleStorage *>(value)->values)
      add(element, loc);
    break;
  case KindInterleavedSequence:
    for (const ElaboratorValue &element :
         std::get<InterleavedSequenceStorage *>(value)->sequences)
      add(element, loc);
    break;
  case KindSymbolic:
    for (const ElaboratorValue &operand :
         std::get<SymbolicComputationStorage *>(value)->operands)
      add(operand, loc);
    break;
  case KindUniqueLabel: {
    auto *label = std::get<UniqueLabelStorage *>(value);
    // The prefix is built at the label's own location and not at that of the operation that
    // happens to need the label first. Memories and computations with identity are treated alike.
    add(label->name, label->loc);
    break;
  }
  case KindMemory: {
    auto *memory = std::get<MemoryStorage *>(value);
    add(ElaboratorValue(memory->memoryBlock), memory->loc);
    add(ElaboratorValue(memory->size), memory->loc);
    add(ElaboratorValue(memory->alignment), memory->loc);
    break;
  }
  case KindSymbolicWithIdentity: {
    auto *computation =
        std::get<SymbolicComputationWithIdentityStorage *>(value);
    for (const ElaboratorValue &operand : computation->operands)
      add(operand, computation->loc);
    break;
  }
  case KindSymbolicWithIdentityValue:
    // A further result of a computation needs the computation itself. Its cache entry is the first
    // result, from which `build` reaches the defining operation and then the result with the
    // wanted index.
    add(ElaboratorValue(std::get<SymbolicComputationWithIdentityValue *>(value)
                            ->computation),
        loc);
    break;
  // Registers, memory blocks and randomized sequences need nothing built beforehand. The last of
  // these resolves what its body captured while it is being materialized.
  default:
    break;
  }
}

Value Materializer::createFromStorage(Location loc, OperationName name,
                                      ArrayRef<Type> resultTypes,
                                      ArrayRef<ElaboratorValue> operands,
                                      DictionaryAttr attrs,
                                      Attribute properties) {
  // The operation is rebuilt from its name without knowing its C++ class. Discardable attributes
  // and properties were stored apart when the computation was recorded, so both are handed over.
  // Regions are not stored, which is why `visitOpGeneric` turns away operations that have them.
  OperationState opState(loc, name);
  for (const ElaboratorValue &operand : operands)
    opState.addOperands(lookup(operand));
  opState.addTypes(resultTypes);
  if (attrs)
    opState.addAttributes(attrs.getValue());
  opState.propertiesAttr = properties;
  // Returns the first result, which is the value cached for the whole computation. Further results
  // are reached through the defining operation.
  return builder.create(opState)->getResult(0);
}

// Tries the cheapest form first: a constant, then a block argument for an identity from elsewhere,
// and an operation last. The caller has to have materialized the dependencies before. Each
// successful path leaves an entry in the cache, as `materialize` reads its final result from
// there.
Value Materializer::build(const ElaboratorValue &value, Location loc,
                          function_ref<InFlightDiagnostic()> emitError) {
  auto cacheAndReturn = [&](Value result) {
    cache[value] = result;
    return result;
  };

  if (TypedAttr attr = attrConverter.convert(value))
    return cacheAndReturn(
        ConstantOp::create(builder, loc, attr.getType(), attr).getResult());

  if (IdentityValue *identity = getIdentityValue(value)) {
    if (!ownIdentityValues.contains(identity)) {
      // Created outside the block being filled: pass it in as an argument.
      Block *block = builder.getInsertionBlock();
      // The argument, the captured value and its type are added in one step, so index i means the
      // same in all three lists. The enclosing materializer later binds the captured values in
      // this order, and a mismatch would connect arguments to the wrong values.
      BlockArgument arg = block->addArgument(identity->type, loc);
      capturedValues.push_back(value);
      capturedTypes.push_back(identity->type);
      return cacheAndReturn(arg);
    }
  }

  // Turns a list of elaborated values into their SSA values, keeping order and duplicates. All of
  // them have to be in the cache by now.
  auto values = [&](ArrayRef<ElaboratorValue> elements) {
    SmallVector<Value> result;
    result.reserve(elements.size());
    for (const ElaboratorValue &element : elements)
      result.push_back(lookup(element));
    return result;
  };

  switch (value.index()) {
  case KindBag: {
    auto *bag = std::get<BagStorage *>(value);
    SmallVector<Value> elements, counts;
    // Elements and counts form two parallel lists: a bag with x twice and y once gives the
    // elements [x, y] and the counts [2, 1].
    for (const auto &[element, count] : bag->bag) {
      elements.push_back(lookup(element));
      counts.push_back(lookup(ElaboratorValue(static_cast<size_t>(count))));
    }
    return cacheAndReturn(
        BagCreateOp::create(builder, loc, bag->type, elements, counts)
            .getResult());
  }
  case KindSet: {
    auto *set = std::get<SetStorage *>(value);
    return cacheAndReturn(SetCreateOp::create(builder, loc, set->type,
                                              values(set->set.getArrayRef()))
                              .getResult());
  }
  case KindArray: {
    auto *array = std::get<ArrayStorage *>(value);
    return cacheAndReturn(ArrayCreateOp::create(builder, loc, array->type,
                                                values(array->elements))
                              .getResult());
  }
  case KindTuple: {
    auto *tuple = std::get<TupleStorage *>(value);
    SmallVector<Value> elements = values(tuple->values);
    // A tuple's storage is made from its values alone, so the type is put together from the types
    // of the SSA operands.
    auto type = TupleType::get(shared.ctx, ValueRange(elements).getTypes());
    return cacheAndReturn(
        TupleCreateOp::create(builder, loc, type, elements).getResult());
  }
  case KindInterleavedSequence: {
    auto *interleaved = std::get<InterleavedSequenceStorage *>(value);
    SmallVector<Value> sequences = values(interleaved->sequences);
    // Interleaving a single sequence changes nothing, so its value is passed through. This is the
    // usual case, because the handler for RandomizeSequenceOp wraps each randomized sequence in an
    // interleaving of one.
    if (sequences.size() == 1)
      return cacheAndReturn(sequences.front());
    return cacheAndReturn(
        InterleaveSequencesOp::create(builder, loc,
                                      RandomizedSequenceType::get(shared.ctx),
                                      sequences, interleaved->batchSize)
            .getResult());
  }
  case KindSequence:
    emitError() << "materializing a non-randomized sequence not supported yet";
    return {};
  case KindSymbolic: {
    auto *computation = std::get<SymbolicComputationStorage *>(value);
    return cacheAndReturn(createFromStorage(
        loc, computation->name, computation->resultTypes, computation->operands,
        computation->attrs, computation->properties));
  }
  case KindVirtualRegister: {
    auto *reg = std::get<VirtualRegisterStorage *>(value);
    return cacheAndReturn(VirtualRegisterOp::create(builder, reg->loc,
                                                    reg->type, reg->allowedRegs)
                              .getResult());
  }
  case KindUniqueLabel: {
    auto *label = std::get<UniqueLabelStorage *>(value);
    return cacheAndReturn(LabelUniqueDeclOp::create(builder, label->loc,
                                                    label->type,
                                                    lookup(label->name))
                              .getResult());
  }
  case KindMemoryBlock: {
    auto *block = std::get<MemoryBlockStorage *>(value);
    // The base address decides the width, and the end address is extended or truncated to it, so
    // that both attributes have the same integer type.
    unsigned width = block->baseAddress.getBitWidth();
    auto intType = IntegerType::get(shared.ctx, width);
    return cacheAndReturn(
        MemoryBlockDeclareOp::create(
            builder, block->loc, block->type,
            IntegerAttr::get(intType, block->baseAddress),
            IntegerAttr::get(intType, block->endAddress.zextOrTrunc(width)))
            .getResult());
  }
  case KindMemory: {
    auto *memory = std::get<MemoryStorage *>(value);
    return cacheAndReturn(
        MemoryAllocOp::create(builder, memory->loc, memory->type,
                              lookup(ElaboratorValue(memory->memoryBlock)),
                              lookup(ElaboratorValue(memory->size)),
                              lookup(ElaboratorValue(memory->alignment)))
            .getResult());
  }
  case KindSymbolicWithIdentity: {
    auto *computation =
        std::get<SymbolicComputationWithIdentityStorage *>(value);
    return cacheAndReturn(createFromStorage(
        computation->loc, computation->name, computation->resultTypes,
        computation->operands, computation->attrs, computation->properties));
  }
  case KindSymbolicWithIdentityValue: {
    auto *result = std::get<SymbolicComputationWithIdentityValue *>(value);
    Operation *definingOp =
        lookup(ElaboratorValue(result->computation)).getDefiningOp();
    // If the computation came in as a block argument there is no defining operation, and its other
    // results cannot be reached from that argument. The index check keeps `getResult` within the
    // results the operation has.
    if (!definingOp || definingOp->getNumResults() <= result->index) {
      emitError() << "cannot materialize result #" << result->index
                  << " of a computation passed in from outside";
      return {};
    }
    return cacheAndReturn(definingOp->getResult(result->index));
  }
  case KindRandomizedSequence:
    return materializeRandomizedSequence(
        std::get<RandomizedSequenceStorage *>(value), emitError);
  default:
    emitError() << "cannot materialize elaborated value of kind "
                << value.index();
    return {};
  }
}

// Places the operation first and then builds its operands in front of it. The operation needs to
// be without regions and its results without uses, since no SSA value is recorded here under which
// a later user could find a result.
LogicalResult Materializer::materialize(Operation *op, ValueMap &state) {
  if (op->getNumRegions() > 0)
    return op->emitOpError("ops with nested regions must be elaborated away");
  if (!op->use_empty())
    return op->emitOpError("ops with results that have uses are not supported");

  Block *block = builder.getInsertionBlock();
  // Operations from another region, such as a loop body or a sequence family, are copied, because
  // that region may be elaborated again. An operation in the region being filled stays where it is
  // and has its operands replaced.
  if (op->getParentRegion() != block->getParent()) {
    op = builder.clone(*op);
    // The insertion point goes right before the copy, so that constants and other operands created
    // below come ahead of their user.
    builder.setInsertionPoint(op);
  } else {
    // The output is built in the block being elaborated: skip forward to the
    // operation; what is passed over was elaborated away.
    auto it = builder.getInsertionPoint();
    // With an insertion point at operation a and the kept operation at c in a block a, b, c, both
    // a and b are put on the erase list and c becomes the new insertion point.
    while (it != block->end() && &*it != op) {
      toErase.push_back(&*it);
      ++it;
    }
    // Reaching the end means the operation lies before the insertion point or in another block of
    // the region. Output is written strictly forward, so it cannot be placed.
    if (it == block->end())
      return op->emitError("operation did not occur after the current "
                           "materializer insertion point");
    builder.setInsertionPoint(op);
  }

  for (OpOperand &operand : op->getOpOperands()) {
    unsigned number = operand.getOperandNumber();
    auto emitError = [&]() {
      InFlightDiagnostic diag = op->emitError();
      diag.attachNote(op->getLoc())
          << "while materializing value for operand#" << number;
      return diag;
    };
    // The search uses the operand as it stands in the input. A copied operation still has the
    // original operands at this point, so the entries made while walking the input apply to it
    // too.
    auto it = state.find(operand.get());
    if (it == state.end()) {
      emitError() << "operand has no elaborated value";
      return failure();
    }
    // Copied out of the map before anything else happens: the insertion into `state` further down
    // may rehash the map and invalidate the iterator.
    ElaboratorValue value = it->second;
    Value ssa = materialize(value, op->getLoc(), emitError);
    if (!ssa)
      return failure();
    // A kept terminator is read once more after the walk, when its operands are already the new
    // SSA values. Without this entry `elaborate` would find no elaborated value for them and the
    // target's yielded values would be lost.
    state[ssa] = value;
    operand.set(ssa);
  }

  // The next placed operation and its operands follow this one, which keeps the output in the
  // order in which the input was executed.
  builder.setInsertionPointAfter(op);
  return success();
}

// Elaborates the family's body into a new sequence and leaves get, substitute and randomize
// operations for it at the current insertion point. The family itself is only read, so it can be
// randomized any number of times with different arguments and random draws.
Value Materializer::materializeRandomizedSequence(
    RandomizedSequenceStorage *randomized,
    function_ref<InFlightDiagnostic()> emitError) {
  SequenceStorage *sequence = randomized->sequence;
  // The family is found by name when it is materialized and not when the sequence value is made. A
  // name that matches no sequence in the module is therefore reported here, at the operation that
  // needs the value.
  auto family =
      shared.symbolTable.lookup<SequenceOp>(sequence->familyName.getValue());
  if (!family) {
    emitError() << "no sequence named '" << sequence->familyName.getValue()
                << "'";
    return {};
  }

  // The counter is in the shared state because each level has its own elaborator and materializer.
  // It is 0 for the first sequence and 256 when a body nested inside 256 others is about to start;
  // that one is rejected.
  if (shared.sequenceNesting >= kMaxSequenceNesting) {
    emitError() << "cannot materialize sequence '"
                << sequence->familyName.getValue()
                << "': randomized sequences are nested more than "
                << kMaxSequenceNesting << " levels deep";
    return {};
  }

  // A new sequence holding the elaborated body, placed before the family.
  auto clone = cast<SequenceOp>(family->cloneWithoutRegions());
  // The copy is renamed before it enters the symbol table, as it still carries the family's name
  // until then.
  clone.setSymName(shared.names.newName(sequence->familyName.getValue()));
  Block *body = new Block();
  clone.getBodyRegion().push_back(body);
  shared.symbolTable.insert(clone, Block::iterator(family));

  SmallVector<ElaboratorValue> captured;
  // The nested materializer starts with no identity values of its own. An identity that reaches
  // the body through the sequence's arguments is thus foreign to it and becomes an argument of the
  // new body.
  Materializer nested(OpBuilder::atBlockBegin(body), testState, shared,
                      captured);
  Elaborator elaborator(shared, testState, nested, randomized->context);
  SmallVector<ElaboratorValue, 2> yielded;
  ++shared.sequenceNesting;
  // The sequence's arguments are bound to the family's block arguments as elaborated values, so
  // each use in the body is replaced by what the value stands for. The terminator is not copied
  // into the new body.
  LogicalResult elaborated =
      elaborator.elaborate(family.getBodyRegion(), sequence->args,
                           /*keepTerminator=*/false, yielded);
  --shared.sequenceNesting;
  if (failed(elaborated))
    return {};
  // Set only after elaboration, because the arguments of the new body are discovered while its
  // operations are materialized. The family's own argument types are replaced: constant arguments
  // have been absorbed into the body.
  clone.setSequenceType(
      SequenceType::get(shared.ctx, nested.getCapturedTypes()));
  nested.finalize();

  // Values the body took from outside become arguments, bound here.
  SmallVector<Value> arguments;
  // The captured values are materialized by the enclosing materializer, in the block where the
  // sequence is requested. If that block does not own a value either, it becomes an argument there
  // as well, and so passes through each level up to the one that created it.
  for (const ElaboratorValue &value : captured) {
    Value ssa = materialize(value, randomized->loc, emitError);
    if (!ssa)
      return {};
    arguments.push_back(ssa);
  }

  // The new sequence is typed with the captured arguments. If there are any, the substitution
  // below binds all of them and leaves a sequence without open arguments, as the randomize
  // operation needs none left.
  Value seq = GetSequenceOp::create(
      builder, randomized->loc,
      SequenceType::get(shared.ctx,
                        llvm::to_vector(ValueRange(arguments).getTypes())),
      clone.getSymName());
  if (!arguments.empty())
    seq = SubstituteSequenceOp::create(builder, randomized->loc,
                                       SequenceType::get(shared.ctx, {}), seq,
                                       arguments);
  Value result = RandomizeSequenceOp::create(
      builder, randomized->loc, RandomizedSequenceType::get(shared.ctx), seq);
  // Stored here and not in `build`, so a second embedding of the same randomized sequence reuses
  // this value. The body is not elaborated twice, and no further random numbers are drawn for it.
  cache[ElaboratorValue(randomized)] = result;
  return result;
}

//===----------------------------------------------------------------------===//
// Elaborator: region walk and routing
//===----------------------------------------------------------------------===//

LogicalResult
Elaborator::elaborate(Region &region, ArrayRef<ElaboratorValue> regionArguments,
                      bool keepTerminator,
                      SmallVector<ElaboratorValue, 2> &terminatorOperands) {
  // Values are computed by one pass from top to bottom. Control flow between blocks has no
  // counterpart in that scheme, so other shapes are refused.
  if (!region.hasOneBlock())
    return region.getParentOp()->emitOpError(
        "regions with more than one block are not supported");

  Block &block = region.front();
  // Pairs are formed up to the shorter list. An empty argument list leaves the block arguments as
  // the caller set them.
  for (auto [arg, value] : llvm::zip(block.getArguments(), regionArguments))
    set(arg, value);

  Operation *terminator = nullptr;
  // A trailing operation without the terminator trait is an ordinary operation: it is visited like
  // the others and yields nothing.
  if (!block.empty() && block.back().hasTrait<OpTrait::IsTerminator>())
    terminator = &block.back();

  for (auto it = block.begin(), end = block.end(); it != end; ++it) {
    Operation *op = &*it;
    // The terminator is the last operation, so stopping at it ends the walk. Its operands are
    // collected below either way.
    if (op == terminator && !keepTerminator)
      break;
    FailureOr<DeletionKind> result = route(op);
    if (failed(result))
      return failure();
    // Operations are placed at once, before the next one is visited. Anything the materializer
    // creates goes in ahead of the walk's position, so the new operations are not visited
    // themselves.
    if (*result == DeletionKind::Keep &&
        failed(materializer.materialize(op, state)))
      return failure();
  }

  // Read after the loop, so that results of all operations in the body are known. All values are
  // gathered before any caller assigns them, which lets a loop swap two iteration arguments.
  if (terminator)
    for (Value operand : terminator->getOperands())
      terminatorOperands.push_back(get(operand));

  if (terminator && !keepTerminator) {
    OpBuilder &builder = materializer.getBuilder();
    Block *insertionBlock = builder.getInsertionBlock();
    // The terminator is erased when the output is built in this same region, as for a test body. A
    // loop body, branch or sequence family is a source that may be read again and keeps its
    // terminator.
    if (insertionBlock->getParent() == terminator->getParentRegion()) {
      // If the builder points at the terminator, it is moved to the end first; otherwise it would
      // hold on to an erased operation.
      if (builder.getInsertionPoint() != insertionBlock->end() &&
          &*builder.getInsertionPoint() == terminator)
        builder.setInsertionPointToEnd(insertionBlock);
      // Has to go before `finalize` erases the operations passed over, since the terminator may
      // still use their results.
      terminator->erase();
    }
  }
  return success();
}

// Chooses the handler for an operation. Arithmetic, comparisons and structured control flow from
// other dialects are evaluated here, and the rest goes to the visitor. Operations with a symbolic
// operand take the generic path early, because the concrete handlers could not read it.
FailureOr<DeletionKind> Elaborator::route(Operation *op) {
  bool hasSymbolicOperand = llvm::any_of(
      op->getOperands(), [&](Value v) { return isSymbolic(get(v)); });
  // The exceptions can work with some symbolic operands: they store or forward such values without
  // looking inside. Those of them that do need a concrete array, sequence or condition test for it
  // themselves.
  if (hasSymbolicOperand && !isa<arith::SelectOp, TupleCreateOp, ArrayInjectOp,
                                 SubstituteSequenceOp, ArrayCreateOp>(op))
    return visitOpGeneric(op);

  auto setBool = [&](Operation *op, bool value) -> FailureOr<DeletionKind> {
    return setResult(op, ElaboratorValue(value));
  };
  auto boolBinary =
      [&](Operation *op,
          function_ref<bool(bool, bool)> fn) -> FailureOr<DeletionKind> {
    // Evaluates one-bit logic only. The same operations on wider integers have attribute operands,
    // for which folding in the generic path is the way to a result.
    if (!op->getResult(0).getType().isSignlessInteger(1))
      return visitOpGeneric(op);
    auto lhs = getAs<bool>(op, op->getOperand(0));
    if (failed(lhs))
      return failure();
    auto rhs = getAs<bool>(op, op->getOperand(1));
    if (failed(rhs))
      return failure();
    return setBool(op, fn(*lhs, *rhs));
  };
  auto divisor = [](Operation *op, size_t rhs) -> LogicalResult {
    // Stops before the division is carried out, as dividing by zero is undefined in C++ and would
    // hit the compiler itself instead of giving a message.
    if (rhs == 0)
      return op->emitOpError("attempted division by zero");
    return success();
  };

  return TypeSwitch<Operation *, FailureOr<DeletionKind>>(op)
      .Case([&](arith::AddIOp op) -> FailureOr<DeletionKind> {
        // Index operands are plain numbers and added directly. Other integer types are still
        // attributes and are left to the operation's own folder.
        if (!op.getType().isIndex())
          return visitOpGeneric(op);
        return visitIndexBinary(
            op, [](size_t a, size_t b) -> FailureOr<size_t> { return a + b; });
      })
      .Case([&](arith::XOrIOp op) {
        return boolBinary(op, [](bool a, bool b) { return a != b; });
      })
      .Case([&](arith::AndIOp op) {
        return boolBinary(op, [](bool a, bool b) { return a && b; });
      })
      .Case([&](arith::OrIOp op) {
        return boolBinary(op, [](bool a, bool b) { return a || b; });
      })
      .Case([&](arith::SelectOp op) -> FailureOr<DeletionKind> {
        // A known condition is enough. The chosen value is forwarded as it is, whether it is a
        // number, a sequence or symbolic, and the other one is not looked at.
        ElaboratorValue condition = get(op.getCondition());
        if (isSymbolic(condition))
          return visitOpGeneric(op);
        auto value = getAs<bool>(op, op.getCondition());
        if (failed(value))
          return failure();
        set(op.getResult(),
            get(*value ? op.getTrueValue() : op.getFalseValue()));
        return DeletionKind::Delete;
      })
      .Case([&](index::AddOp op) {
        return visitIndexBinary(
            op, [](size_t a, size_t b) -> FailureOr<size_t> { return a + b; });
      })
      .Case([&](index::SubOp op) {
        // Unsigned arithmetic wraps around: with a 64-bit `size_t`, 2 - 3 gives 2^64 - 1. No error
        // is raised for it.
        return visitIndexBinary(
            op, [](size_t a, size_t b) -> FailureOr<size_t> { return a - b; });
      })
      .Case([&](index::MulOp op) {
        return visitIndexBinary(
            op, [](size_t a, size_t b) -> FailureOr<size_t> { return a * b; });
      })
      .Case([&](index::DivUOp op) {
        return visitIndexBinary(op,
                                [&](size_t a, size_t b) -> FailureOr<size_t> {
                                  if (failed(divisor(op, b)))
                                    return failure();
                                  return a / b;
                                });
      })
      .Case([&](index::RemUOp op) {
        return visitIndexBinary(op,
                                [&](size_t a, size_t b) -> FailureOr<size_t> {
                                  if (failed(divisor(op, b)))
                                    return failure();
                                  return a % b;
                                });
      })
      .Case([&](index::CeilDivUOp op) {
        return visitIndexBinary(op,
                                [&](size_t a, size_t b) -> FailureOr<size_t> {
                                  if (failed(divisor(op, b)))
                                    return failure();
                                  // Subtracting before dividing avoids the overflow that a + b - 1
                                  // could cause. 7 by 2 gives 6 / 2 + 1 = 4, and 8 by 2 gives 7 /
                                  // 2 + 1 = 4. Zero is handled apart, since a - 1 would wrap.
                                  return a == 0 ? 0 : (a - 1) / b + 1;
                                });
      })
      .Case([&](index::AndOp op) {
        return visitIndexBinary(
            op, [](size_t a, size_t b) -> FailureOr<size_t> { return a & b; });
      })
      .Case([&](index::OrOp op) {
        return visitIndexBinary(
            op, [](size_t a, size_t b) -> FailureOr<size_t> { return a | b; });
      })
      .Case([&](index::XOrOp op) {
        return visitIndexBinary(
            op, [](size_t a, size_t b) -> FailureOr<size_t> { return a ^ b; });
      })
      // Shifting by the width or more moves every bit out: the result is 0.
      .Case([&](index::ShlOp op) {
        return visitIndexBinary(op,
                                [](size_t a, size_t b) -> FailureOr<size_t> {
                                  // The case is split off because C++ leaves a shift by the full
                                  // width undefined. A shift by 63 still goes through the
                                  // operator.
                                  return b >= 64 ? 0 : a << b;
                                });
      })
      .Case([&](index::ShrUOp op) {
        return visitIndexBinary(op,
                                [](size_t a, size_t b) -> FailureOr<size_t> {
                                  return b >= 64 ? 0 : a >> b;
                                });
      })
      .Case([&](index::MaxUOp op) {
        return visitIndexBinary(op,
                                [](size_t a, size_t b) -> FailureOr<size_t> {
                                  return std::max(a, b);
                                });
      })
      .Case([&](index::MinUOp op) {
        return visitIndexBinary(op,
                                [](size_t a, size_t b) -> FailureOr<size_t> {
                                  return std::min(a, b);
                                });
      })
      .Case([&](index::CmpOp op) -> FailureOr<DeletionKind> {
        auto lhs = getAs<size_t>(op, op.getLhs());
        if (failed(lhs))
          return failure();
        auto rhs = getAs<size_t>(op, op.getRhs());
        if (failed(rhs))
          return failure();
        bool result;
        // The numbers are held as unsigned values, so the equality and unsigned predicates map
        // directly to C++ comparisons. The signed predicates end in the default case with an
        // error.
        switch (op.getPred()) {
        case index::IndexCmpPredicate::EQ:
          result = *lhs == *rhs;
          break;
        case index::IndexCmpPredicate::NE:
          result = *lhs != *rhs;
          break;
        case index::IndexCmpPredicate::ULT:
          result = *lhs < *rhs;
          break;
        case index::IndexCmpPredicate::ULE:
          result = *lhs <= *rhs;
          break;
        case index::IndexCmpPredicate::UGT:
          result = *lhs > *rhs;
          break;
        case index::IndexCmpPredicate::UGE:
          result = *lhs >= *rhs;
          break;
        default:
          return op->emitOpError("elaboration not supported");
        }
        return setBool(op, result);
      })
      .Case([&](scf::IfOp op) { return visitIf(op); })
      .Case([&](scf::ForOp op) { return visitFor(op); })
      .Default([&](Operation *op) { return dispatchOpVisitor(op); });
}

// Reads both operands as numbers and stores what `fn` returns. `fn` may fail, which is how a zero
// divisor is reported; it has to emit the diagnostic itself, since none is added here.
FailureOr<DeletionKind> Elaborator::visitIndexBinary(
    Operation *op, function_ref<FailureOr<size_t>(size_t, size_t)> fn) {
  auto lhs = getAs<size_t>(op, op->getOperand(0));
  if (failed(lhs))
    return failure();
  auto rhs = getAs<size_t>(op, op->getOperand(1));
  if (failed(rhs))
    return failure();
  FailureOr<size_t> result = fn(*lhs, *rhs);
  if (failed(result))
    return failure();
  return setResult(op, ElaboratorValue(*result));
}

// Elaborates the branch that the condition selects into the current output position, so no
// `scf.if` remains. The other branch is not visited, draws no random numbers and raises no errors.
FailureOr<DeletionKind> Elaborator::visitIf(scf::IfOp op) {
  auto condition = getAs<bool>(op, op.getCondition());
  if (failed(condition))
    return failure();
  Region &region = *condition ? op.getThenRegion() : op.getElseRegion();
  // An `scf.if` without an else branch has an empty region there and no results, so a false
  // condition leaves nothing to do.
  if (region.empty())
    return DeletionKind::Delete;
  SmallVector<ElaboratorValue, 2> yielded;
  if (failed(elaborate(region, {}, /*keepTerminator=*/false, yielded)))
    return failure();
  // The branch's yielded values become the results of the `scf.if`, so later users see them as if
  // they had been computed directly in the enclosing region.
  for (auto [result, value] : llvm::zip(op.getResults(), yielded))
    set(result, value);
  return DeletionKind::Delete;
}

// Unrolls the loop by elaborating its body once per iteration. Kept operations are copied into the
// output each time, and values carried between iterations travel through `state`.
FailureOr<DeletionKind> Elaborator::visitFor(scf::ForOp op) {
  // All three are checked up front, which makes the `std::get` calls below valid. A loop over
  // another integer type has attribute bounds and is refused here.
  for (Value bound : {op.getLowerBound(), op.getStep(), op.getUpperBound()})
    if (!std::holds_alternative<size_t>(get(bound)))
      return op->emitOpError("can only elaborate index type iterator");
  size_t lowerBound = std::get<size_t>(get(op.getLowerBound()));
  size_t step = std::get<size_t>(get(op.getStep()));
  size_t upperBound = std::get<size_t>(get(op.getUpperBound()));
  // A zero step is an error only if the body would run. With a lower bound of 5 and an upper bound
  // of 5 the loop is empty whatever the step, and its results are the initial values.
  if (step == 0 && lowerBound < upperBound)
    return op->emitOpError("cannot elaborate a loop with step 0: it would "
                           "never terminate");

  set(op.getInductionVar(), ElaboratorValue(lowerBound));
  for (auto [arg, init] : llvm::zip(op.getRegionIterArgs(), op.getInitArgs()))
    set(arg, get(init));

  SmallVector<ElaboratorValue, 2> yielded;
  // From 0 to 5 with step 2, the body runs for 0, 2 and 4; the next value 6 ends the loop.
  for (size_t i = lowerBound; i < upperBound;) {
    // `elaborate` appends, so values from the previous iteration have to go first; otherwise the
    // iteration arguments would be given those old values again.
    yielded.clear();
    if (failed(
            elaborate(op.getRegion(), {}, /*keepTerminator=*/false, yielded)))
      return failure();
    size_t next = i + step;
    // An induction variable that would wrap past 2^64 ends the loop instead
    // of starting over from the wrapped value.
    bool wrapped = next < i;
    i = next;
    set(op.getInductionVar(), ElaboratorValue(i));
    // What the body yielded becomes the input of the next iteration. After the last one, the same
    // entries serve as the loop's results.
    for (auto [arg, value] : llvm::zip(op.getRegionIterArgs(), yielded))
      set(arg, value);
    if (wrapped)
      break;
  }

  for (auto [result, arg] : llvm::zip(op.getResults(), op.getRegionIterArgs()))
    set(result, get(arg));
  return DeletionKind::Delete;
}

// The common path for operations without a handler of their own. It keeps operations without
// results, folds to constants where it can, and otherwise records the operation as a symbolic
// value that the materializer can re-create when something in the output needs it.
FailureOr<DeletionKind> Elaborator::visitOpGeneric(Operation *op) {
  if (op->getNumResults() == 0)
    return DeletionKind::Keep;

  // An operand without an attribute form is passed as null, which tells the folder that its value
  // is unknown. A fold may still succeed if it does not depend on that operand.
  SmallVector<Attribute> operandAttrs;
  operandAttrs.reserve(op->getNumOperands());
  for (Value operand : op->getOperands())
    operandAttrs.push_back(valueToAttr.convert(get(operand)));

  SmallVector<OpFoldResult> foldResults;
  // A fold that updates the operation in place succeeds without giving results, so the count is
  // compared as well. Such an operation continues below as symbolic.
  if (succeeded(op->fold(operandAttrs, foldResults)) &&
      foldResults.size() == op->getNumResults()) {
    SmallVector<ElaboratorValue> values;
    for (auto [result, folded] : llvm::zip(op->getResults(), foldResults)) {
      auto attr = dyn_cast_or_null<TypedAttr>(dyn_cast<Attribute>(folded));
      // A folder may also answer with an existing SSA value, which is no attribute and stops the
      // loop. The type comparison rejects a constant whose type differs from the result, since it
      // would give later users another kind of value.
      if (!attr || attr.getType() != result.getType())
        break;
      FailureOr<ElaboratorValue> value = attrToValue.convert(attr);
      if (failed(value))
        break;
      values.push_back(*value);
    }
    // The values are assigned only if all results converted. A partly converted list is dropped,
    // so `state` never holds some results from the fold and others from the symbolic path.
    if (values.size() == op->getNumResults()) {
      for (auto [result, value] : llvm::zip(op->getResults(), values))
        set(result, value);
      return DeletionKind::Delete;
    }
  }

  // A symbolic value re-creates the operation from its name, operands and
  // attributes only; its regions would be lost.
  if (op->getNumRegions() > 0)
    return op->emitOpError("ops with nested regions must be elaborated away");

  ValueList operands;
  for (Value operand : op->getOperands())
    operands.push_back(get(operand));
  SmallVector<Type, 1> resultTypes(op->getResultTypes());

  if (!isMemoryEffectFree(op)) {
    // An operation with effects gets an identity, so two equal ones stay apart: each stands for a
    // separate execution. Operations free of effects are internalized further down.
    auto *computation = createIdentity<SymbolicComputationWithIdentityStorage>(
        op->getResult(0).getType(), op->getLoc(), op->getName(),
        std::move(resultTypes), std::move(operands),
        op->getDiscardableAttrDictionary(), op->getPropertiesAsAttribute());
    set(op->getResult(0), ElaboratorValue(computation));
    // Result 0 is represented by the computation itself. Each further result is an identity of its
    // own that points back to the computation and carries its index.
    for (unsigned i = 1, e = op->getNumResults(); i < e; ++i)
      set(op->getResult(i),
          ElaboratorValue(createIdentity<SymbolicComputationWithIdentityValue>(
              op->getResult(i).getType(), op->getLoc(), computation, i)));
    // An allocation or a ValidateOp is not kept in place: it is created when its value is first
    // needed, and not at all if nothing needs it. Operations with other effects have to appear
    // whether or not their results matter, so they are kept.
    if (hasSingleEffect<MemoryEffects::Allocate>(op) || isa<ValidateOp>(op))
      return DeletionKind::Delete;
    return DeletionKind::Keep;
  }

  // A computation without identity is cached as a single SSA value, and there is no elaborated
  // form here that names its second result.
  if (op->getNumResults() > 1)
    return op->emitOpError("symbolic elaboration of memory-effect-free "
                           "operations with multiple results not supported");

  return setResult(op,
                   ElaboratorValue(internalize<SymbolicComputationStorage>(
                       op->getName(), std::move(resultTypes),
                       std::move(operands), op->getDiscardableAttrDictionary(),
                       op->getPropertiesAsAttribute(), op->hashProperties())));
}

//===----------------------------------------------------------------------===//
// Elaborator: collections and random selection
//===----------------------------------------------------------------------===//

FailureOr<DeletionKind> Elaborator::visitOp(BagCreateOp op) {
  ValueBag bag;
  for (auto [element, multiple] :
       llvm::zip(op.getElements(), op.getMultiples())) {
    auto count = getAs<size_t>(op, multiple);
    if (failed(count))
      return failure();
    // Repeated elements are merged and their counts added: x, y, x with the counts 1, 2, 3 gives x
    // four times and y twice. An element with the count 0 still gets an entry.
    bag[get(element)] += *count;
  }
  return setBagResult(op, std::move(bag));
}

FailureOr<DeletionKind> Elaborator::visitOp(BagSelectRandomOp op) {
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
  // Empty means not computed yet. A bag that reaches this point has at least one entry and so at
  // least one sum.
  if (sums.empty()) {
    // The sums are gathered in a local list and moved into the bag when complete. If the total
    // turns out too large, no partial sums stay behind to be mistaken for a finished list.
    SmallVector<uint32_t, 0> computed;
    computed.reserve(entries.size());
    uint64_t total = 0;
    for (const auto &entry : entries) {
      // The sum saturates in 64 bits, so even huge multiplicities cannot wrap around and slip
      // under the 32-bit limit.
      total = llvm::SaturatingAdd(total, entry.second);
      if (total > std::numeric_limits<uint32_t>::max())
        return op->emitError("cannot select from a bag whose total "
                             "multiplicity is 2^32 or more");
      computed.push_back(static_cast<uint32_t>(total));
    }
    sums = std::move(computed);
  }
  uint32_t total = sums.back();
  // Also needed for the draw below, whose upper bound total - 1 would wrap for a total of 0.
  if (total == 0)
    return op->emitError(
        "cannot select from a bag whose elements all have multiplicity 0");

  uint32_t x = drawUniform(testState.rng, 0, total - 1);
  // For multiplicities 2, 0 and 3 the sums are 2, 2 and 5. Drawing 0 or 1 picks the first element
  // and 2 to 4 the third; the second, with no share, is never hit. Since x is below the last sum,
  // the index stays in range.
  size_t index = llvm::upper_bound(sums, x) - sums.begin();
  return setResult(op, (entries.begin() + index)->first);
}

FailureOr<DeletionKind> Elaborator::visitOp(BagDifferenceOp op) {
  auto original = getAs<BagStorage *>(op, op.getOriginal());
  if (failed(original))
    return failure();
  auto diff = getAs<BagStorage *>(op, op.getDiff());
  if (failed(diff))
    return failure();
  ValueBag result;
  for (const auto &[element, count] : (*original)->bag) {
    auto it = (*diff)->bag.find(element);
    if (it == (*diff)->bag.end()) {
      result.insert({element, count});
      continue;
    }
    // With the `inf` flag one occurrence in `diff` removes the element entirely. For x five times
    // minus x twice, three remain without the flag and none with it.
    if (op.getInf())
      continue;
    // The subtraction happens only if something is left. An element removed as often as it occurs,
    // or more often, disappears instead of staying with the count 0 or wrapping around.
    if (count > it->second)
      result.insert({element, count - it->second});
  }
  return setBagResult(op, std::move(result));
}

FailureOr<DeletionKind> Elaborator::visitOp(BagUnionOp op) {
  ValueBag result;
  for (Value operand : op.getBags()) {
    auto bag = getAs<BagStorage *>(op, operand);
    if (failed(bag))
      return failure();
    for (const auto &[element, count] : (*bag)->bag)
      result[element] += count;
  }
  return setBagResult(op, std::move(result));
}

FailureOr<DeletionKind> Elaborator::visitOp(BagUniqueSizeOp op) {
  auto bag = getAs<BagStorage *>(op, op.getBag());
  if (failed(bag))
    return failure();
  // Counts distinct entries and not occurrences: x three times and y once gives 2. An entry
  // created with multiplicity 0 counts too.
  return setResult(op,
                   ElaboratorValue(static_cast<size_t>((*bag)->bag.size())));
}

FailureOr<DeletionKind> Elaborator::visitOp(BagConvertToSetOp op) {
  auto bag = getAs<BagStorage *>(op, op.getInput());
  if (failed(bag))
    return failure();
  ValueSet set;
  // Each entry contributes its element once and the multiplicity is dropped, including a
  // multiplicity of 0.
  for (const auto &entry : (*bag)->bag)
    set.insert(entry.first);
  return setSetResult(op, std::move(set));
}

FailureOr<DeletionKind> Elaborator::visitOp(SetCreateOp op) {
  ValueSet set;
  for (Value element : op.getElements())
    set.insert(get(element));
  return setSetResult(op, std::move(set));
}

FailureOr<DeletionKind> Elaborator::visitOp(SetSelectRandomOp op) {
  auto set = getAs<SetStorage *>(op, op.getSet());
  if (failed(set))
    return failure();
  const ValueSet &elements = (*set)->set;
  // Checked first because the upper bound of the draw, size - 1, would wrap for an empty set.
  if (elements.empty())
    return op->emitError("cannot select from an empty set");
  uint32_t index =
      drawUniform(testState.rng, 0, static_cast<uint32_t>(elements.size() - 1));
  // The draw is a position in the set, so the order of the elements decides which one a given seed
  // selects. Changing how sets are filled would change the generated tests.
  return setResult(op, elements[index]);
}

FailureOr<DeletionKind> Elaborator::visitOp(SetDifferenceOp op) {
  auto original = getAs<SetStorage *>(op, op.getOriginal());
  if (failed(original))
    return failure();
  auto diff = getAs<SetStorage *>(op, op.getDiff());
  if (failed(diff))
    return failure();
  ValueSet result;
  for (const ElaboratorValue &element : (*original)->set)
    if (!(*diff)->set.contains(element))
      result.insert(element);
  return setSetResult(op, std::move(result));
}

FailureOr<DeletionKind> Elaborator::visitOp(SetUnionOp op) {
  ValueSet result;
  for (Value operand : op.getSets()) {
    auto set = getAs<SetStorage *>(op, operand);
    if (failed(set))
      return failure();
    result.insert((*set)->set.begin(), (*set)->set.end());
  }
  return setSetResult(op, std::move(result));
}

FailureOr<DeletionKind> Elaborator::visitOp(SetSizeOp op) {
  auto set = getAs<SetStorage *>(op, op.getSet());
  if (failed(set))
    return failure();
  return setResult(op,
                   ElaboratorValue(static_cast<size_t>((*set)->set.size())));
}

FailureOr<DeletionKind> Elaborator::visitOp(SetCartesianProductOp op) {
  auto resultType = cast<SetType>(op->getResult(0).getType());
  // Starts with a single empty tuple and extends the tuples by one operand at a time. With no
  // operands at all, the result is the set holding just the empty tuple.
  std::vector<ValueList> tuples(1);
  for (Value operand : op.getInputs()) {
    auto set = getAs<SetStorage *>(op, operand);
    if (failed(set))
      return failure();
    const ValueSet &elements = (*set)->set;
    // One empty factor makes the product empty, whatever the others hold. Returning here also
    // guards the code below, which takes size - 1 and the last element.
    if (elements.empty()) {
      return setResult(
          op, ElaboratorValue(internalize<SetStorage>(ValueSet(), resultType)));
    }
    size_t count = tuples.size();
    tuples.reserve(count * elements.size());
    for (size_t i = 0; i < count; ++i) {
      // For each tuple, copies are made for all elements but the last, and the tuple itself then
      // takes the last one. From {1, 2} and {3, 4} the first round leaves (2), (1) and the second
      // (2,4), (1,4), (2,3), (1,3). Only the tuples present at the start of a round are extended.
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

FailureOr<DeletionKind> Elaborator::visitOp(SetConvertToBagOp op) {
  auto set = getAs<SetStorage *>(op, op.getInput());
  if (failed(set))
    return failure();
  ValueBag bag;
  for (const ElaboratorValue &element : (*set)->set)
    bag.insert({element, 1});
  return setBagResult(op, std::move(bag));
}

static InFlightDiagnostic emitArrayIndexError(Operation *op, size_t index,
                                              size_t size) {
  return op->emitError("invalid to access index ")
         << index << " of an array with " << size << " elements";
}

FailureOr<DeletionKind> Elaborator::visitOp(ArrayCreateOp op) {
  ValueList elements;
  for (Value element : op.getElements())
    elements.push_back(get(element));
  return setArrayResult(op, std::move(elements));
}

FailureOr<DeletionKind> Elaborator::visitOp(ArrayExtractOp op) {
  auto array = getAs<ArrayStorage *>(op, op.getArray());
  if (failed(array))
    return failure();
  auto index = getAs<size_t>(op, op.getIndex());
  if (failed(index))
    return failure();
  const ValueList &elements = (*array)->elements;
  if (*index >= elements.size())
    return emitArrayIndexError(op, *index, elements.size());
  return setResult(op, elements[*index]);
}

FailureOr<DeletionKind> Elaborator::visitOp(ArrayInjectOp op) {
  // Only the injected value may be symbolic, since it is just stored. Without a concrete array and
  // index the position cannot be determined, so the whole operation becomes symbolic.
  if (isSymbolic(get(op.getArray())) || isSymbolic(get(op.getIndex())))
    return visitOpGeneric(op);
  auto array = getAs<ArrayStorage *>(op, op.getArray());
  if (failed(array))
    return failure();
  auto index = getAs<size_t>(op, op.getIndex());
  if (failed(index))
    return failure();
  // Works on a copy: other values may refer to the same array storage, and the original array
  // stays usable after the operation.
  ValueList elements = (*array)->elements;
  if (*index >= elements.size())
    return emitArrayIndexError(op, *index, elements.size());
  elements[*index] = get(op.getValue());
  return setArrayResult(op, std::move(elements));
}

FailureOr<DeletionKind> Elaborator::visitOp(ArraySizeOp op) {
  auto array = getAs<ArrayStorage *>(op, op.getArray());
  if (failed(array))
    return failure();
  return setResult(
      op, ElaboratorValue(static_cast<size_t>((*array)->elements.size())));
}

FailureOr<DeletionKind> Elaborator::visitOp(ArrayAppendOp op) {
  auto array = getAs<ArrayStorage *>(op, op.getArray());
  if (failed(array))
    return failure();
  ValueList elements = (*array)->elements;
  elements.push_back(get(op.getElement()));
  return setArrayResult(op, std::move(elements));
}

FailureOr<DeletionKind> Elaborator::visitOp(TupleCreateOp op) {
  ValueList values;
  for (Value element : op.getElements())
    values.push_back(get(element));
  return setResult(
      op, ElaboratorValue(internalize<TupleStorage>(std::move(values))));
}

FailureOr<DeletionKind> Elaborator::visitOp(TupleExtractOp op) {
  auto tuple = getAs<TupleStorage *>(op, op.getTuple());
  if (failed(tuple))
    return failure();
  const ValueList &values = (*tuple)->values;
  // The position is an attribute of the operation and not an operand, so it is known here and
  // needs no elaborated value. The bound is checked because the tuple's actual values are indexed
  // directly.
  uint64_t index = op.getIndex().getZExtValue();
  if (index >= values.size())
    return op->emitError("invalid to access index ")
           << index << " of a tuple with " << values.size() << " elements";
  return setResult(op, values[index]);
}

FailureOr<DeletionKind> Elaborator::visitOp(RandomNumberInRangeOp op) {
  auto lower = getAs<size_t>(op, op.getLowerBound());
  if (failed(lower))
    return failure();
  auto upper = getAs<size_t>(op, op.getUpperBound());
  if (failed(upper))
    return failure();
  // Equal bounds pass this check: 5 and 5 go on to the draw, while 6 and 5 are rejected.
  if (*lower > *upper)
    return op->emitError("cannot select a number from an empty range");
  // The generator draws 32-bit numbers; wider bounds cannot be honoured.
  if (*upper > std::numeric_limits<uint32_t>::max())
    return op->emitError("cannot select a number from a range with a bound "
                         "of 2^32 or more");
  uint32_t x = drawUniform(testState.rng, static_cast<uint32_t>(*lower),
                           static_cast<uint32_t>(*upper));
  return setResult(op, ElaboratorValue(static_cast<size_t>(x)));
}

FailureOr<DeletionKind> Elaborator::visitOp(RandomScopeOp op) {
  uint32_t seed;
  if (std::optional<uint32_t> attr = op.getSeed())
    seed = *attr;
  else
    seed = static_cast<uint32_t>(testState.rng());

  // The enclosing generator is set aside and restored below, even if the body fails. However many
  // numbers the body draws, the choices made after the scope stay the same.
  std::mt19937 outer = testState.rng;
  testState.rng = std::mt19937(seed);
  SmallVector<ElaboratorValue, 2> yielded;
  LogicalResult result =
      elaborate(op.getBodyRegion(), {}, /*keepTerminator=*/false, yielded);
  testState.rng = outer;
  if (failed(result))
    return failure();
  // The results carry the yielded values out of the scope; the body's kept operations have already
  // been placed in the enclosing output.
  for (auto [res, value] : llvm::zip(op->getResults(), yielded))
    set(res, value);
  return DeletionKind::Delete;
}

//===----------------------------------------------------------------------===//
// Elaborator: sequences
//===----------------------------------------------------------------------===//

FailureOr<DeletionKind> Elaborator::visitOp(GetSequenceOp op) {
  // A sequence starts without arguments, and later substitutions make new values with longer
  // lists. Whether the named sequence exists is checked when it is materialized.
  return setResult(op,
                   ElaboratorValue(internalize<SequenceStorage>(
                       op.getSequenceAttr().getRootReference(), ValueList())));
}

FailureOr<DeletionKind> Elaborator::visitOp(SubstituteSequenceOp op) {
  if (isSymbolic(get(op.getSequence())))
    return visitOpGeneric(op);
  auto sequence = getAs<SequenceStorage *>(op, op.getSequence());
  if (failed(sequence))
    return failure();
  // Works on a copy, to which the replacements are appended. With [a] bound before and b, c added
  // now, `elaborate` later binds the body's arguments in the order a, b, c.
  ValueList args = (*sequence)->args;
  for (Value replacement : op.getReplacements())
    args.push_back(get(replacement));
  return setResult(op, ElaboratorValue(internalize<SequenceStorage>(
                           (*sequence)->familyName, std::move(args))));
}

FailureOr<DeletionKind> Elaborator::visitOp(RandomizeSequenceOp op) {
  auto sequence = getAs<SequenceStorage *>(op, op.getSequence());
  if (failed(sequence))
    return failure();
  // A fresh identity per visit: a randomization inside a loop gives a different sequence in each
  // iteration. The sequence's body is not elaborated now but when the value is materialized.
  auto *randomized = createIdentity<RandomizedSequenceStorage>(
      RandomizedSequenceType::get(shared.ctx), op.getLoc(), currentContext,
      *sequence);
  ValueList sequences{ElaboratorValue(randomized)};
  // The wrapper lets interleaving and embedding treat single and combined sequences alike. `build`
  // removes it again, so no interleave operation appears for it.
  return setResult(op, ElaboratorValue(internalize<InterleavedSequenceStorage>(
                           std::move(sequences), /*batchSize=*/1)));
}

FailureOr<DeletionKind> Elaborator::visitOp(InterleaveSequencesOp op) {
  ValueList sequences;
  for (Value sequence : op.getSequences())
    sequences.push_back(get(sequence));
  return setResult(op, ElaboratorValue(internalize<InterleavedSequenceStorage>(
                           std::move(sequences), op.getBatchSize())));
}

FailureOr<DeletionKind> Elaborator::visitOp(EmbedSequenceOp op) {
  // A sequence may be used only in the context it was randomized for. The check is made on the
  // elaborated value, where the recorded context is still available, before the operation is
  // handed to the materializer.
  if (!isValidContext(get(op.getSequence()), op))
    return failure();
  return DeletionKind::Keep;
}

bool Elaborator::isValidContext(ElaboratorValue value, Operation *op) const {
  // Interleavings can nest deeply and share parts: they are walked in order
  // with an explicit stack, and each is checked once (a part already checked
  // was valid, or the walk would have stopped there).
  SmallVector<ElaboratorValue> worklist{value};
  DenseSet<InterleavedSequenceStorage *> checked;
  while (!worklist.empty()) {
    ElaboratorValue current = worklist.pop_back_val();
    if (auto *const *interleaved =
            std::get_if<InterleavedSequenceStorage *>(&current)) {
      // `insert` reports whether the interleaving is new, so one that is shared by many parents is
      // expanded once. Its parts are pushed in reverse to be popped in their original order.
      if (checked.insert(*interleaved).second)
        worklist.append((*interleaved)->sequences.rbegin(),
                        (*interleaved)->sequences.rend());
      continue;
    }
    auto *const *randomized =
        std::get_if<RandomizedSequenceStorage *>(&current);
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

FailureOr<DeletionKind> Elaborator::visitOp(ContextSwitchOp op) {
  auto sequence = getAs<SequenceStorage *>(op, op.getSequence());
  if (failed(sequence))
    return failure();
  // The entry is part of the test state. Those registered by a target are copied to each of its
  // tests, whereas one registered in a test stays with that test.
  testState.contextSwitches[{op.getFromAttr(), op.getToAttr()}] = *sequence;
  return DeletionKind::Delete;
}

FailureOr<DeletionKind> Elaborator::visitOp(OnContextOp op) {
  ElaboratorValue contextValue = get(op.getContext());
  auto *attr = std::get_if<TypedAttr>(&contextValue);
  auto to = attr ? dyn_cast<ContextResourceAttrInterface>(*attr)
                 : ContextResourceAttrInterface();
  if (!to)
    return op->emitOpError("context operand is not a context attribute");
  ContextResourceAttrInterface from = currentContext;
  // No current context means the default one. It is given the type of the requested context, so
  // that the two attributes can be compared and used as keys.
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

  // Staying in the same context needs no transition sequence and no entry in the table. The new
  // operations are written directly to the output.
  if (from == to) {
    Value sequence =
        materializer.materialize(sequenceValue, op.getLoc(), emitError);
    if (!sequence)
      return failure();
    Value randomized = RandomizeSequenceOp::create(
        builder, op.getLoc(), RandomizedSequenceType::get(shared.ctx),
        sequence);
    EmbedSequenceOp::create(builder, op.getLoc(), randomized);
    return DeletionKind::Delete;
  }

  Attribute anyFrom = AnyContextAttr::get(shared.ctx, from.getType());
  Attribute anyTo = AnyContextAttr::get(shared.ctx, to.getType());
  SequenceStorage *switchSequence = nullptr;
  // The most specific key is tried first: both contexts named, then any target, then any source,
  // then any to any. A general entry therefore acts as a fallback and does not override an exact
  // one.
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

  ValueList args{ElaboratorValue(cast<TypedAttr>(from)),
                 ElaboratorValue(cast<TypedAttr>(to)), sequenceValue};
  auto *sequence =
      internalize<SequenceStorage>(switchSequence->familyName, std::move(args));
  // Randomized for the new context and not for the current one. The nested elaborator takes this
  // as its current context, so the sequence passed as third argument can be embedded in the switch
  // body if it is randomized there.
  auto *randomized = createIdentity<RandomizedSequenceStorage>(
      RandomizedSequenceType::get(shared.ctx), op.getLoc(), to, sequence);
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

FailureOr<DeletionKind> Elaborator::visitOp(LabelUniqueDeclOp op) {
  // The name prefix is stored as an elaborated value and is materialized ahead of the label. Two
  // labels with the same prefix remain distinct, since each has its own identity.
  return setResult(op, ElaboratorValue(createIdentity<UniqueLabelStorage>(
                           op->getResult(0).getType(), op.getLoc(),
                           get(op.getNamePrefix()))));
}

FailureOr<DeletionKind> Elaborator::visitOp(VirtualRegisterOp op) {
  return setResult(op, ElaboratorValue(createIdentity<VirtualRegisterStorage>(
                           op->getResult(0).getType(), op.getLoc(),
                           op.getAllowedRegsAttr())));
}

FailureOr<DeletionKind> Elaborator::visitOp(MemoryBlockDeclareOp op) {
  return setResult(op, ElaboratorValue(createIdentity<MemoryBlockStorage>(
                           op->getResult(0).getType(), op.getLoc(),
                           op.getBaseAddress(), op.getEndAddress())));
}

FailureOr<DeletionKind> Elaborator::visitOp(MemoryAllocOp op) {
  auto block = getAs<MemoryBlockStorage *>(op, op.getMemoryBlock());
  if (failed(block))
    return failure();
  auto size = getAs<size_t>(op, op.getSize());
  if (failed(size))
    return failure();
  auto alignment = getAs<size_t>(op, op.getAlignment());
  if (failed(alignment))
    return failure();
  // The address width of the block carries over to the memory type: a block with a 64-bit base
  // address gives a memory of width 64.
  auto type = MemoryType::get(shared.ctx, (*block)->baseAddress.getBitWidth());
  return setResult(op, ElaboratorValue(createIdentity<MemoryStorage>(
                           type, op.getLoc(), *block, *size, *alignment)));
}

FailureOr<DeletionKind> Elaborator::visitOp(MemorySizeOp op) {
  auto memory = getAs<MemoryStorage *>(op, op.getMemory());
  if (failed(memory))
    return failure();
  // The size was fixed when the memory was elaborated, so it is a plain number here that can take
  // part in further arithmetic.
  return setResult(op, ElaboratorValue((*memory)->size));
}

FailureOr<DeletionKind> Elaborator::visitOp(IntToImmediateOp op) {
  auto value = getAs<size_t>(op, op.getInput());
  if (failed(value))
    return failure();
  unsigned width = cast<ImmediateType>(op->getResult(0).getType()).getWidth();
  // The outer tests keep the shift within its defined range. For width 8 the limit is 256: 255 is
  // accepted and 256 is an error. From width 64 on, each `size_t` fits, and for width 0 zero is
  // the one value allowed.
  bool fits =
      width == 0 ? *value == 0 : width >= 64 || *value < (uint64_t(1) << width);
  if (!fits)
    return op->emitError("cannot represent ")
           << *value << " with " << width << " bits";
  return setResult(op, ElaboratorValue(TypedAttr(ImmediateAttr::get(
                           shared.ctx, APInt(width, *value, /*isSigned=*/false,
                                             /*implicitTrunc=*/true)))));
}

//===----------------------------------------------------------------------===//
// Pass
//===----------------------------------------------------------------------===//

namespace {

/// What elaborating a target body left for its tests.
struct TargetElabResult {
  DictType targetType;
  SmallVector<ElaboratorValue, 2> yieldedValues;
  TestState testState;
};

/// True if every entry of `needed` is among `offered`, with the same type.
/// Both lists are sorted by name.
static bool matches(ArrayRef<DictEntry> needed, ArrayRef<DictEntry> offered) {
  size_t j = 0;
  for (const DictEntry &entry : needed) {
    // Both lists are walked once, relying on their order. Needing a and c from a, b, c, the index
    // stays at a for the first entry, then moves past a and b to c. A missing name is noticed as
    // soon as the index reaches a greater one or the end.
    while (j < offered.size() &&
           offered[j].name.getValue() < entry.name.getValue())
      ++j;
    if (j == offered.size() || offered[j].name != entry.name ||
        offered[j].type != entry.type)
      return false;
  }
  return true;
}

struct ElaborationPass
    : public zel::impl::ElaborationPassBase<ElaborationPass> {
  using Base::Base;

  void runOnOperation() override;

private:
  void matchTestsAgainstTargets(ModuleOp module, SymbolTable &table);
  LogicalResult elaborateModule(ModuleOp module, SymbolTable &table);
};

void ElaborationPass::runOnOperation() {
  ModuleOp module = getOperation();
  SymbolTable table(module);
  // Matching has to come first: elaboration skips tests without a target. The same symbol table
  // serves both steps, so the copies made here are known when new symbols are added later.
  matchTestsAgainstTargets(module, table);
  if (failed(elaborateModule(module, table)))
    signalPassFailure();
}

// Replaces each test that names no target by one copy for every target that offers its entries.
// Tests that already name a target are left as they are.
void ElaborationPass::matchTestsAgainstTargets(ModuleOp module,
                                               SymbolTable &table) {
  Block *body = module.getBody();
  SmallVector<TargetOp> targets(body->getOps<TargetOp>());
  for (auto it = body->begin(), end = body->end(); it != end;) {
    auto test = dyn_cast<TestOp>(&*it);
    // Advanced before the test is handled, because the test may be erased. The copies are inserted
    // in front of it and so are not visited by this loop.
    ++it;
    if (!test || test.getTargetAttr())
      continue;

    bool matched = false;
    for (TargetOp target : targets) {
      if (!matches(test.getTargetType().getEntries(),
                   target.getTarget().getEntries()))
        continue;
      auto copy = cast<TestOp>(test->clone());
      // A test `t` matching the targets `a` and `b` is replaced by `t_a` and `t_b`, each naming
      // its own target.
      copy.setSymName(
          (Twine(test.getSymName()) + "_" + target.getSymName()).str());
      copy.setTargetAttr(target.getSymNameAttr());
      table.insert(copy, Block::iterator(test));
      matched = true;
    }
    // Erased through the table so that its name is free again: a later copy
    // or a new sequence may take it.
    if (matched || deleteUnmatchedTests)
      table.erase(test);
  }
}

LogicalResult ElaborationPass::elaborateModule(ModuleOp module,
                                               SymbolTable &table) {
  SharedState shared(module.getContext(), table);
  // Done after matching, so the names of the test copies are reserved before the first new
  // sequence asks for a name.
  shared.names.add(module);
  Block *body = module.getBody();

  // All targets are elaborated before the first test, because tests use the values they yield and
  // the context switches they register, wherever the target stands in the module.
  DenseMap<StringAttr, std::unique_ptr<TargetElabResult>> targets;
  for (TargetOp target : body->getOps<TargetOp>()) {
    std::unique_ptr<TargetElabResult> &result =
        targets[target.getSymNameAttr()];
    if (!result) {
      result = std::make_unique<TargetElabResult>();
      result->targetType = target.getTarget();
      // Each target starts from the pass's seed, so its random choices do not depend on how many
      // targets come before it.
      result->testState.rng = std::mt19937(seed);
    }

    Block &targetBody = target.getBodyRegion().front();
    SmallVector<ElaboratorValue> discarded;
    Materializer materializer(OpBuilder::atBlockBegin(&targetBody),
                              result->testState, shared, discarded);
    Elaborator elaborator(shared, result->testState, materializer);
    // The terminator is kept, so the target still yields its values in the output. The elaborated
    // forms are collected alongside for the tests.
    if (failed(elaborator.elaborate(target.getBodyRegion(), {},
                                    /*keepTerminator=*/true,
                                    result->yieldedValues)))
      return failure();
    materializer.finalize();
  }

  for (TestOp test : body->getOps<TestOp>()) {
    StringAttr targetName = test.getTargetAttr();
    // Tests without a target are those that matched none and were not deleted. They pass through
    // with their bodies unchanged.
    if (!targetName)
      continue;
    auto it = targets.find(targetName);
    if (it == targets.end())
      return test.emitOpError("names target '")
             << targetName.getValue() << "' that does not exist";
    TargetElabResult &target = *it->second;

    TestState testState;
    testState.name = test.getSymNameAttr();
    // The test starts from a copy of its target's context switches. It can add or replace entries
    // without affecting other tests of the same target.
    testState.contextSwitches = target.testState.contextSwitches;
    // Each test draws from a generator seeded anew, so adding, removing or reordering tests leaves
    // the random choices of the others as they were.
    testState.rng = std::mt19937(seed);

    // The target's values for the entries the test asks for, in the order
    // of the test's entries.
    ArrayRef<DictEntry> testEntries = test.getTargetType().getEntries();
    ArrayRef<DictEntry> targetEntries = target.targetType.getEntries();
    SmallVector<ElaboratorValue> selected;
    // A merge of two lists in the same order. If the target yields the values 1, 2, 3 for a, b, c
    // and the test asks for a and c, then 1 and 3 are selected and b is passed over.
    for (size_t k = 0, j = 0;
         j < testEntries.size() && k < targetEntries.size() &&
         k < target.yieldedValues.size();
         ++k) {
      if (targetEntries[k].name == testEntries[j].name) {
        selected.push_back(target.yieldedValues[k]);
        ++j;
      }
    }

    Block &testBody = test.getBodyRegion().front();
    SmallVector<ElaboratorValue> discarded;
    Materializer materializer(OpBuilder::atBlockBegin(&testBody), testState,
                              shared, discarded);
    // Memory blocks and contexts of the target stay arguments of the test.
    for (auto [arg, value] : llvm::zip(testBody.getArguments(), selected))
      if (isa<MemoryBlockType, ContextResourceTypeInterface>(arg.getType()))
        materializer.bind(value, arg);

    Elaborator elaborator(shared, testState, materializer);
    SmallVector<ElaboratorValue, 2> terminatorValues;
    // The target's values are bound to the test's arguments, so the body is specialised to this
    // target: an index argument, for instance, takes part in the arithmetic as a plain number.
    if (failed(elaborator.elaborate(test.getBodyRegion(), selected,
                                    /*keepTerminator=*/false,
                                    terminatorValues)))
      return failure();
    // Runs after a successful walk and removes what was elaborated away. On failure it is skipped
    // and the pass is reported as failed.
    materializer.finalize();
  }
  return success();
}

} // namespace
