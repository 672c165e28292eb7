//===- Namespace.h - unique symbol names ------------------------*- C++ -*-===//
//
// Namespace: names unique among the names it knows.
//
//===----------------------------------------------------------------------===//

#ifndef ZEL_SUPPORT_NAMESPACE_H
#define ZEL_SUPPORT_NAMESPACE_H

#include "mlir/IR/BuiltinOps.h"
#include "llvm/ADT/StringMap.h"
#include "llvm/ADT/Twine.h"
#include "llvm/Support/Allocator.h"

#include <cstdint>

namespace vaskor {

/// Hands out names that are unique among the names it knows. Every name it
/// returns is registered at once; asking again for the same base name gives
/// base_0, base_1, ... skipping names that are already taken.
class Namespace {
public:
  Namespace();

  /// Registers `name` as taken. An already registered name keeps its counter.
  void add(llvm::StringRef name);

  /// Registers the "sym_name" string of every operation directly in the
  /// module's body.
  void add(mlir::ModuleOp module);

  /// Returns a fresh name derived from `name`, now registered. The returned
  /// string lives as long as the namespace.
  llvm::StringRef newName(const llvm::Twine &name);

private:
  /// Names are never removed: their entries come from a bump allocator
  /// rather than one heap allocation each.
  llvm::StringMap<uint64_t, llvm::BumpPtrAllocator> nextIndex;
};

} // namespace vaskor

#endif // ZEL_SUPPORT_NAMESPACE_H
