#ifndef ZEL_DIALECT_EMIT_EMITDIALECT_TD
#define ZEL_DIALECT_EMIT_EMITDIALECT_TD

include "mlir/IR/OpBase.td"

def EmitDialect : Dialect {
  let name = "emit";
  let summary = "Output files and the references they hold";
  let description = [{
    The `emit` dialect describes the files a compilation writes: an
    `emit.file` names one output file, and its body lists what goes into it,
    for instance `emit.ref` operations that refer to the symbols to print.
  }];
  let cppNamespace = "::vaskor::emit";
}

#endif // ZEL_DIALECT_EMIT_EMITDIALECT_TD
