//===- Support.h - output files, paths, canonicalizer -----------*- C++ -*-===//
//
// Helpers shared by the passes: output files, path joining, and the simple
// canonicalizer pass.
//
//===----------------------------------------------------------------------===//

#ifndef ZEL_SUPPORT_SUPPORT_H
#define ZEL_SUPPORT_SUPPORT_H

#include "mlir/IR/Diagnostics.h"
#include "mlir/Pass/Pass.h"
#include "llvm/ADT/STLFunctionalExtras.h"
#include "llvm/ADT/SmallVector.h"
#include "llvm/ADT/Twine.h"
#include "llvm/Support/ToolOutputFile.h"

#include <memory>

namespace vaskor {

/// Opens `fileName` for writing. "-" is standard output; a relative name is
/// taken relative to `dirName` when that is not empty; missing parent
/// directories are created. On failure the problem is appended to the
/// diagnostic that `emitError` creates and null is returned. The file is
/// removed on destruction unless it is kept.
std::unique_ptr<llvm::ToolOutputFile>
createOutputFile(llvm::StringRef fileName, llvm::StringRef dirName,
                 llvm::function_ref<mlir::InFlightDiagnostic()> emitError);

/// Appends `component` to the path in `base` as a further component; an
/// absolute component replaces the path.
void appendPossiblyAbsolutePath(llvm::SmallVectorImpl<char> &base,
                                const llvm::Twine &component);

/// A canonicalization pass (registered patterns and folds) that can run
/// nested on any operation.
std::unique_ptr<mlir::Pass> createSimpleCanonicalizerPass();

} // namespace vaskor

#endif // ZEL_SUPPORT_SUPPORT_H
