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

    /// The immediate type of `width` bits. Immediates ask for their type
    /// often (every fold and constant materialization does); the types of
    /// the usual widths are kept here rather than uniqued again each time.
    ::mlir::Type getImmediateType(unsigned width);

  private:
    /// Filled on first use, from any thread: each slot only ever goes from
    /// null to the one uniqued type of its width.
    std::array<std::atomic<const void *>, 65> immediateTypes{};

  public:
  }];
}

#endif // ZEL_DIALECT_ZEL_ZELDIALECT_TD
