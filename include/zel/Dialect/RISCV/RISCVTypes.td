#ifndef ZEL_DIALECT_RISCV_RISCVTYPES_TD
#define ZEL_DIALECT_RISCV_RISCVTYPES_TD

include "mlir/IR/AttrTypeBase.td"
include "zel/Dialect/RISCV/RISCVDialect.td"
include "zel/Dialect/Zel/ZelInterfaces.td"

class RISCV_Type<string name, string typeMnemonic, list<Trait> traits = []>
    : TypeDef<RISCVDialect, name, traits> {
  let mnemonic = typeMnemonic;
}

def RISCV_RegType : RISCV_Type<"Reg", "reg", [
    DeclareTypeInterfaceMethods<RegisterTypeInterface>,
    DeclareTypeInterfaceMethods<ValidationTypeInterface>]> {
  let summary = "an integer register (x0..x31)";
  let description = [{
    The class of the 32 integer registers. As a validation type it reads an
    observed register value from decimal or `0x`-prefixed hexadecimal text
    (a leading `-` gives the two's complement) and names the label that asks
    the harness to record a register under an ID.
  }];
}

def RISCV_CpuType : RISCV_Type<"Cpu", "cpu",
                               [ContextResourceTypeInterface]> {
  let summary = "a hart that sequences can run on";
}

#endif // ZEL_DIALECT_RISCV_RISCVTYPES_TD
