//===- ZelOpVisitors.h - dispatch over the operations of zel --*- C++ -*-===//
//
// ZelOpVisitor routes an operation to a `visitOp` overload for its class; the
// classes are the dialect's operation list, generated from its ODS
// definitions. A derived visitor overrides the overloads it handles; the
// others end up in `visitUnhandledOp`, which by default reports the operation
// as unknown. Operations of other dialects go to `visitExternalOp`. A derived
// visitor that declares some `visitOp` overloads brings in the others with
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
    // An operation of another dialect matches none of the cases: it need not
    // be compared with each of them.
    mlir::Dialect *dialect = op->getDialect();
    if (!dialect || dialect->getTypeID() != mlir::TypeID::get<ZelDialect>())
      return thisCast->visitExternalOp(op, args...);
    return llvm::TypeSwitch<mlir::Operation *, ResultType>(op)
        .template Case<
#define GET_OP_LIST
#include "zel/Dialect/Zel/ZelOps.cpp.inc"
            >([&](auto concreteOp) -> ResultType {
          return thisCast->visitOp(concreteOp, args...);
        })
        .Default([&](mlir::Operation *other) -> ResultType {
          if (other->getDialect() && other->getDialect()->getNamespace() ==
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

  /// Every zel operation without an overload of its own in the derived
  /// visitor. A derived visitor that must handle every operation explicitly
  /// leaves this out (no `using ZelOpVisitor::visitOp;`): an operation added
  /// to the dialect then fails to compile until it has its overload.
  template <typename OpTy> ResultType visitOp(OpTy op, ExtraArgs... args) {
    return static_cast<ConcreteType *>(this)->visitUnhandledOp(op, args...);
  }
};

} // namespace zel
} // namespace vaskor

#endif // ZEL_DIALECT_ZEL_ZELOPVISITORS_H
