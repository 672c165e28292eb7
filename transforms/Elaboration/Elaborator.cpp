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
  if (!region.hasOneBlock())
    return region.getParentOp()->emitOpError(
        "regions with more than one block are not supported");

  Block &block = region.front();
  for (auto [arg, value] : llvm::zip(block.getArguments(), regionArguments))
    set(arg, value);

  Operation *terminator = nullptr;
  if (!block.empty() && block.back().hasTrait<OpTrait::IsTerminator>())
    terminator = &block.back();

  for (auto it = block.begin(), end = block.end(); it != end; ++it) {
    Operation *op = &*it;
    if (op == terminator && !keepTerminator)
      break;
    ElabResult result = route(op);
    if (failed(result))
      return failure();
    if (*result == DeletionKind::Keep &&
        failed(materializer.materialize(op, state)))
      return failure();
  }

  if (terminator)
    for (Value operand : terminator->getOperands())
      terminatorOperands.push_back(get(operand));

  if (terminator && !keepTerminator) {
    OpBuilder &builder = materializer.getBuilder();
    Block *insertionBlock = builder.getInsertionBlock();
    if (insertionBlock->getParent() == terminator->getParentRegion()) {
      if (builder.getInsertionPoint() != insertionBlock->end() &&
          &*builder.getInsertionPoint() == terminator)
        builder.setInsertionPointToEnd(insertionBlock);
      terminator->erase();
    }
  }
  return success();
}

ElabResult Elaborator::route(Operation *op) {
  bool hasSymbolicOperand = llvm::any_of(
      op->getOperands(), [&](Value v) { return isSymbolic(get(v)); });
  if (hasSymbolicOperand && !isa<arith::SelectOp, TupleCreateOp, ArrayInjectOp,
                                 SubstituteSequenceOp, ArrayCreateOp>(op))
    return visitOpGeneric(op);

  auto setBool = [&](Operation *op, bool value) -> ElabResult {
    return setResult(op, ElaboratorValue(value));
  };
  auto boolBinary = [&](Operation *op,
                        function_ref<bool(bool, bool)> fn) -> ElabResult {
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
    if (rhs == 0)
      return op->emitOpError("attempted division by zero");
    return success();
  };

  return TypeSwitch<Operation *, ElabResult>(op)
      .Case([&](arith::AddIOp op) -> ElabResult {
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
      .Case([&](index::AddOp op) {
        return visitIndexBinary(
            op, [](size_t a, size_t b) -> FailureOr<size_t> { return a + b; });
      })
      .Case([&](index::SubOp op) {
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
      .Case([&](index::CmpOp op) -> ElabResult {
        auto lhs = getAs<size_t>(op, op.getLhs());
        if (failed(lhs))
          return failure();
        auto rhs = getAs<size_t>(op, op.getRhs());
        if (failed(rhs))
          return failure();
        bool result;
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

ElabResult Elaborator::visitIndexBinary(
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

ElabResult Elaborator::visitIf(scf::IfOp op) {
  auto condition = getAs<bool>(op, op.getCondition());
  if (failed(condition))
    return failure();
  Region &region = *condition ? op.getThenRegion() : op.getElseRegion();
  if (region.empty())
    return DeletionKind::Delete;
  SmallVector<ElaboratorValue, 2> yielded;
  if (failed(elaborate(region, {}, /*keepTerminator=*/false, yielded)))
    return failure();
  for (auto [result, value] : llvm::zip(op.getResults(), yielded))
    set(result, value);
  return DeletionKind::Delete;
}

ElabResult Elaborator::visitFor(scf::ForOp op) {
  for (Value bound : {op.getLowerBound(), op.getStep(), op.getUpperBound()})
    if (!std::holds_alternative<size_t>(get(bound)))
      return op->emitOpError("can only elaborate index type iterator");
  size_t lowerBound = std::get<size_t>(get(op.getLowerBound()));
  size_t step = std::get<size_t>(get(op.getStep()));
  size_t upperBound = std::get<size_t>(get(op.getUpperBound()));
  if (step == 0 && lowerBound < upperBound)
    return op->emitOpError("cannot elaborate a loop with step 0: it would "
                           "never terminate");

  set(op.getInductionVar(), ElaboratorValue(lowerBound));
  for (auto [arg, init] : llvm::zip(op.getRegionIterArgs(), op.getInitArgs()))
    set(arg, get(init));

  SmallVector<ElaboratorValue, 2> yielded;
  for (size_t i = lowerBound; i < upperBound;) {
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
    for (auto [arg, value] : llvm::zip(op.getRegionIterArgs(), yielded))
      set(arg, value);
    if (wrapped)
      break;
  }

  for (auto [result, arg] : llvm::zip(op.getResults(), op.getRegionIterArgs()))
    set(result, get(arg));
  return DeletionKind::Delete;
}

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
    for (auto [result, folded] : llvm::zip(op->getResults(), foldResults)) {
      auto attr = dyn_cast_or_null<TypedAttr>(dyn_cast<Attribute>(folded));
      if (!attr || attr.getType() != result.getType())
        break;
      FailureOr<ElaboratorValue> value = attrToValue.convert(attr);
      if (failed(value))
        break;
      values.push_back(*value);
    }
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
    auto *computation = createIdentity<SymbolicComputationWithIdentityStorage>(
        op->getResult(0).getType(), op->getLoc(), op->getName(),
        std::move(resultTypes), std::move(operands),
        op->getDiscardableAttrDictionary(), op->getPropertiesAsAttribute());
    set(op->getResult(0), ElaboratorValue(computation));
    for (unsigned i = 1, e = op->getNumResults(); i < e; ++i)
      set(op->getResult(i),
          ElaboratorValue(createIdentity<SymbolicComputationWithIdentityValue>(
              op->getResult(i).getType(), op->getLoc(), computation, i)));
    if (hasSingleEffect<MemoryEffects::Allocate>(op) || isa<ValidateOp>(op))
      return DeletionKind::Delete;
    return DeletionKind::Keep;
  }

  if (op->getNumResults() > 1)
    return op->emitOpError("symbolic elaboration of memory-effect-free "
                           "operations with multiple results not supported");

  return setResult(op,
                   ElaboratorValue(internalize<SymbolicComputationStorage>(
                       op->getName(), std::move(resultTypes),
                       std::move(operands), op->getDiscardableAttrDictionary(),
                       op->getPropertiesAsAttribute(), op->hashProperties())));
}
