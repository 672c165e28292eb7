#ifndef ZEL_DIALECT_ZEL_ZELDIALECT_TD
#define ZEL_DIALECT_ZEL_ZELDIALECT_TD

include "mlir/IR/OpBase.td"

def ZelDialect : Dialect {
  let name = "zel";
  let summary = "Randomized processor tests";
  let description = [{
    The `zel` dialect describes randomized instruction-stream tests: targets
    that describe a machine, tests that state which resources of a machine
    they need, and parameterised sequences. Inside them, bags, sets, random
    numbers, random scopes, virtual registers, unique labels and memories
    describe the choices that elaboration makes from a seed.
  }];
  let cppNamespace = "::vaskor::zel";

  let useDefaultTypePrinterParser = 1;
  let useDefaultAttributePrinterParser = 1;
  let hasConstantMaterializer = 1;

  let extraClassDeclaration = [{
    void registerTypes();
    void registerAttributes();
  }];
}

#endif // ZEL_DIALECT_ZEL_ZELDIALECT_TD
