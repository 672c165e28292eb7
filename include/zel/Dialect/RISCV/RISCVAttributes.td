#ifndef ZEL_DIALECT_RISCV_RISCVATTRIBUTES_TD
#define ZEL_DIALECT_RISCV_RISCVATTRIBUTES_TD

include "mlir/IR/AttrTypeBase.td"
include "mlir/IR/BuiltinAttributeInterfaces.td"
include "mlir/IR/EnumAttr.td"
include "zel/Dialect/RISCV/RISCVDialect.td"
include "zel/Dialect/Zel/ZelInterfaces.td"

class RISCV_Attr<string name, string attrMnemonic, list<Trait> traits = []>
    : AttrDef<RISCVDialect, name, traits> {
  let mnemonic = attrMnemonic;
}

def RISCV_RegAttr : RISCV_Attr<"Reg", "reg", [
    TypedAttrInterface,
    DeclareAttrInterfaceMethods<RegisterAttrInterface>]> {
  let summary = "a fixed integer register";
  let description = [{
    Integer register x`number`, written with its ABI name:
    `#riscv.reg<a0>`. The parser also accepts `fp` and the x-names.
  }];
  let parameters = (ins "unsigned":$number);
  let hasCustomAssemblyFormat = 1;
  let genVerifyDecl = 1;
  let extraClassDeclaration = [{
    ::mlir::Type getType();
  }];
}

def RISCV_FRegAttr : RISCV_Attr<"FReg", "freg", [
    TypedAttrInterface,
    DeclareAttrInterfaceMethods<RegisterAttrInterface>]> {
  let summary = "a fixed floating-point register";
  let description = [{
    Floating-point register f`number`, written with its ABI name:
    `#riscv.freg<fa0>`. The parser also accepts the f-names (`f10`).
  }];
  let parameters = (ins "unsigned":$number);
  let hasCustomAssemblyFormat = 1;
  let genVerifyDecl = 1;
  let extraClassDeclaration = [{
    ::mlir::Type getType();
  }];
}

// The rounding-mode field of the F and D instructions; 5 and 6 are reserved.
def RISCV_RoundingMode : I32EnumAttr<"RoundingMode",
    "a floating-point rounding mode", [
      I32EnumAttrCase<"rne", 0>, I32EnumAttrCase<"rtz", 1>,
      I32EnumAttrCase<"rdn", 2>, I32EnumAttrCase<"rup", 3>,
      I32EnumAttrCase<"rmm", 4>, I32EnumAttrCase<"dyn", 7>]> {
  let cppNamespace = "::vaskor::riscv";
}

def RISCV_CpuAttr : RISCV_Attr<"Cpu", "cpu", [
    TypedAttrInterface, ContextResourceAttrInterface]> {
  let summary = "hart number `id`";
  let parameters = (ins "unsigned":$id);
  let assemblyFormat = "`<` $id `>`";
  let extraClassDeclaration = [{
    ::mlir::Type getType();
  }];
}

#endif // ZEL_DIALECT_RISCV_RISCVATTRIBUTES_TD
