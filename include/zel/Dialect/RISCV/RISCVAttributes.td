#ifndef ZEL_DIALECT_RISCV_RISCVATTRIBUTES_TD
#define ZEL_DIALECT_RISCV_RISCVATTRIBUTES_TD

include "mlir/IR/AttrTypeBase.td"
include "mlir/IR/BuiltinAttributeInterfaces.td"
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
