//===- Elaborator.cpp - the elaborator: region walk and routing -----------===//
//
// The core loop of the elaborator: it walks a region operation by operation,
// routes each to its handler, evaluates the arith, index and scf operations
// it understands, and falls back to folding or to a symbolic value for the
// others. The handlers of the zel operations live in CollectionHandlers.cpp
// and SequenceHandlers.cpp.
//
//===----------------------------------------------------------------------===//

#include "Elaborator.h"

#include "mlir/Dialect/Arith/IR/Arith.h"
#include "mlir/Dialect/Index/IR/IndexOps.h"
#include "mlir/Interfaces/SideEffectInterfaces.h"
#include "llvm/ADT/ScopeExit.h"
#include "llvm/ADT/TypeSwitch.h"

using namespace mlir;
using namespace vaskor;
using namespace vaskor::zel;
using namespace vaskor::zel::elab;

//===----------------------------------------------------------------------===//
// Elaborator: region walk and routing
//===----------------------------------------------------------------------===//

LogicalResult
Elaborator::elaborate(Region &region, ArrayRef<ElaboratorValue> regionArguments,
                      bool keepTerminator,
                      SmallVector<ElaboratorValue, 2> &terminatorOperands) {
  // The regions of scf.if, scf.for and zel.random_scope are entered by
  // pushing a frame rather than by recursion, so that their nesting depth is
  // bounded by memory, not by the native stack.
  size_t base = regions.size();
  llvm::scope_exit unwind(
      [&] { regions.erase(regions.begin() + base, regions.end()); });
  if (failed(
          enterRegion(RegionKind::Outermost, nullptr, region, keepTerminator)))
    return failure();
  for (auto [arg, value] :
       llvm::zip(region.front().getArguments(), regionArguments))
    set(arg, value);

  while (regions.size() > base) {
    RegionFrame &frame = regions.back();
    if (frame.next == frame.block->end() ||
        (&*frame.next == frame.terminator && !frame.keepTerminator)) {
      SmallVector<ElaboratorValue, 2> yielded;
      leaveBlock(frame, yielded);
      if (frame.kind == RegionKind::Outermost) {
        terminatorOperands.append(yielded.begin(), yielded.end());
        regions.pop_back();
        continue;
      }
      if (failed(exitRegion(yielded)))
        return failure();
      continue;
    }

    // The frame moves past the operation first: its handler may push the
    // frame of a nested region, which runs before this one resumes.
    Operation *op = &*frame.next++;
    // A terminator is the last operation of its block: the frame knows it,
    // so its trait need not be looked up again.
    bool isTerminator = op == frame.terminator;
    ElabResult result = route(op);
    if (failed(result))
      return failure();
    if (*result == DeletionKind::Keep &&
        failed(materializer.materialize(op, state, isTerminator)))
      return failure();
  }
  return success();
}

LogicalResult Elaborator::enterRegion(RegionKind kind, Operation *owner,
                                      Region &region, bool keepTerminator) {
  if (!region.hasOneBlock())
    return region.getParentOp()->emitOpError(
        "regions with more than one block are not supported");
  Block &block = region.front();
  RegionFrame &frame = regions.emplace_back();
  frame.kind = kind;
  frame.owner = owner;
  frame.block = &block;
  frame.next = block.begin();
  // A block may lack a terminator. The field then stays null, the walk runs to the end of the
  // block, and leaveBlock yields nothing.
  if (!block.empty() && block.back().hasTrait<OpTrait::IsTerminator>())
    frame.terminator = &block.back();
  frame.keepTerminator = keepTerminator;
  return success();
}

void Elaborator::leaveBlock(RegionFrame &frame,
                            SmallVectorImpl<ElaboratorValue> &yielded) {
  Operation *terminator = frame.terminator;
  if (!terminator)
    return;
  // The operands are looked up before the terminator can be erased below, and also for a kept
  // terminator, whose values the caller still receives.
  for (Value operand : terminator->getOperands())
    yielded.push_back(get(operand));
  if (frame.keepTerminator)
    return;

  // A terminator of the block being filled has no place in the output. The
  // terminators of nested regions go with their region operations.
  OpBuilder &builder = materializer.getBuilder();
  Block *insertionBlock = builder.getInsertionBlock();
  if (insertionBlock->getParent() != terminator->getParentRegion())
    return;
  // Erasing the operation that the insertion point refers to would leave the builder with a
  // dangling iterator, so the point moves to the end of the block first.
  if (builder.getInsertionPoint() != insertionBlock->end() &&
      &*builder.getInsertionPoint() == terminator)
    builder.setInsertionPointToEnd(insertionBlock);
  terminator->erase();
  frame.terminator = nullptr;
}

LogicalResult Elaborator::exitRegion(ArrayRef<ElaboratorValue> yielded) {
  RegionFrame &frame = regions.back();
  switch (frame.kind) {
  case RegionKind::Outermost:
    llvm_unreachable("the outermost region is left by elaborate");
  case RegionKind::If:
    for (auto [result, value] : llvm::zip(frame.owner->getResults(), yielded))
      set(result, value);
    break;
  case RegionKind::RandomScope:
    // The yielded values were collected before this call, so restoring the generator does not
    // affect them. Draws made inside the scope leave the enclosing random sequence where it was.
    testState.rng = *frame.outerRng;
    for (auto [result, value] : llvm::zip(frame.owner->getResults(), yielded))
      set(result, value);
    break;
  case RegionKind::For: {
    auto op = cast<scf::ForOp>(frame.owner);
    // With bounds 0 to 8 and step 3 the body runs for 0, 3 and 6. The next value, 9, is not below
    // 8 and ends the loop.
    size_t next = frame.index + frame.step;
    // An induction variable that would wrap past 2^64 ends the loop instead
    // of starting over from the wrapped value.
    bool wrapped = next < frame.index;
    frame.index = next;
    set(op.getInductionVar(), ElaboratorValue(next));
    // The yielded values are copies taken before any argument is changed, so a loop may permute
    // its arguments: with a = 1 and b = 2, yielding (b, a) gives a = 2 and b = 1.
    for (auto [arg, value] : llvm::zip_equal(op.getRegionIterArgs(), yielded))
      set(arg, value);
    if (!wrapped && next < frame.upperBound) {
      // The frame stays on the stack and restarts at the first operation. The next pass overwrites
      // the values that the body's operations had in the previous one.
      frame.next = frame.block->begin();
      return success();
    }
    // The iteration arguments already hold the last yielded values, which are the results of the
    // loop.
    for (auto [result, arg] :
         llvm::zip_equal(op.getResults(), op.getRegionIterArgs()))
      set(result, get(arg));
    break;
  }
  }
  // Reached when the owner is complete. The frame reference is dead after this, and the enclosing
  // frame resumes after the owner, since it was advanced before the owner was routed.
  regions.pop_back();
  return success();
}

namespace {
// One table entry: the TypeID of an operation class and the function that evaluates it.
struct IndexArithmetic {
  TypeID op;
  IndexArithmeticFn fn;
};
} // namespace

// Reports a zero divisor on the operation itself, so that the host division, undefined for zero in
// C++, is not executed.
static FailureOr<size_t> checkDivisor(Operation *op, size_t rhs) {
  if (rhs == 0)
    return op->emitOpError("attempted division by zero");
  return rhs;
}

/// The index operations with two operands that the elaborator evaluates.
static ArrayRef<IndexArithmetic> getIndexArithmetic() {
  static const IndexArithmetic table[] = {
      {TypeID::get<index::AddOp>(),
       [](Operation *, size_t a, size_t b) -> FailureOr<size_t> {
         return a + b;
       }},
      {TypeID::get<index::SubOp>(),
       [](Operation *, size_t a, size_t b) -> FailureOr<size_t> {
         // Unsigned subtraction wraps: 3 - 5 gives 2^64 - 2, not an error.
         return a - b;
       }},
      {TypeID::get<index::MulOp>(),
       [](Operation *, size_t a, size_t b) -> FailureOr<size_t> {
         return a * b;
       }},
      {TypeID::get<index::DivUOp>(),
       [](Operation *op, size_t a, size_t b) -> FailureOr<size_t> {
         if (failed(checkDivisor(op, b)))
           return failure();
         return a / b;
       }},
      {TypeID::get<index::RemUOp>(),
       [](Operation *op, size_t a, size_t b) -> FailureOr<size_t> {
         if (failed(checkDivisor(op, b)))
           return failure();
         return a % b;
       }},
      {TypeID::get<index::CeilDivUOp>(),
       [](Operation *op, size_t a, size_t b) -> FailureOr<size_t> {
         if (failed(checkDivisor(op, b)))
           return failure();
         // Rounding up this way avoids the sum a + b - 1, which could wrap. For b = 3, a = 7 gives
         // 6 / 3 + 1 = 3 and a = 6 gives 5 / 3 + 1 = 2. Zero is handled apart because a - 1 would
         // wrap.
         return a == 0 ? 0 : (a - 1) / b + 1;
       }},
      {TypeID::get<index::AndOp>(),
       [](Operation *, size_t a, size_t b) -> FailureOr<size_t> {
         return a & b;
       }},
      {TypeID::get<index::OrOp>(),
       [](Operation *, size_t a, size_t b) -> FailureOr<size_t> {
         return a | b;
       }},
      {TypeID::get<index::XOrOp>(),
       [](Operation *, size_t a, size_t b) -> FailureOr<size_t> {
         return a ^ b;
       }},
      // Shifting by the width or more moves every bit out: the result is 0.
      {TypeID::get<index::ShlOp>(),
       [](Operation *, size_t a, size_t b) -> FailureOr<size_t> {
         // The test is needed because C++ leaves a 64-bit shift by 64 or more undefined.
         return b >= 64 ? 0 : a << b;
       }},
      {TypeID::get<index::ShrUOp>(),
       [](Operation *, size_t a, size_t b) -> FailureOr<size_t> {
         return b >= 64 ? 0 : a >> b;
       }},
      {TypeID::get<index::MaxUOp>(),
       [](Operation *, size_t a, size_t b) -> FailureOr<size_t> {
         return std::max(a, b);
       }},
      {TypeID::get<index::MinUOp>(),
       [](Operation *, size_t a, size_t b) -> FailureOr<size_t> {
         return std::min(a, b);
       }},
  };
  return table;
}

namespace {
/// How `route` handles the operations of one class: index arithmetic is
/// evaluated with its function, a zel operation goes to its handler.
struct Route {
  // Exactly one of the two pointers is set in each entry that getRoutes makes, and route tests
  // this one first.
  IndexArithmeticFn indexFn = nullptr;
  ElabResult (*visit)(Elaborator &, Operation *) = nullptr;
};

/// TypeIDs of one dialect are objects a few bytes apart, which the pointer
/// hash maps to neighbouring or equal buckets: the route table spreads them
/// with a multiplicative hash.
struct RouteKeyInfo : DenseMapInfo<TypeID> {
  static unsigned getHashValue(TypeID id) {
    auto bits = reinterpret_cast<uintptr_t>(id.getAsOpaquePointer());
    return static_cast<unsigned>((uint64_t(bits) * 0x9E3779B97F4A7C15ull) >>
                                 32);
  }
};
using RouteTable = DenseMap<TypeID, Route, RouteKeyInfo>;
} // namespace

template <typename... OpTys>
static void addZelRoutes(RouteTable &routes) {
  (routes.try_emplace(TypeID::get<OpTys>(),
                      Route{nullptr,
                            [](Elaborator &elaborator, Operation *op) {
                              return elaborator.visitOp(cast<OpTys>(op));
                            }}),
   ...);
}

/// The routes of the index arithmetic and of every zel operation, found with
/// one lookup by operation class instead of a test per class.
static const RouteTable &getRoutes() {
  static const RouteTable routes = [] {
    // Far more buckets than routes: an operation of another dialect misses
    // the table only once its probe sequence reaches an empty bucket, which
    // in a sparse table is soon.
    RouteTable table(/*InitialReserve=*/512);
    for (const IndexArithmetic &entry : getIndexArithmetic())
      table.try_emplace(entry.op, Route{entry.fn, nullptr});
    addZelRoutes<
#define GET_OP_LIST
#include "zel/Dialect/Zel/ZelOps.cpp.inc"
        >(table);
    return table;
  }();
  return routes;
}

/// The comparison, or nothing for a predicate the elaborator does not
/// evaluate.
static std::optional<bool> compareIndex(index::IndexCmpPredicate predicate,
                                        size_t lhs, size_t rhs) {
  switch (predicate) {
  case index::IndexCmpPredicate::EQ:
    return lhs == rhs;
  case index::IndexCmpPredicate::NE:
    return lhs != rhs;
  case index::IndexCmpPredicate::ULT:
    return lhs < rhs;
  case index::IndexCmpPredicate::ULE:
    return lhs <= rhs;
  case index::IndexCmpPredicate::UGT:
    return lhs > rhs;
  case index::IndexCmpPredicate::UGE:
    return lhs >= rhs;
  default:
    // The signed predicates: index values are elaborated as unsigned.
    return std::nullopt;
  }
}

ElabResult Elaborator::route(Operation *op) {
  bool hasSymbolicOperand =
      hasSymbolicValues && llvm::any_of(op->getOperands(), [&](Value v) {
        return isSymbolic(get(v));
      });
  if (hasSymbolicOperand && !isa<arith::SelectOp, TupleCreateOp, ArrayInjectOp,
                                 SubstituteSequenceOp, ArrayCreateOp>(op))
    return visitOpGeneric(op);

  const RouteTable &routes = getRoutes();
  auto found = routes.find(op->getName().getTypeID());
  if (found != routes.end()) {
    if (found->second.indexFn)
      return visitIndexBinary(op, found->second.indexFn);
    return found->second.visit(*this, op);
  }

  auto boolBinary = [&](Operation *op,
                        function_ref<bool(bool, bool)> fn) -> ElabResult {
    if (!op->getResult(0).getType().isSignlessInteger(1))
      return visitOpGeneric(op);
    auto operands =
        getOperandsAs<bool, bool>(op, op->getOperand(0), op->getOperand(1));
    if (failed(operands))
      return failure();
    auto [lhs, rhs] = *operands;
    return setResult(op, ElaboratorValue(fn(lhs, rhs)));
  };

  return TypeSwitch<Operation *, ElabResult>(op)
      .Case([&](arith::AddIOp op) -> ElabResult {
        if (!op.getType().isIndex())
          return visitOpGeneric(op);
        return visitIndexBinary(
            op, [](Operation *, size_t a, size_t b) -> FailureOr<size_t> {
              return a + b;
            });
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
      .Case([&](arith::SelectOp op) -> ElabResult {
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
      .Case([&](index::CmpOp op) -> ElabResult {
        auto operands =
            getOperandsAs<size_t, size_t>(op, op.getLhs(), op.getRhs());
        if (failed(operands))
          return failure();
        auto [lhs, rhs] = *operands;
        std::optional<bool> result = compareIndex(op.getPred(), lhs, rhs);
        if (!result)
          return op->emitOpError("elaboration not supported");
        return setResult(op, ElaboratorValue(*result));
      })
      .Case([&](scf::IfOp op) { return visitIf(op); })
      .Case([&](scf::ForOp op) { return visitFor(op); })
      .Default([&](Operation *op) -> ElabResult {
        // Every zel operation of the dialect's list has its route: what is
        // left comes from another dialect or is unknown to the visitor.
        Dialect *dialect = op->getDialect();
        if (dialect &&
            dialect->getNamespace() == ZelDialect::getDialectNamespace())
          return dispatchOpVisitor(op);
        return visitExternalOp(op);
      });
}

ElabResult Elaborator::visitIndexBinary(Operation *op, IndexArithmeticFn fn) {
  auto operands =
      getOperandsAs<size_t, size_t>(op, op->getOperand(0), op->getOperand(1));
  if (failed(operands))
    return failure();
  auto [lhs, rhs] = *operands;
  FailureOr<size_t> result = fn(op, lhs, rhs);
  // The function has already reported its error on the operation, so nothing is added here.
  if (failed(result))
    return failure();
  return setResult(op, ElaboratorValue(*result));
}

//===----------------------------------------------------------------------===//
// Elaborator: operations with regions
//===----------------------------------------------------------------------===//

ElabResult Elaborator::visitIf(scf::IfOp op) {
  // A symbolic condition does not get here, because route has already sent such an operation to
  // visitOpGeneric.
  auto condition = getAs<bool>(op, op.getCondition());
  if (failed(condition))
    return failure();
  Region &region = *condition ? op.getThenRegion() : op.getElseRegion();
  // Only the else region can be absent, and scf.if requires one when it has results, so no result
  // is left without a value.
  if (region.empty())
    return DeletionKind::Delete;
  if (failed(enterRegion(RegionKind::If, op, region, false)))
    return failure();
  return DeletionKind::Delete;
}

ElabResult Elaborator::visitFor(scf::ForOp op) {
  // All three are checked before any is read, because std::get below requires the size_t
  // alternative.
  for (Value bound : {op.getLowerBound(), op.getStep(), op.getUpperBound()})
    if (!std::holds_alternative<size_t>(get(bound)))
      return op->emitOpError("can only elaborate index type iterator");
  size_t lowerBound = std::get<size_t>(get(op.getLowerBound()));
  size_t step = std::get<size_t>(get(op.getStep()));
  size_t upperBound = std::get<size_t>(get(op.getUpperBound()));
  // Step 0 is an error only if the loop would run at all. With an empty range it falls through to
  // the case without iterations below.
  if (step == 0 && lowerBound < upperBound)
    return op->emitOpError("cannot elaborate a loop with step 0: it would "
                           "never terminate");

  set(op.getInductionVar(), ElaboratorValue(lowerBound));
  for (auto [arg, init] :
       llvm::zip_equal(op.getRegionIterArgs(), op.getInitArgs()))
    set(arg, get(init));

  // Without iterations the body is not entered and exitRegion does not run, so the results are set
  // here. They equal the initial values just bound to the iteration arguments.
  if (lowerBound >= upperBound) {
    for (auto [result, arg] :
         llvm::zip_equal(op.getResults(), op.getRegionIterArgs()))
      set(result, get(arg));
    return DeletionKind::Delete;
  }
  if (failed(enterRegion(RegionKind::For, op, op.getRegion(), false)))
    return failure();
  // The frame just pushed is the last one. These fields are what exitRegion uses to advance the
  // loop, and they are set before the body's first operation runs.
  RegionFrame &frame = regions.back();
  frame.index = lowerBound;
  frame.step = step;
  frame.upperBound = upperBound;
  return DeletionKind::Delete;
}

ElabResult Elaborator::visitOp(RandomScopeOp op) {
  // Without a seed attribute the seed is drawn from the enclosing generator before that generator
  // is saved, so the draw still counts after the scope ends and a following scope gets a fresh
  // one. With an attribute the enclosing sequence is not advanced.
  uint32_t seed;
  if (std::optional<uint32_t> attr = op.getSeed())
    seed = *attr;
  else
    seed = static_cast<uint32_t>(testState.rng());

  // The generator outside the scope is restored when the scope is left. It
  // is kept on the heap: a generator is 2.5 KB, and scopes nest deeply.
  auto outer = std::make_unique<std::mt19937>(testState.rng);
  testState.rng.seed(seed);
  if (failed(
          enterRegion(RegionKind::RandomScope, op, op.getBodyRegion(), false)))
    return failure();
  // The saved generator goes into the frame that enterRegion has just pushed, where exitRegion
  // finds it when the scope is left.
  regions.back().outerRng = std::move(outer);
  return DeletionKind::Delete;
}

//===----------------------------------------------------------------------===//
// Elaborator: folding and symbolic values
//===----------------------------------------------------------------------===//

ElabResult Elaborator::visitOpGeneric(Operation *op) {
  if (op->getNumResults() == 0)
    return DeletionKind::Keep;

  SmallVector<Attribute> operandAttrs;
  operandAttrs.reserve(op->getNumOperands());
  for (Value operand : op->getOperands())
    operandAttrs.push_back(valueToAttr.convert(get(operand)));

  SmallVector<OpFoldResult> foldResults;
  if (succeeded(op->fold(operandAttrs, foldResults)) &&
      foldResults.size() == op->getNumResults()) {
    SmallVector<ElaboratorValue> values;
    for (auto [result, folded] :
         llvm::zip_equal(op->getResults(), foldResults)) {
      auto attr = dyn_cast_or_null<TypedAttr>(dyn_cast<Attribute>(folded));
      if (!attr || attr.getType() != result.getType())
        break;
      FailureOr<ElaboratorValue> value = attrToValue.convert(attr);
      if (failed(value))
        break;
      values.push_back(*value);
    }
    if (values.size() == op->getNumResults()) {
      for (auto [result, value] : llvm::zip_equal(op->getResults(), values))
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

  const GenericOpInfo &info = getGenericOpInfo(op);
  if (!info.memoryEffectFree) {
    auto *computation = createIdentity<SymbolicComputationWithIdentityStorage>(
        op->getResult(0).getType(), op->getLoc(), op->getName(),
        std::move(resultTypes), std::move(operands), info.attrs,
        info.properties);
    set(op->getResult(0), ElaboratorValue(computation));
    for (unsigned i = 1, e = op->getNumResults(); i < e; ++i)
      set(op->getResult(i),
          ElaboratorValue(createIdentity<SymbolicComputationWithIdentityValue>(
              op->getResult(i).getType(), op->getLoc(), computation, i)));
    return info.elaboratedAway ? DeletionKind::Delete : DeletionKind::Keep;
  }

  if (op->getNumResults() > 1)
    return op->emitOpError("symbolic elaboration of memory-effect-free "
                           "operations with multiple results not supported");

  return setResult(op,
                   ElaboratorValue(internalize<SymbolicComputationStorage>(
                       op->getName(), resultTypes, operands, info.attrs,
                       info.properties, info.propertiesHash)));
}

const Elaborator::GenericOpInfo &
Elaborator::getGenericOpInfo(Operation *op) {
  auto [it, inserted] = genericOps.try_emplace(op);
  GenericOpInfo &info = it->second;
  if (inserted) {
    info.attrs = op->getDiscardableAttrDictionary();
    info.properties = op->getPropertiesAsAttribute();
    info.propertiesHash = op->hashProperties();
    info.memoryEffectFree = isMemoryEffectFree(op);
    info.elaboratedAway = !info.memoryEffectFree &&
                          (hasSingleEffect<MemoryEffects::Allocate>(op) ||
                           isa<ValidateOp>(op));
  }
  return info;
}
