#ifndef ZEL_DIALECT_ZEL_ZELTYPES_TD
#define ZEL_DIALECT_ZEL_ZELTYPES_TD

include "zel/Dialect/Zel/ZelDialect.td"
include "zel/Dialect/Zel/ZelInterfaces.td"
include "mlir/IR/AttrTypeBase.td"

class ZelTypeDef<string name, string typeMnemonic, list<Trait> traits = []>
    : TypeDef<ZelDialect, name, traits> {
  let mnemonic = typeMnemonic;
}

class ZelCollectionType<string name, string typeMnemonic>
    : ZelTypeDef<name, typeMnemonic> {
  let summary = typeMnemonic;
  let parameters = (ins "::mlir::Type":$elementType);
  let assemblyFormat = "`<` $elementType `>`";
  let builders = [
    TypeBuilderWithInferredContext<(ins "::mlir::Type":$elementType), [{
      return $_get(elementType.getContext(), elementType);
    }]>
  ];
}

def BagType : ZelCollectionType<"Bag", "bag"> {
  let description = [{
    A multiset: every element has a multiplicity, used as its weight when an
    element is drawn at random. Example: `!zel.bag<i32>`.
  }];
}

def SetType : ZelCollectionType<"Set", "set"> {
  let description = [{
    A set of distinct values. Example: `!zel.set<index>`.
  }];
}

def ArrayType : ZelCollectionType<"Array", "array"> {
  let description = [{
    An ordered, indexable list of values. Example: `!zel.array<i32>`.
  }];
}

def DictType : ZelTypeDef<"Dict", "dict"> {
  let summary = "dictionary";
  let description = [{
    A list of named entries, sorted by name (byte order) with unique names.
    Targets describe what they offer and tests what they need with it.
    Example: `!zel.dict<cpu: !riscv.cpu, mem: !zel.memory_block<32>>`. Names
    that are not plain identifiers are written as string literals.
  }];
  let parameters = (ins
    ArrayRefParameter<"::vaskor::zel::DictEntry", "entries">:$entries);
  let hasCustomAssemblyFormat = 1;
  let genVerifyDecl = 1;
}

def SequenceType : ZelTypeDef<"Sequence", "sequence"> {
  let summary = "sequence";
  let description = [{
    A reference to a sequence whose remaining arguments have the listed
    types. `!zel.sequence` has no unbound arguments and can be randomized.
  }];
  let parameters = (ins
    OptionalArrayRefParameter<"::mlir::Type", "unbound argument types">:
      $elementTypes);
  let assemblyFormat = "(`<` $elementTypes^ `>`)?";
}

def RandomizedSequenceType : ZelTypeDef<"RandomizedSequence",
                                        "randomized_sequence"> {
  let summary = "randomized sequence";
  let description = [{ A randomized sequence, ready to be embedded. }];
}

def LabelType : ZelTypeDef<"Label", "label"> {
  let summary = "label";
  let description = [{ An assembler label; its constants are `#zel.label`. }];
}

def StringType : ZelTypeDef<"String", "string"> {
  let summary = "string";
  let description = [{
    A string; its constants are builtin string attributes of this type,
    e.g. `"text" : !zel.string`.
  }];
}

def ImmediateType : ZelTypeDef<"Immediate", "imm"> {
  let summary = "immediate";
  let description = [{ Example: `!zel.imm<12>`. }];
  let parameters = (ins "unsigned":$width);
  let assemblyFormat = "`<` $width `>`";
}

def MemoryType : ZelTypeDef<"Memory", "memory"> {
  let summary = "memory";
  let description = [{ Example: `!zel.memory<32>` (32-bit addresses). }];
  let parameters = (ins "unsigned":$addressWidth);
  let assemblyFormat = "`<` $addressWidth `>`";
}

def MemoryBlockType : ZelTypeDef<"MemoryBlock", "memory_block"> {
  let summary = "memory block";
  let description = [{ Example: `!zel.memory_block<32>`. }];
  let parameters = (ins "unsigned":$addressWidth);
  let assemblyFormat = "`<` $addressWidth `>`";
}

//===----------------------------------------------------------------------===//
// Type constraints
//===----------------------------------------------------------------------===//

def FullySubstitutedSequenceType : Type<
    CPred<"::llvm::isa<::vaskor::zel::SequenceType>($_self) && "
          "::llvm::cast<::vaskor::zel::SequenceType>($_self)"
          ".getElementTypes().empty()">,
    "sequence without unbound arguments",
    "::vaskor::zel::SequenceType">,
  BuildableType<"::vaskor::zel::SequenceType::get($_builder.getContext(), {})">;

def AnyRegisterType : Type<
    CPred<"::llvm::isa<::vaskor::zel::RegisterTypeInterface>($_self)">,
    "register type", "::vaskor::zel::RegisterTypeInterface">;

def AnyContextResourceType : Type<
    CPred<"::llvm::isa<::vaskor::zel::ContextResourceTypeInterface>($_self)">,
    "context resource type", "::vaskor::zel::ContextResourceTypeInterface">;

def AnyValidationType : Type<
    CPred<"::llvm::isa<::vaskor::zel::ValidationTypeInterface>($_self)">,
    "type that can be validated", "::vaskor::zel::ValidationTypeInterface">;

def MemoryOrImmediateType : AnyTypeOf<[MemoryType, ImmediateType]>;

#endif // ZEL_DIALECT_ZEL_ZELTYPES_TD
