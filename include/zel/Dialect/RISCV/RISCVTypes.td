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

def RISCV_FRegType : RISCV_Type<"FReg", "freg", [
    DeclareTypeInterfaceMethods<RegisterTypeInterface>,
    DeclareTypeInterfaceMethods<ValidationTypeInterface>]> {
  let summary = "a floating-point register (f0..f31)";
  let description = [{
    The class of the 32 floating-point registers of the F and D extensions.
    It is a register class of its own: register allocation never lets an
    integer and a floating-point register conflict. As a validation type it
    reads an observed register value as its bit pattern, `0x` followed by
    at most 16 hexadecimal digits (the 64 bits of the register as the
    harness dumps them; a single-precision value is NaN-boxed in the upper
    half). The pattern is kept as it is for an immediate or integer type of
    64 bits or more, must fit the width of a narrower one, and for `f32` and
    `f64` becomes the floating-point value with those bits; a value wider
    than 32 bits is accepted for `f32` or a narrower integer only when it
    is NaN-boxed, i.e. the bits above the width are all ones.
  }];
}

def RISCV_CpuType : RISCV_Type<"Cpu", "cpu",
                               [ContextResourceTypeInterface]> {
  let summary = "a hart that sequences can run on";
}

#endif // ZEL_DIALECT_RISCV_RISCVTYPES_TD
