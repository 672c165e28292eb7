#ifndef ZEL_DIALECT_ZEL_ZELATTRIBUTES_TD
#define ZEL_DIALECT_ZEL_ZELATTRIBUTES_TD

include "zel/Dialect/Zel/ZelDialect.td"
include "zel/Dialect/Zel/ZelInterfaces.td"
include "zel/Dialect/Zel/ZelTypes.td"
include "mlir/IR/AttrTypeBase.td"
include "mlir/IR/BuiltinAttributeInterfaces.td"
include "mlir/IR/EnumAttr.td"

//===----------------------------------------------------------------------===//
// Enums
//===----------------------------------------------------------------------===//

def SegmentKindAttr : I32EnumAttr<"SegmentKind", "kind of an output segment", [
    I32EnumAttrCase<"Text", 1, "text">,
    I32EnumAttrCase<"Data", 2, "data">
  ]> {
  let cppNamespace = "::vaskor::zel";
}

def LabelVisibilityAttr : I32EnumAttr<"LabelVisibility",
                                  "where a label is visible", [
    I32EnumAttrCase<"local", 0>,
    I32EnumAttrCase<"global", 1>,
    I32EnumAttrCase<"external", 2>
  ]> {
  let cppNamespace = "::vaskor::zel";
}

//===----------------------------------------------------------------------===//
// Attributes
//===----------------------------------------------------------------------===//

class ZelAttrDef<string name, string attrMnemonic, list<Trait> traits = []>
    : AttrDef<ZelDialect, name, traits> {
  let mnemonic = attrMnemonic;
}

def ImmediateAttr : ZelAttrDef<"Immediate", "imm", [TypedAttrInterface]> {
  let summary = "an immediate value";
  let description = [{
    A constant immediate; its type is `!zel.imm<w>` with w the bit width of
    the value. Written as width, then value: `#zel.imm<12, 5>`. The value
    may be negative or hexadecimal on input; it is printed unsigned.
  }];
  let parameters = (ins APIntParameter<"value">:$value);
  let hasCustomAssemblyFormat = 1;
  let extraClassDeclaration = [{
    ::mlir::Type getType();
  }];
}

def LabelAttr : ZelAttrDef<"Label", "label", [TypedAttrInterface]> {
  let summary = "a label name";
  let description = [{ Example: `#zel.label<"loop">`. }];
  let parameters = (ins StringRefParameter<"label name">:$name);
  let assemblyFormat = "`<` $name `>`";
  let extraClassDeclaration = [{
    ::mlir::Type getType();
  }];
}

def SetAttr : ZelAttrDef<"Set", "set", [TypedAttrInterface]> {
  let summary = "a constant set";
  let description = [{
    A set of constant elements. The elements are kept in a fixed order that
    only depends on their printed form, so output never depends on where
    attributes live in memory. Example: `#zel.set<i32, [1 : i32, 2 : i32]>`,
    of type `!zel.set<i32>`.
  }];
  let parameters = (ins "::vaskor::zel::SetType":$type,
                        ArrayRefParameter<"::mlir::TypedAttr">:$elements);
  let skipDefaultBuilders = 1;
  let builders = [
    AttrBuilderWithInferredContext<(ins
        "::vaskor::zel::SetType":$type,
        "const ::llvm::DenseSet<::mlir::TypedAttr> *":$elements)>,
    AttrBuilderWithInferredContext<(ins
        "::vaskor::zel::SetType":$type,
        "::llvm::ArrayRef<::mlir::TypedAttr>":$elements)>
  ];
  let hasCustomAssemblyFormat = 1;
  let genVerifyDecl = 1;
}

def TupleAttr : ZelAttrDef<"Tuple", "tuple", [TypedAttrInterface]> {
  let summary = "a constant tuple";
  let description = [{
    A tuple of constants; its type is the builtin tuple of the element
    types. Example: `#zel.tuple<1 : i32, "a" : !zel.string>`.
  }];
  let parameters = (ins
    OptionalArrayRefParameter<"::mlir::TypedAttr">:$elements);
  let hasCustomAssemblyFormat = 1;
  let extraClassDeclaration = [{
    ::mlir::Type getType();
  }];
}

def AnyContextAttr : ZelAttrDef<"AnyContext", "any_context",
    [TypedAttrInterface, ContextResourceAttrInterface]> {
  let summary = "stands for every context of a context resource type";
  let description = [{ Example: `#zel.any_context<!riscv.cpu>`. }];
  let parameters = (ins "::mlir::Type":$type);
  let assemblyFormat = "`<` $type `>`";
  let genVerifyDecl = 1;
}

def DefaultContextAttr : ZelAttrDef<"DefaultContext", "default_context",
    [TypedAttrInterface, ContextResourceAttrInterface]> {
  let summary = "the context a test starts in";
  let description = [{ Example: `#zel.default_context<!riscv.cpu>`. }];
  let parameters = (ins "::mlir::Type":$type);
  let assemblyFormat = "`<` $type `>`";
  let genVerifyDecl = 1;
}

def VirtualRegisterConfigAttr : ZelAttrDef<"VirtualRegisterConfig",
                                           "virtual_register_config"> {
  let summary = "registers a virtual register may become";
  let description = [{
    The registers a virtual register may be assigned, in order of
    preference. All of them have the same type. Example:
    `#zel.virtual_register_config[#riscv.reg<t0>, #riscv.reg<t1>]`.
  }];
  let parameters = (ins
    ArrayRefParameter<"::vaskor::zel::RegisterAttrInterface">:$allowedRegs);
  let hasCustomAssemblyFormat = 1;
  let genVerifyDecl = 1;
}

def ContextResourceAttr : Attr<
    CPred<"::llvm::isa<::vaskor::zel::ContextResourceAttrInterface>($_self)">,
    "context resource attribute"> {
  let storageType = "::vaskor::zel::ContextResourceAttrInterface";
  let returnType = "::vaskor::zel::ContextResourceAttrInterface";
  let convertFromStorage = "$_self";
}

#endif // ZEL_DIALECT_ZEL_ZELATTRIBUTES_TD
