//===- ZelTypes.h - zel types -----------------------------------*- C++ -*-===//
//
// The types of the zel dialect.
//
//===----------------------------------------------------------------------===//

#ifndef ZEL_DIALECT_ZEL_ZELTYPES_H
#define ZEL_DIALECT_ZEL_ZELTYPES_H

#include "mlir/IR/BuiltinAttributes.h"
#include "mlir/IR/BuiltinTypes.h"
#include "mlir/IR/Types.h"
#include "llvm/ADT/Hashing.h"

#include "zel/Dialect/Zel/ZelInterfaces.h"

namespace vaskor {
namespace zel {

/// The widest immediate, memory address or memory block address, in bits.
/// Values far wider than any machine word only make printing them in decimal
/// and hexadecimal slow (the time grows with the square of the width).
constexpr unsigned kMaxImmediateWidth = 1u << 16;

/// One entry of a DictType: a name and the type of the value under it.
struct DictEntry {
  mlir::StringAttr name;
  mlir::Type type;

  bool operator==(const DictEntry &other) const {
    return name == other.name && type == other.type;
  }
  bool operator!=(const DictEntry &other) const { return !(*this == other); }
};

inline llvm::hash_code hash_value(const DictEntry &entry) {
  return llvm::hash_combine(entry.name, entry.type);
}

} // namespace zel
} // namespace vaskor

#define GET_TYPEDEF_CLASSES
#include "zel/Dialect/Zel/ZelTypes.h.inc"

#endif // ZEL_DIALECT_ZEL_ZELTYPES_H
