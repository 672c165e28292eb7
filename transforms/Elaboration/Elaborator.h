//===- Elaborator.h - the engine behind the elaboration pass ----*- C++ -*-===//
//
// Private to the elaboration pass. The Elaborator interprets one region
// operation by operation and gives every SSA value an elaborated value
// (ElaboratorValue.h); operations that stay in the output are handed to the
// Materializer, which places them and rebuilds their operands from the
// elaborated values. The converters translate between elaborated values and
// attributes. SharedState is what every target and test of one pass run
// shares.
//
//===----------------------------------------------------------------------===//

#ifndef ZEL_TRANSFORMS_ELABORATION_ELABORATOR_H
#define ZEL_TRANSFORMS_ELABORATION_ELABORATOR_H

#include "ElaboratorValue.h"
#include "../PropertiesOpBuilder.h"

#include "zel/Dialect/Zel/ZelOpVisitors.h"
#include "zel/Dialect/Zel/ZelOps.h"
#include "zel/Support/Namespace.h"

#include "mlir/Dialect/SCF/IR/SCF.h"
#include "mlir/IR/Builders.h"
#include "mlir/IR/IRMapping.h"
#include "mlir/IR/SymbolTable.h"
#include "llvm/ADT/DenseMap.h"
#include "llvm/ADT/DenseSet.h"

#include <atomic>
#include <memory>
#include <optional>
#include <random>
#include <tuple>
#include <vector>

namespace vaskor {
namespace zel {
namespace elab {

//===----------------------------------------------------------------------===//
// Shared state
//===----------------------------------------------------------------------===//

/// State shared by every target and test of one pass run.
struct SharedState {
  SharedState(mlir::MLIRContext *ctx, mlir::SymbolTable &symbolTable)
      : ctx(ctx), symbolTable(symbolTable) {}
  SharedState(const SharedState &) = delete;
  SharedState &operator=(const SharedState &) = delete;
  ~SharedState() {
    for (auto &entry : propertiesPrototypes)
      entry.second->erase();
  }

  mlir::MLIRContext *ctx;
  mlir::SymbolTable &symbolTable;
  Namespace names;
  Internalizer internalizer;

  /// Types and attributes that every randomized sequence needs, built on
  /// first use: a module without sequences may run the pass before the
  /// dialect is loaded.
  RandomizedSequenceType getRandomizedSequenceType() {
    if (!randomizedSequenceType)
      randomizedSequenceType = RandomizedSequenceType::get(ctx);
    return randomizedSequenceType;
  }
  mlir::DictionaryAttr getEmptyDictionary() {
    if (!emptyDictionary)
      emptyDictionary = mlir::DictionaryAttr::get(ctx);
    return emptyDictionary;
  }
  /// The type of a sequence without arguments, and its attribute: most
  /// randomized sequences capture nothing.
  SequenceType getEmptySequenceType() {
    if (!emptySequenceType)
      emptySequenceType = SequenceType::get(ctx, {});
    return emptySequenceType;
  }
  mlir::TypeAttr getEmptySequenceTypeAttr() {
    if (!emptySequenceTypeAttr)
      emptySequenceTypeAttr = mlir::TypeAttr::get(getEmptySequenceType());
    return emptySequenceTypeAttr;
  }
  /// Randomized sequences being materialized, one inside the other.
  unsigned sequenceNesting = 0;
  /// The number of materializers made so far: each has its own number.
  unsigned numMaterializers = 0;

  /// The name of operation class OpTy, looked up in the context once per run
  /// rather than by its string on every creation.
  /// Each class gets its slot of `operationNames` the first time any run
  /// asks for it, so finding the name takes no hash lookup.
  template <typename OpTy> mlir::OperationName getOperationName() {
    static const unsigned slot = numOperationSlots.fetch_add(1);
    if (slot >= operationNames.size())
      operationNames.resize(slot + 1, nullptr);
    void *&name = operationNames[slot];
    if (!name)
      name =
          mlir::OperationName(OpTy::getOperationName(), ctx).getAsOpaquePointer();
    return mlir::OperationName::getFromOpaquePointer(name);
  }

  /// The immediate of `width` bits holding `value`, which fits: uniqued
  /// here first, since the same few immediates are made again and again.
  ImmediateAttr getImmediate(unsigned width, uint64_t value) {
    ImmediateAttr &attr = immediates[{width, value}];
    if (!attr)
      attr = ImmediateAttr::get(ctx, llvm::APInt(width, value,
                                                 /*isSigned=*/false,
                                                 /*implicitTrunc=*/true));
    return attr;
  }

  /// The batch size property of an interleaving: a 32-bit integer.
  mlir::IntegerAttr getBatchSizeAttr(uint32_t batchSize) {
    mlir::IntegerAttr &attr = batchSizes[batchSize];
    if (!attr)
      attr = mlir::IntegerAttr::get(mlir::IntegerType::get(ctx, 32),
                                    llvm::APInt(32, batchSize));
    return attr;
  }

  /// A detached operation named `name` whose properties were set from
  /// `properties` the way an OperationState sets them. Operations rebuilt
  /// from a symbolic value copy its properties instead of converting the
  /// attribute again each time. Owned by this state.
  mlir::Operation *getPropertiesPrototype(mlir::OperationName name,
                                          mlir::Attribute properties) {
    mlir::Operation *&prototype =
        propertiesPrototypes[{name.getAsOpaquePointer(), properties}];
    if (!prototype) {
      mlir::OperationState state(mlir::UnknownLoc::get(ctx), name);
      state.propertiesAttr = properties;
      prototype = mlir::Operation::create(state);
    }
    return prototype;
  }

private:
  llvm::DenseMap<std::pair<const void *, mlir::Attribute>, mlir::Operation *>
      propertiesPrototypes;
  static inline std::atomic<unsigned> numOperationSlots{0};
  llvm::SmallVector<void *, 8> operationNames;
  llvm::DenseMap<std::pair<unsigned, uint64_t>, ImmediateAttr> immediates;
  llvm::DenseMap<uint32_t, mlir::IntegerAttr> batchSizes;
  RandomizedSequenceType randomizedSequenceType;
  mlir::DictionaryAttr emptyDictionary;
  SequenceType emptySequenceType;
  mlir::TypeAttr emptySequenceTypeAttr;
};

/// Randomized sequences are materialized by recursion: each level elaborates
/// one body. A sequence that embeds itself without end would exhaust the
/// stack, so the nesting is bounded.
inline constexpr unsigned kMaxSequenceNesting = 256;

enum class DeletionKind { Keep, Delete };

//===----------------------------------------------------------------------===//
// Attribute and value conversion
//===----------------------------------------------------------------------===//

/// Turns attributes (integers, sets, tuples, other typed attributes) into
/// elaborated values; structural ones are internalized.
class AttributeToElaboratorValueConverter {
public:
  explicit AttributeToElaboratorValueConverter(Internalizer &internalizer)
      : internalizer(internalizer) {}

  mlir::FailureOr<ElaboratorValue> convert(mlir::Attribute attr);

private:
  Internalizer &internalizer;
};

/// Turns elaborated values back into attributes where they have one.
class ElaboratorValueToAttributeConverter {
public:
  explicit ElaboratorValueToAttributeConverter(mlir::MLIRContext *ctx)
      : ctx(ctx) {}

  /// The attribute form of `value`, or null if it has none.
  mlir::TypedAttr convert(const ElaboratorValue &value);

private:
  mlir::MLIRContext *ctx;
};

//===----------------------------------------------------------------------===//
// Materializer
//===----------------------------------------------------------------------===//

/// Erases `ops` and everything nested in them, in time linear in their size
/// however deeply their regions nest. The results of the operations must
/// have no uses outside of `ops`.
void eraseOperations(llvm::ArrayRef<mlir::Operation *> ops);

/// A randomized sequence gets an elaborator and a materializer of its own,
/// whose maps hold a handful of values: they start inline, so that a body
/// costs no allocation of empty hash tables.
using ValueMap = llvm::SmallDenseMap<mlir::Value, ElaboratorValue, 8>;
using EmitErrorFn = llvm::function_ref<mlir::InFlightDiagnostic()>;

/// Builds output IR from elaborated values at an insertion point that only
/// moves forward. Every value is materialized once; later requests reuse the
/// SSA value.
class Materializer {
public:
  Materializer(mlir::OpBuilder builder, TestState &testState,
               SharedState &shared,
               llvm::SmallVectorImpl<ElaboratorValue> &capturedValues)
      : builder(builder), testState(testState), shared(shared),
        capturedValues(capturedValues), attrConverter(shared.ctx),
        id(++shared.numMaterializers) {}

  /// An SSA value carrying `value` at the insertion point, or null after a
  /// diagnostic created by `emitError`.
  mlir::Value materialize(ElaboratorValue value, mlir::Location loc,
                          EmitErrorFn emitError);

  /// Places a kept operation in the output and materializes its operands.
  /// `isTerminator` tells whether it is the terminator of its block.
  mlir::LogicalResult materialize(mlir::Operation *op, ValueMap &state,
                                  bool isTerminator);

  /// Records that `value` was created in the block this materializer fills,
  /// so that it is built there rather than passed in.
  void registerIdentityValue(IdentityValue *value) { value->creator = id; }

  /// Records that `value` is available as the existing SSA value `ssa`.
  void bind(ElaboratorValue value, mlir::Value ssa) { store(value, ssa); }

  /// Erases what is left of the input block.
  void finalize();

  mlir::OpBuilder &getBuilder() { return builder; }
  llvm::ArrayRef<mlir::Type> getCapturedTypes() const { return capturedTypes; }

  /// Creates an OpTy at the insertion point exactly as OpTy::create does,
  /// without looking its name up by string.
  template <typename OpTy, typename... Args>
  OpTy create(mlir::Location loc, Args &&...args) {
    mlir::OperationState state(loc, shared.getOperationName<OpTy>());
    OpTy::build(builder, state, std::forward<Args>(args)...);
    return mlir::cast<OpTy>(builder.create(state));
  }

  /// Creates an OpTy with these results, operands and properties (null for
  /// an operation without any) and no discardable attribute at the
  /// insertion point: the operation that OpTy's builder would make from the
  /// same values, without an OperationState in between. For the operations
  /// made once per randomized sequence.
  template <typename OpTy>
  OpTy createDirect(mlir::Location loc, mlir::TypeRange resultTypes,
                    mlir::ValueRange operands,
                    typename OpTy::Properties *properties) {
    return createWithProperties<OpTy>(
        builder, shared.getOperationName<OpTy>(), shared.getEmptyDictionary(),
        loc, resultTypes, operands, properties);
  }

private:
  /// The values that must be materialized before `value` can be built.
  void getDependencies(
      const ElaboratorValue &value, mlir::Location loc,
      llvm::SmallVectorImpl<std::pair<ElaboratorValue, mlir::Location>>
          &dependencies);
  /// Builds `value` once its dependencies are in the cache.
  mlir::Value build(const ElaboratorValue &value, mlir::Location loc,
                    EmitErrorFn emitError);
  /// A zel.constant holding `attr` at the insertion point.
  mlir::Value createConstant(mlir::TypedAttr attr, mlir::Location loc);
  mlir::Value materializeRandomizedSequence(RandomizedSequenceStorage *sequence,
                                            EmitErrorFn emitError);
  mlir::Value createFromStorage(mlir::Location loc, mlir::OperationName name,
                                llvm::ArrayRef<mlir::Type> resultTypes,
                                mlir::ValueRange operands,
                                mlir::DictionaryAttr attrs,
                                mlir::Attribute properties);

  /// The SSA value built for `value`, or null. A storage's own slot is
  /// tried first; the map holds the plain values and the storages whose
  /// slot another materializer owns.
  mlir::Value lookup(const ElaboratorValue &value) const {
    if (MaterializedSlot *slot = getMaterializedSlot(value)) {
      if (slot->materializer == id)
        return slot->value;
      // A slot is taken by the first materializer that builds the storage
      // and never given back: while it is free, no map holds the storage.
      if (slot->materializer == 0)
        return {};
    }
    return cache.lookup(value);
  }
  void store(const ElaboratorValue &value, mlir::Value ssa) {
    if (MaterializedSlot *slot = getMaterializedSlot(value)) {
      if (slot->materializer == 0 || slot->materializer == id) {
        slot->materializer = id;
        slot->value = ssa;
        return;
      }
    }
    cache[value] = ssa;
  }

  llvm::SmallDenseMap<ElaboratorValue, mlir::Value, 8> cache;
  mlir::OpBuilder builder;
  llvm::SmallVector<mlir::Operation *> toErase;
  TestState &testState;
  SharedState &shared;
  llvm::SmallVectorImpl<ElaboratorValue> &capturedValues;
  llvm::SmallVector<mlir::Type> capturedTypes;
  ElaboratorValueToAttributeConverter attrConverter;
  /// This materializer's number, never 0.
  unsigned id;

  bool isOwn(const IdentityValue *value) const { return value->creator == id; }
};

//===----------------------------------------------------------------------===//
// Elaborator
//===----------------------------------------------------------------------===//

using ElabResult = mlir::FailureOr<DeletionKind>;

/// The unsigned arithmetic of an index operation with two operands: 64 bits,
/// wrapping; a failure has been reported on the operation.
using IndexArithmeticFn = mlir::FailureOr<size_t> (*)(mlir::Operation *op,
                                                      size_t lhs, size_t rhs);

/// Interprets the single block of a region operation by operation.
class Elaborator : public ZelOpVisitor<Elaborator, ElabResult> {
public:
  // Every zel operation has its overload below: the visitor's fallback for
  // unhandled operations is not brought in, so that an operation added to the
  // dialect does not compile until the elaborator handles it.
  using Base = ZelOpVisitor<Elaborator, ElabResult>;

  Elaborator(SharedState &shared, TestState &testState,
             Materializer &materializer,
             ContextResourceAttrInterface currentContext = {})
      : shared(shared), testState(testState), materializer(materializer),
        currentContext(currentContext), attrToValue(shared.internalizer),
        valueToAttr(shared.ctx) {}

  mlir::LogicalResult
  elaborate(mlir::Region &region,
            llvm::ArrayRef<ElaboratorValue> regionArguments,
            bool keepTerminator,
            llvm::SmallVector<ElaboratorValue, 2> &terminatorOperands);

  ElabResult visitExternalOp(mlir::Operation *op) { return visitOpGeneric(op); }
  ElabResult visitOpGeneric(mlir::Operation *op);

  bool isValidContext(ElaboratorValue value, mlir::Operation *op) const;

  // Operations whose values come from folding or that are kept.
#define ZEL_GENERIC_VISIT(OP)                                                  \
  ElabResult visitOp(OP op) { return visitOpGeneric(op); }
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

  // Collections and random selection (CollectionHandlers.cpp).
  ElabResult visitOp(BagCreateOp op);
  ElabResult visitOp(BagSelectRandomOp op);
  ElabResult visitOp(BagDifferenceOp op);
  ElabResult visitOp(BagUnionOp op);
  ElabResult visitOp(BagUniqueSizeOp op);
  ElabResult visitOp(BagConvertToSetOp op);
  ElabResult visitOp(SetCreateOp op);
  ElabResult visitOp(SetSelectRandomOp op);
  ElabResult visitOp(SetDifferenceOp op);
  ElabResult visitOp(SetUnionOp op);
  ElabResult visitOp(SetSizeOp op);
  ElabResult visitOp(SetCartesianProductOp op);
  ElabResult visitOp(SetConvertToBagOp op);
  ElabResult visitOp(ArrayCreateOp op);
  ElabResult visitOp(ArrayExtractOp op);
  ElabResult visitOp(ArrayInjectOp op);
  ElabResult visitOp(ArraySizeOp op);
  ElabResult visitOp(ArrayAppendOp op);
  ElabResult visitOp(TupleCreateOp op);
  ElabResult visitOp(TupleExtractOp op);
  ElabResult visitOp(RandomNumberInRangeOp op);

  // Operations with regions (Elaborator.cpp).
  ElabResult visitOp(RandomScopeOp op);

  // Sequences (SequenceHandlers.cpp).
  ElabResult visitOp(GetSequenceOp op);
  ElabResult visitOp(SubstituteSequenceOp op);
  ElabResult visitOp(RandomizeSequenceOp op);
  ElabResult visitOp(InterleaveSequencesOp op);
  ElabResult visitOp(EmbedSequenceOp op);

  // Contexts (SequenceHandlers.cpp).
  ElabResult visitOp(OnContextOp op);
  ElabResult visitOp(ContextSwitchOp op);

  // Labels, registers, immediates and memories (SequenceHandlers.cpp).
  ElabResult visitOp(LabelUniqueDeclOp op);
  ElabResult visitOp(VirtualRegisterOp op);
  ElabResult visitOp(IntToImmediateOp op);
  ElabResult visitOp(MemoryAllocOp op);
  ElabResult visitOp(MemorySizeOp op);
  ElabResult visitOp(MemoryBlockDeclareOp op);

private:
  enum class RegionKind { Outermost, If, For, RandomScope };

  /// A region being elaborated, innermost last.
  struct RegionFrame {
    RegionKind kind;
    /// The operation whose region this is; null for the outermost region.
    mlir::Operation *owner = nullptr;
    mlir::Block *block = nullptr;
    /// The next operation to elaborate.
    mlir::Block::iterator next;
    mlir::Operation *terminator = nullptr;
    bool keepTerminator = false;
    /// scf.for: the current induction value, the step and the upper bound.
    size_t index = 0, step = 0, upperBound = 0;
    /// zel.random_scope: the generator of the enclosing scope.
    std::unique_ptr<std::mt19937> outerRng;
  };

  /// Pushes the frame of `region`, owned by `owner`.
  mlir::LogicalResult enterRegion(RegionKind kind, mlir::Operation *owner,
                                  mlir::Region &region, bool keepTerminator);
  /// Collects what the terminator of the finished innermost region yields and
  /// removes the terminator from the output where it is in the block being
  /// filled.
  void leaveBlock(RegionFrame &frame,
                  llvm::SmallVectorImpl<ElaboratorValue> &yielded);
  /// Completes the operation that owns the finished innermost region: sets
  /// its results, or starts the next iteration of a loop.
  mlir::LogicalResult exitRegion(llvm::ArrayRef<ElaboratorValue> yielded);

  ElabResult route(mlir::Operation *op);
  ElabResult visitIf(mlir::scf::IfOp op);
  ElabResult visitFor(mlir::scf::ForOp op);

  ElaboratorValue get(mlir::Value value) const { return state.lookup(value); }
  void set(mlir::Value value, ElaboratorValue elaborated) {
    if (isSymbolic(elaborated))
      hasSymbolicValues = true;
    state[value] = elaborated;
  }

  /// The value of `value` as alternative T. A value of another kind breaks
  /// an invariant of the elaborator (the operand types fix the kinds); it is
  /// reported rather than trusted.
  template <typename T>
  mlir::FailureOr<T> getAs(mlir::Operation *op, mlir::Value value) {
    auto it = state.find(value);
    if (it == state.end())
      return op->emitOpError("uses a value that has no elaborated value");
    if (auto *alt = std::get_if<T>(&it->second))
      return *alt;
    return op->emitOpError("operand of unexpected elaborated kind: ")
           << getKindName(getKind(it->second));
  }

  /// The values of `values` as the alternatives Ts, in order; the first
  /// value of another kind is reported as `getAs` does.
  template <typename... Ts, typename... Values>
  mlir::FailureOr<std::tuple<Ts...>> getOperandsAs(mlir::Operation *op,
                                                   Values... values) {
    static_assert(sizeof...(Ts) == sizeof...(Values),
                  "one kind for each value");
    std::tuple<Ts...> result;
    bool ok = true;
    auto take = [&](auto &slot, mlir::Value value) {
      if (!ok)
        return;
      auto element = getAs<std::decay_t<decltype(slot)>>(op, value);
      if (failed(element))
        ok = false;
      else
        slot = *element;
    };
    std::apply([&](auto &...slots) { (take(slots, values), ...); }, result);
    if (!ok)
      return mlir::failure();
    return result;
  }

  template <typename T, typename... Args> T *internalize(Args &&...args) {
    return shared.internalizer.internalize<T>(std::forward<Args>(args)...);
  }

  /// Gives result 0 of `op` the value `value`: the operation is elaborated
  /// away.
  ElabResult setResult(mlir::Operation *op, ElaboratorValue value) {
    set(op->getResult(0), value);
    return DeletionKind::Delete;
  }
  /// Result 0 of `op` becomes the collection with these contents, typed with
  /// the result's type.
  ElabResult setBagResult(mlir::Operation *op, ValueBag &&bag) {
    return setResult(op, internalize<BagStorage>(
                             std::move(bag),
                             mlir::cast<BagType>(op->getResult(0).getType())));
  }
  ElabResult setSetResult(mlir::Operation *op, ValueSet &&elements) {
    return setResult(op, internalize<SetStorage>(
                             std::move(elements),
                             mlir::cast<SetType>(op->getResult(0).getType())));
  }
  ElabResult setArrayResult(mlir::Operation *op, ValueList &&elements) {
    return setResult(op, internalize<ArrayStorage>(
                             mlir::cast<ArrayType>(op->getResult(0).getType()),
                             std::move(elements)));
  }

  template <typename T, typename... Args> T *createIdentity(Args &&...args) {
    T *value = shared.internalizer.create<T>(std::forward<Args>(args)...);
    materializer.registerIdentityValue(value);
    return value;
  }

  /// Evaluates an `index` operation with two integer operands.
  ElabResult visitIndexBinary(mlir::Operation *op, IndexArithmeticFn fn);

  /// What a symbolic value of an operation takes from the operation besides
  /// its operands. It does not change while the body is elaborated, so it is
  /// computed once per operation rather than once per loop iteration.
  struct GenericOpInfo {
    mlir::DictionaryAttr attrs;
    mlir::Attribute properties;
    llvm::hash_code propertiesHash;
    bool memoryEffectFree = false;
    /// A computation with identity that leaves no operation in the output:
    /// an allocation or a validation.
    bool elaboratedAway = false;
  };
  const GenericOpInfo &getGenericOpInfo(mlir::Operation *op);

  SharedState &shared;
  TestState &testState;
  Materializer &materializer;
  ContextResourceAttrInterface currentContext;
  ValueMap state;
  /// Whether a value of `state` is symbolic: until one is, no operand needs
  /// to be checked for being one.
  bool hasSymbolicValues = false;
  /// Keyed by the operations of the body being elaborated, which are neither
  /// created nor freed while it is elaborated.
  llvm::DenseMap<mlir::Operation *, GenericOpInfo> genericOps;
  llvm::SmallVector<RegionFrame, 2> regions;
  AttributeToElaboratorValueConverter attrToValue;
  ElaboratorValueToAttributeConverter valueToAttr;
};

} // namespace elab
} // namespace zel
} // namespace vaskor

#endif // ZEL_TRANSFORMS_ELABORATION_ELABORATOR_H
