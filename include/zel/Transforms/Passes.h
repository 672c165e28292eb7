//===- Passes.h - the passes of the zel library -----------------*- C++ -*-===//
//
// Declares the create functions and option structs of every pass of the
// library and their registration. The includes are what the generated pass
// base classes (GEN_PASS_DEF_*, instantiated by each pass source from the
// same .inc) need: the operations the passes are anchored on and the
// dialects they declare as dependent.
//
//===----------------------------------------------------------------------===//

#ifndef ZEL_TRANSFORMS_PASSES_H
#define ZEL_TRANSFORMS_PASSES_H

#include "mlir/Pass/Pass.h"

// Anchors: mlir::ModuleOp, vaskor::zel::TestOp, vaskor::emit::FileOp.
#include "mlir/IR/BuiltinOps.h"
#include "zel/Dialect/Emit/EmitOps.h"
#include "zel/Dialect/Zel/ZelOps.h"

// Dependent dialects.
#include "mlir/Dialect/Index/IR/IndexDialect.h"
#include "zel/Dialect/Emit/EmitDialect.h"
#include "zel/Dialect/Zel/ZelDialect.h"

#include <memory>
#include <string>

namespace vaskor {
namespace zel {

#define GEN_PASS_DECL
#include "zel/Transforms/Passes.h.inc"

#define GEN_PASS_REGISTRATION
#include "zel/Transforms/Passes.h.inc"

} // namespace zel
} // namespace vaskor

#endif // ZEL_TRANSFORMS_PASSES_H
