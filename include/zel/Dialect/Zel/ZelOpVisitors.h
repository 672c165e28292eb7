//===- ZelOpVisitors.h - dispatch over the operations of zel --*- C++ -*-===//
//
// ZelOpVisitor routes an operation to a `visitOp` overload for its class.
// A derived visitor overrides the overloads it handles; the others end up in
// `visitUnhandledOp`, which by default reports the operation as unknown.
// Operations of other dialects go to `visitExternalOp`. A derived visitor
// that declares some `visitOp` overloads brings in the others with
// `using ZelOpVisitor::visitOp;`.
//
//===----------------------------------------------------------------------===//

#ifndef ZEL_DIALECT_ZEL_ZELOPVISITORS_H
#define ZEL_DIALECT_ZEL_ZELOPVISITORS_H

#include "mlir/IR/Operation.h"
#include "llvm/ADT/TypeSwitch.h"

#include <type_traits>

#include "zel/Dialect/Zel/ZelDialect.h"
#include "zel/Dialect/Zel/ZelOps.h"

namespace vaskor {
namespace zel {

template <typename ConcreteType, typename ResultType = void,
          typename... ExtraArgs>
class ZelOpVisitor {
public:
  ResultType dispatchOpVisitor(mlir::Operation *op, ExtraArgs... args) {
    auto *thisCast = static_cast<ConcreteType *>(this);
    return llvm::TypeSwitch<mlir::Operation *, ResultType>(op)
        .template Case<
            TargetOp,
            TestOp,
            SequenceOp,
            YieldOp,
            ConstantOp,
            BagCreateOp,
            BagSelectRandomOp,
            BagDifferenceOp,
            BagUnionOp,
            BagUniqueSizeOp,
            BagConvertToSetOp,
            SetCreateOp,
            SetSelectRandomOp,
            SetDifferenceOp,
            SetUnionOp,
            SetSizeOp,
            SetCartesianProductOp,
            SetConvertToBagOp,
            ArrayCreateOp,
            ArrayExtractOp,
            ArrayInjectOp,
            ArraySizeOp,
            ArrayAppendOp,
            TupleCreateOp,
            TupleExtractOp,
            RandomNumberInRangeOp,
            RandomScopeOp,
            GetSequenceOp,
            SubstituteSequenceOp,
            RandomizeSequenceOp,
            InterleaveSequencesOp,
            EmbedSequenceOp,
            OnContextOp,
            ContextSwitchOp,
            LabelUniqueDeclOp,
            LabelOp,
            StringToLabelOp,
            VirtualRegisterOp,
            IntToImmediateOp,
            IndexToRegisterOp,
            RegisterToIndexOp,
            ConcatImmediateOp,
            SliceImmediateOp,
            StringConcatOp,
            IntFormatOp,
            ImmediateFormatOp,
            RegisterFormatOp,
            MemoryBlockDeclareOp,
            MemoryAllocOp,
            MemoryBaseAddressOp,
            MemorySizeOp,
            ValidateOp,
            ConstraintOp,
            CommentOp,
            SegmentOp,
            SpaceOp,
            StringDataOp,
            TestSuccessOp,
            TestFailureOp>([&](auto concreteOp) -> ResultType {
          return thisCast->visitOp(concreteOp, args...);
        })
        .Default([&](mlir::Operation *other) -> ResultType {
          if (other->getDialect() &&
              other->getDialect()->getNamespace() ==
                  ZelDialect::getDialectNamespace())
            return thisCast->visitInvalidOp(other, args...);
          return thisCast->visitExternalOp(other, args...);
        });
  }

  /// A zel operation without a handler.
  ResultType visitInvalidOp(mlir::Operation *op, ExtraArgs... args) {
    op->emitOpError("Unknown ZEL operation: ") << op->getName();
    if constexpr (std::is_void_v<ResultType>)
      return;
    else
      return ResultType(mlir::failure());
  }

  /// A zel operation whose class the visitor does not handle.
  ResultType visitUnhandledOp(mlir::Operation *op, ExtraArgs... args) {
    return static_cast<ConcreteType *>(this)->visitInvalidOp(op, args...);
  }

  /// An operation of another dialect.
  ResultType visitExternalOp(mlir::Operation *op, ExtraArgs... args) {
    op->emitOpError("is not an operation of the ZEL dialect");
    if constexpr (std::is_void_v<ResultType>)
      return;
    else
      return ResultType(mlir::failure());
  }

#define HANDLE(OPTYPE)                                                         \
  ResultType visitOp(OPTYPE op, ExtraArgs... args) {                           \
    return static_cast<ConcreteType *>(this)->visitUnhandledOp(op, args...);   \
  }

  HANDLE(TargetOp);
  HANDLE(TestOp);
  HANDLE(SequenceOp);
  HANDLE(YieldOp);
  HANDLE(ConstantOp);
  HANDLE(BagCreateOp);
  HANDLE(BagSelectRandomOp);
  HANDLE(BagDifferenceOp);
  HANDLE(BagUnionOp);
  HANDLE(BagUniqueSizeOp);
  HANDLE(BagConvertToSetOp);
  HANDLE(SetCreateOp);
  HANDLE(SetSelectRandomOp);
  HANDLE(SetDifferenceOp);
  HANDLE(SetUnionOp);
  HANDLE(SetSizeOp);
  HANDLE(SetCartesianProductOp);
  HANDLE(SetConvertToBagOp);
  HANDLE(ArrayCreateOp);
  HANDLE(ArrayExtractOp);
  HANDLE(ArrayInjectOp);
  HANDLE(ArraySizeOp);
  HANDLE(ArrayAppendOp);
  HANDLE(TupleCreateOp);
  HANDLE(TupleExtractOp);
  HANDLE(RandomNumberInRangeOp);
  HANDLE(RandomScopeOp);
  HANDLE(GetSequenceOp);
  HANDLE(SubstituteSequenceOp);
  HANDLE(RandomizeSequenceOp);
  HANDLE(InterleaveSequencesOp);
  HANDLE(EmbedSequenceOp);
  HANDLE(OnContextOp);
  HANDLE(ContextSwitchOp);
  HANDLE(LabelUniqueDeclOp);
  HANDLE(LabelOp);
  HANDLE(StringToLabelOp);
  HANDLE(VirtualRegisterOp);
  HANDLE(IntToImmediateOp);
  HANDLE(IndexToRegisterOp);
  HANDLE(RegisterToIndexOp);
  HANDLE(ConcatImmediateOp);
  HANDLE(SliceImmediateOp);
  HANDLE(StringConcatOp);
  HANDLE(IntFormatOp);
  HANDLE(ImmediateFormatOp);
  HANDLE(RegisterFormatOp);
  HANDLE(MemoryBlockDeclareOp);
  HANDLE(MemoryAllocOp);
  HANDLE(MemoryBaseAddressOp);
  HANDLE(MemorySizeOp);
  HANDLE(ValidateOp);
  HANDLE(ConstraintOp);
  HANDLE(CommentOp);
  HANDLE(SegmentOp);
  HANDLE(SpaceOp);
  HANDLE(StringDataOp);
  HANDLE(TestSuccessOp);
  HANDLE(TestFailureOp);

#undef HANDLE
};

} // namespace zel
} // namespace vaskor

#endif // ZEL_DIALECT_ZEL_ZELOPVISITORS_H
