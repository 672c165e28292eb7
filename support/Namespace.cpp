//===- Namespace.cpp - unique symbol names --------------------------------===//
//
// Namespace hands out names that are unique among the names it knows.
//
//===----------------------------------------------------------------------===//

#include "zel/Support/Namespace.h"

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

  auto it = nextIndex.find(base);
  if (it == nextIndex.end())
    return nextIndex.insert({base, 0}).first->getKey();

  // The counter of the base only grows, so a suffix that was found taken is
  // never tried again for this base. No insertion happens inside the loop,
  // which keeps `it` valid.
  llvm::SmallString<64> candidate;
  do {
    candidate = base;
    candidate += '_';
    candidate += llvm::utostr(it->second++);
  } while (nextIndex.contains(candidate));
  return nextIndex.insert({candidate, 0}).first->getKey();
}
