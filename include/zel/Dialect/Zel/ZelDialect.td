#ifndef ZEL_DIALECT_ZEL_ZELDIALECT_TD
#define ZEL_DIALECT_ZEL_ZELDIALECT_TD

include "mlir/IR/OpBase.td"

def ZelDialect : Dialect {
  let name = "zel";
  let summary = "Randomized processor tests";
  let cppNamespace = "::vaskor::zel";
}

#endif // ZEL_DIALECT_ZEL_ZELDIALECT_TD
