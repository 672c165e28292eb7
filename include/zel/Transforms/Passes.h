#ifndef ZEL_TRANSFORMS_PASSES_H
#define ZEL_TRANSFORMS_PASSES_H

#include "mlir/Dialect/Index/IR/IndexDialect.h"
#include "mlir/IR/BuiltinOps.h"
#include "mlir/Pass/Pass.h"

#include "zel/Dialect/Emit/EmitDialect.h"
#include "zel/Dialect/Emit/EmitOps.h"
#include "zel/Dialect/Zel/ZelDialect.h"
#include "zel/Dialect/Zel/ZelOps.h"

#include <memory>

namespace vaskor {
namespace zel {

#define GEN_PASS_DECL
#include "zel/Transforms/Passes.h.inc"

#define GEN_PASS_REGISTRATION
#include "zel/Transforms/Passes.h.inc"

} // namespace zel
} // namespace vaskor

#endif // ZEL_TRANSFORMS_PASSES_H
