//===- Namespace.cpp - unique symbol names --------------------------------===//
//
// Namespace hands out names that are unique among the names it knows.
//
//===----------------------------------------------------------------------===//

#include "zel/Support/Namespace.h"
#include "zel/Support/AppendDecimal.h"

#include "mlir/IR/BuiltinAttributes.h"
#include "llvm/ADT/SmallString.h"
#include "llvm/ADT/StringExtras.h"

using namespace vaskor;

Namespace::Namespace() {
  // Registering the empty name means newName never hands out "".
  nextIndex.insert({"", 0});
}

void Namespace::add(llvm::StringRef name) { nextIndex.insert({name, 0}); }

void Namespace::add(mlir::ModuleOp module) {
  if (!module)
    return;
  for (mlir::Operation &op : module.getBody()->getOperations()) {
    // getAttr looks at the inherent attribute first and falls back to the
    // discardable dictionary.
    if (auto name =
            llvm::dyn_cast_if_present<mlir::StringAttr>(op.getAttr("sym_name")))
      add(name.getValue());
  }
}

llvm::StringRef Namespace::newName(const llvm::Twine &name) {
  llvm::SmallString<64> storage;
  llvm::StringRef base = name.toStringRef(storage);

  // One probe finds the base or registers it.
  auto [it, inserted] = nextIndex.try_emplace(base, 0);
  if (inserted)
    return it->getKey();

  // The counter of the base only grows, so a suffix that was found taken is
  // never tried again for this base. The entries of the map stay where they
  // are when it grows, so the counter can be referred to across insertions.
  uint64_t &counter = it->second;
  llvm::SmallString<64> candidate(base);
  candidate += '_';
  size_t prefixSize = candidate.size();
  while (true) {
    candidate.resize(prefixSize);
    appendDecimal(candidate, counter++);
    auto [entry, fresh] = nextIndex.try_emplace(candidate, 0);
    if (fresh)
      return entry->getKey();
  }
}
