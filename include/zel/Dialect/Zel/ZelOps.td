#ifndef ZEL_DIALECT_ZEL_ZELOPS_TD
#define ZEL_DIALECT_ZEL_ZELOPS_TD

include "zel/Dialect/Zel/ZelDialect.td"
include "zel/Dialect/Zel/ZelInterfaces.td"
include "zel/Dialect/Zel/ZelTypes.td"
include "zel/Dialect/Zel/ZelAttributes.td"
include "mlir/IR/OpAsmInterface.td"
include "mlir/IR/SymbolInterfaces.td"
include "mlir/IR/RegionKindInterface.td"
include "mlir/Interfaces/InferTypeOpInterface.td"
include "mlir/Interfaces/SideEffectInterfaces.td"
include "mlir/Interfaces/ControlFlowInterfaces.td"

class ZelOp<string mnemonic, list<Trait> traits = []>
    : Op<ZelDialect, mnemonic, traits>;

// Operations that draw from the random generator of the test being
// elaborated: two of them are never the same value, and dropping one would
// change the draws of the others.
def RandomGenerator : Resource<"::vaskor::zel::RandomGeneratorResource">;
def RandomEffects : MemoryEffects<[MemRead<RandomGenerator>,
                                   MemWrite<RandomGenerator>]>;

// Operations that put something into the output program. They have no
// results, so without an effect they would count as dead.
def OutputEffects : MemoryEffects<[MemWrite]>;

// Operations that create a resource of their own: every one is distinct.
def AllocationEffects : MemoryEffects<[MemAlloc]>;

//===----------------------------------------------------------------------===//
// Structure
//===----------------------------------------------------------------------===//

def TargetOp : ZelOp<"target", [
    Symbol, IsolatedFromAbove, SingleBlockImplicitTerminator<"YieldOp">,
    NoRegionArguments, HasParent<"::mlir::ModuleOp">]> {
  let summary = "a machine: the resources it offers, by name";
  let description = [{
    The body builds the resources of the machine and yields one value per
    entry of the dictionary type, in entry order.

    ```mlir
    zel.target @board : !zel.dict<mem: !zel.memory_block<32>> {
      %m = zel.memory_block_declare [0x1000, 0x2000] : !zel.memory_block<32>
      zel.yield %m : !zel.memory_block<32>
    }
    ```
  }];
  let arguments = (ins SymbolNameAttr:$sym_name,
                       TypeAttrOf<DictType>:$target);
  let regions = (region SizedRegion<1>:$bodyRegion);
  let assemblyFormat = [{
    $sym_name `:` $target attr-dict-with-keyword $bodyRegion
  }];
  let hasRegionVerifier = 1;
  let skipDefaultBuilders = 1;
  let builders = [
    OpBuilder<(ins "::llvm::StringRef":$name, "DictType":$target)>
  ];
}

def TestOp : ZelOp<"test", [
    Symbol, IsolatedFromAbove, SingleBlock, NoTerminator,
    HasParent<"::mlir::ModuleOp">,
    DeclareOpInterfaceMethods<SymbolUserOpInterface>,
    DeclareOpInterfaceMethods<OpAsmOpInterface, ["getAsmBlockArgumentNames"]>]> {
  let summary = "a test and the target entries it needs";
  let description = [{
    The body receives one argument per entry of the target type, in entry
    order. The argument names give the entry names:

    ```mlir
    zel.test @t(%cpu: !riscv.cpu, %mem: !zel.memory_block<32>) {
      ...
    }
    ```

    An entry name that is not a plain identifier is written as a string in
    front of its argument. `template "name"` (defaults to the symbol name)
    keeps the name of the test that this one was copied from, and
    `target @name` names the target the test has been bound to.
  }];
  let arguments = (ins SymbolNameAttr:$sym_name,
                       StrAttr:$templateName,
                       TypeAttrOf<DictType>:$targetType,
                       OptionalAttr<StrAttr>:$target);
  let regions = (region SizedRegion<1>:$bodyRegion);
  let hasCustomAssemblyFormat = 1;
  let hasRegionVerifier = 1;
  let skipDefaultBuilders = 1;
  let builders = [
    OpBuilder<(ins "::llvm::StringRef":$name, "DictType":$targetType)>
  ];
}

def SequenceOp : ZelOp<"sequence", [
    DeclareOpInterfaceMethods<Symbol, ["canDiscardOnUseEmpty"]>,
    IsolatedFromAbove, SingleBlock, NoTerminator,
    HasParent<"::mlir::ModuleOp">]> {
  let summary = "a parameterised snippet of a test";
  let description = [{
    A sequence body with its arguments. It is referenced by
    `zel.get_sequence`, gets its arguments from `zel.substitute_sequence` and
    is placed into a test by randomizing and embedding it. A sequence that
    nothing refers to any more may be removed.

    ```mlir
    zel.sequence @seq(%imm: !zel.imm<12>) {
      ...
    }
    ```
  }];
  let arguments = (ins SymbolNameAttr:$sym_name,
                       TypeAttrOf<SequenceType>:$sequenceType);
  let regions = (region SizedRegion<1>:$bodyRegion);
  let hasCustomAssemblyFormat = 1;
  let hasRegionVerifier = 1;
  let skipDefaultBuilders = 1;
  let builders = [
    OpBuilder<(ins "::llvm::StringRef":$name, "SequenceType":$sequenceType)>
  ];
}

def YieldOp : ZelOp<"yield", [Pure, Terminator, ReturnLike,
    ParentOneOf<["TargetOp", "TestOp", "SequenceOp", "RandomScopeOp"]>]> {
  let summary = "yields values from a body";
  let description = [{
    Ends the body of a target, a test, a sequence or a random scope. A target
    yields one value per entry of its dictionary type, in entry order, each of
    the entry's type; a random scope yields its results.

    ```mlir
    zel.yield %a, %b : index, i32
    ```
  }];
  let arguments = (ins Variadic<AnyType>:$operands);
  let builders = [OpBuilder<(ins), [{ /* nothing */ }]>];
  let assemblyFormat = "attr-dict ($operands^ `:` qualified(type($operands)))?";
}

//===----------------------------------------------------------------------===//
// Constants
//===----------------------------------------------------------------------===//

def ConstantOp : ZelOp<"constant", [ConstantLike, Pure,
    TypesMatchWith<"result type is the type of the value", "value", "result",
                   "$_self">]> {
  let summary = "a constant of any typed attribute";
  let description = [{
    A constant of any typed attribute; its type is the attribute's type.

    ```mlir
    %0 = zel.constant #zel.imm<12, 5>
    %1 = zel.constant "text" : !zel.string
    %2 = zel.constant 3 : index
    ```
  }];
  let arguments = (ins TypedAttrInterface:$value);
  let results = (outs AnyType:$result);
  let assemblyFormat = "custom<ConstantValue>($value) attr-dict";
  let hasFolder = 1;
  let builders = [
    OpBuilder<(ins "::mlir::TypedAttr":$value), [{
      build($_builder, $_state, value.getType(), value);
    }]>
  ];
}

//===----------------------------------------------------------------------===//
// Bags
//===----------------------------------------------------------------------===//

def BagCreateOp : ZelOp<"bag_create", [Pure, AttrSizedOperandSegments]> {
  let summary = "a bag of elements with multiplicities";
  let description = [{
    A bag of the elements, each with the multiplicity given after `x`
    (an index); an element listed twice adds up its multiplicities.

    ```mlir
    %b = zel.bag_create (%a x %c2, %b x %c1) : !zel.bag<i32>
    ```
  }];
  let arguments = (ins Variadic<AnyType>:$elements,
                       Variadic<Index>:$multiples);
  let results = (outs BagType:$result);
  let hasCustomAssemblyFormat = 1;
  let hasVerifier = 1;
}

def BagSelectRandomOp : ZelOp<"bag_select_random", [RandomEffects,
    TypesMatchWith<"result is the bag's element type", "bag", "result",
                   "::llvm::cast<::vaskor::zel::BagType>($_self).getElementType()">]> {
  let summary = "draws an element, weighted by multiplicity";
  let description = [{
    Draws one element of the bag with the random generator in force. An element
    with multiplicity n is drawn n times as often as one with multiplicity 1.
    Elaboration fails on an empty bag and on one whose multiplicities are all 0.

    ```mlir
    %e = zel.bag_select_random %bag : !zel.bag<i32>
    ```
  }];
  let arguments = (ins BagType:$bag);
  let results = (outs AnyType:$result);
  let assemblyFormat = "$bag attr-dict `:` qualified(type($bag))";
  let builders = [
    OpBuilder<(ins "::mlir::Value":$bag), [{
      build($_builder, $_state,
            ::llvm::cast<BagType>(bag.getType()).getElementType(), bag);
    }]>
  ];
}

def BagDifferenceOp : ZelOp<"bag_difference", [Pure,
    AllTypesMatch<["original", "diff", "result"]>]> {
  let summary = "removes the elements of one bag from another";
  let description = [{
    Lowers the multiplicities of `original` by those of `diff`; with `inf`
    every element of `diff` is removed entirely.

    ```mlir
    %d = zel.bag_difference %a, %b inf : !zel.bag<i32>
    ```
  }];
  let arguments = (ins BagType:$original, BagType:$diff, UnitAttr:$inf);
  let results = (outs BagType:$result);
  let assemblyFormat = [{
    $original `,` $diff (`inf` $inf^)? attr-dict `:` qualified(type($result))
  }];
}

def BagUnionOp : ZelOp<"bag_union", [Pure, SameOperandsAndResultType]> {
  let summary = "adds up the multiplicities of bags";
  let description = [{
    The multiplicity of an element in the result is the sum of its
    multiplicities in the operands.

    ```mlir
    %u = zel.bag_union %a, %b : !zel.bag<i32>
    ```
  }];
  let arguments = (ins Variadic<BagType>:$bags);
  let results = (outs BagType:$result);
  let assemblyFormat = "$bags attr-dict `:` qualified(type($result))";
}

def BagUniqueSizeOp : ZelOp<"bag_unique_size", [Pure]> {
  let summary = "number of distinct elements of a bag";
  let description = [{
    The number of distinct elements, whatever their multiplicities.

    ```mlir
    %n = zel.bag_unique_size %bag : !zel.bag<i32>
    ```
  }];
  let arguments = (ins BagType:$bag);
  let results = (outs Index:$result);
  let assemblyFormat = "$bag attr-dict `:` qualified(type($bag))";
}

def BagConvertToSetOp : ZelOp<"bag_convert_to_set", [Pure,
    TypesMatchWith<"result is a set of the bag's elements", "input", "result",
      "::vaskor::zel::SetType::get("
      "::llvm::cast<::vaskor::zel::BagType>($_self).getElementType())">]> {
  let summary = "the set of elements of a bag";
  let description = [{
    The set of the bag's elements; the multiplicities are dropped.

    ```mlir
    %s = zel.bag_convert_to_set %bag : !zel.bag<i32>
    ```
  }];
  let arguments = (ins BagType:$input);
  let results = (outs SetType:$result);
  let assemblyFormat = "$input attr-dict `:` qualified(type($input))";
  let builders = [
    OpBuilder<(ins "::mlir::Value":$input), [{
      build($_builder, $_state, SetType::get(
          ::llvm::cast<BagType>(input.getType()).getElementType()), input);
    }]>
  ];
}

//===----------------------------------------------------------------------===//
// Sets
//===----------------------------------------------------------------------===//

def SetCreateOp : ZelOp<"set_create", [Pure]> {
  let summary = "a set of the given elements";
  let description = [{
    A set of the operands; an element given twice is in the set once.

    ```mlir
    %s = zel.set_create %a, %b : !zel.set<i32>
    ```
  }];
  let arguments = (ins Variadic<AnyType>:$elements);
  let results = (outs SetType:$result);
  let hasCustomAssemblyFormat = 1;
  let hasVerifier = 1;
}

def SetSelectRandomOp : ZelOp<"set_select_random", [RandomEffects,
    TypesMatchWith<"result is the set's element type", "set", "result",
                   "::llvm::cast<::vaskor::zel::SetType>($_self).getElementType()">]> {
  let summary = "draws an element of a set";
  let description = [{
    Draws one element of the set, each with the same chance, with the random
    generator in force. Elaboration fails on an empty set.

    ```mlir
    %e = zel.set_select_random %set : !zel.set<i32>
    ```
  }];
  let arguments = (ins SetType:$set);
  let results = (outs AnyType:$result);
  let assemblyFormat = "$set attr-dict `:` qualified(type($set))";
  let builders = [
    OpBuilder<(ins "::mlir::Value":$set), [{
      build($_builder, $_state,
            ::llvm::cast<SetType>(set.getType()).getElementType(), set);
    }]>
  ];
}

def SetDifferenceOp : ZelOp<"set_difference", [Pure,
    AllTypesMatch<["original", "diff", "result"]>]> {
  let summary = "the elements of one set that are not in another";
  let description = [{
    The elements of `original` that are not in `diff`.

    ```mlir
    %d = zel.set_difference %a, %b : !zel.set<i32>
    ```
  }];
  let arguments = (ins SetType:$original, SetType:$diff);
  let results = (outs SetType:$result);
  let assemblyFormat = "$original `,` $diff attr-dict `:` qualified(type($result))";
}

def SetUnionOp : ZelOp<"set_union", [Pure, SameOperandsAndResultType]> {
  let summary = "the union of sets";
  let description = [{
    The elements that are in any of the operands.

    ```mlir
    %u = zel.set_union %a, %b : !zel.set<i32>
    ```
  }];
  let arguments = (ins Variadic<SetType>:$sets);
  let results = (outs SetType:$result);
  let assemblyFormat = "$sets attr-dict `:` qualified(type($result))";
}

def SetSizeOp : ZelOp<"set_size", [Pure]> {
  let summary = "number of elements of a set";
  let description = [{
    The number of elements of the set.

    ```mlir
    %n = zel.set_size %set : !zel.set<i32>
    ```
  }];
  let arguments = (ins SetType:$set);
  let results = (outs Index:$result);
  let assemblyFormat = "$set attr-dict `:` qualified(type($set))";
}

def SetCartesianProductOp : ZelOp<"set_cartesian_product", [Pure,
    DeclareOpInterfaceMethods<InferTypeOpInterface>]> {
  let summary = "the set of all tuples of one element per set";
  let description = [{
    ```mlir
    %p = zel.set_cartesian_product (%a, %b) : !zel.set<i32>, !zel.set<index>
    ```
    gives a `!zel.set<tuple<i32, index>>`.
  }];
  let arguments = (ins Variadic<SetType>:$inputs);
  let results = (outs SetType:$result);
  let assemblyFormat = "` ` `(` $inputs `)` attr-dict (`:` qualified(type($inputs))^)?";
}

def SetConvertToBagOp : ZelOp<"set_convert_to_bag", [Pure,
    TypesMatchWith<"result is a bag of the set's elements", "input", "result",
      "::vaskor::zel::BagType::get("
      "::llvm::cast<::vaskor::zel::SetType>($_self).getElementType())">]> {
  let summary = "a bag with every element of a set once";
  let description = [{
    A bag holding every element of the set with multiplicity 1.

    ```mlir
    %b = zel.set_convert_to_bag %set : !zel.set<i32>
    ```
  }];
  let arguments = (ins SetType:$input);
  let results = (outs BagType:$result);
  let assemblyFormat = "$input attr-dict `:` qualified(type($input))";
  let builders = [
    OpBuilder<(ins "::mlir::Value":$input), [{
      build($_builder, $_state, BagType::get(
          ::llvm::cast<SetType>(input.getType()).getElementType()), input);
    }]>
  ];
}

//===----------------------------------------------------------------------===//
// Arrays
//===----------------------------------------------------------------------===//

def ArrayCreateOp : ZelOp<"array_create", [Pure]> {
  let summary = "an array of the given elements";
  let description = [{
    An array of the operands, in order.

    ```mlir
    %a = zel.array_create %x, %y : !zel.array<i32>
    ```
  }];
  let arguments = (ins Variadic<AnyType>:$elements);
  let results = (outs ArrayType:$result);
  let hasCustomAssemblyFormat = 1;
  let hasVerifier = 1;
}

def ArrayExtractOp : ZelOp<"array_extract", [Pure,
    TypesMatchWith<"result is the array's element type", "array", "result",
                   "::llvm::cast<::vaskor::zel::ArrayType>($_self).getElementType()">]> {
  let summary = "the element at an index";
  let description = [{
    The element at `index`, counted from 0. Elaboration fails on an index past
    the end of the array.

    ```mlir
    %e = zel.array_extract %arr[%i] : !zel.array<i32>
    ```
  }];
  let arguments = (ins ArrayType:$array, Index:$index);
  let results = (outs AnyType:$result);
  let assemblyFormat = "$array `[` $index `]` attr-dict `:` qualified(type($array))";
  let builders = [
    OpBuilder<(ins "::mlir::Value":$array, "::mlir::Value":$index), [{
      build($_builder, $_state,
            ::llvm::cast<ArrayType>(array.getType()).getElementType(),
            array, index);
    }]>
  ];
}

def ArrayInjectOp : ZelOp<"array_inject", [Pure,
    AllTypesMatch<["array", "result"]>,
    TypesMatchWith<"value is of the array's element type", "array", "value",
                   "::llvm::cast<::vaskor::zel::ArrayType>($_self).getElementType()">]> {
  let summary = "a copy of an array with one element replaced";
  let description = [{
    A copy of the array whose element at `index` is `value`; the operand is
    unchanged. Elaboration fails on an index past the end of the array.

    ```mlir
    %new = zel.array_inject %arr[%i], %v : !zel.array<i32>
    ```
  }];
  let arguments = (ins ArrayType:$array, Index:$index, AnyType:$value);
  let results = (outs ArrayType:$result);
  let assemblyFormat = [{
    $array `[` $index `]` `,` $value attr-dict `:` qualified(type($array))
  }];
}

def ArraySizeOp : ZelOp<"array_size", [Pure]> {
  let summary = "number of elements of an array";
  let description = [{
    The number of elements of the array.

    ```mlir
    %n = zel.array_size %arr : !zel.array<i32>
    ```
  }];
  let arguments = (ins ArrayType:$array);
  let results = (outs Index:$result);
  let assemblyFormat = "$array attr-dict `:` qualified(type($array))";
}

def ArrayAppendOp : ZelOp<"array_append", [Pure,
    AllTypesMatch<["array", "result"]>,
    TypesMatchWith<"element is of the array's element type", "array", "element",
                   "::llvm::cast<::vaskor::zel::ArrayType>($_self).getElementType()">]> {
  let summary = "a copy of an array with one more element at the end";
  let description = [{
    A copy of the array with `element` added at the end; the operand is
    unchanged.

    ```mlir
    %new = zel.array_append %arr, %v : !zel.array<i32>
    ```
  }];
  let arguments = (ins ArrayType:$array, AnyType:$element);
  let results = (outs ArrayType:$result);
  let assemblyFormat = "$array `,` $element attr-dict `:` qualified(type($array))";
}

//===----------------------------------------------------------------------===//
// Tuples
//===----------------------------------------------------------------------===//

def TupleCreateOp : ZelOp<"tuple_create", [Pure,
    DeclareOpInterfaceMethods<InferTypeOpInterface>]> {
  let summary = "a tuple of the given values";
  let description = [{
    A tuple of the operands, in order; its type is the tuple of their types.

    ```mlir
    %t = zel.tuple_create (%a, %b) : i32, index
    ```
  }];
  let arguments = (ins Variadic<AnyType>:$elements);
  let results = (outs AnyTuple:$result);
  let assemblyFormat = "` ` `(` $elements `)` attr-dict (`:` qualified(type($elements))^)?";
}

def TupleExtractOp : ZelOp<"tuple_extract", [Pure,
    DeclareOpInterfaceMethods<InferTypeOpInterface>]> {
  let summary = "the element of a tuple at a fixed index";
  let description = [{
    The element at a constant index, which the verifier checks against the
    tuple type.

    ```mlir
    %e = zel.tuple_extract %t[1] : tuple<i32, index>
    ```
  }];
  let arguments = (ins AnyTuple:$tuple, IndexAttr:$index);
  let results = (outs AnyType:$result);
  let assemblyFormat = "$tuple `[` $index `]` attr-dict `:` qualified(type($tuple))";
  let hasVerifier = 1;
}

//===----------------------------------------------------------------------===//
// Random numbers and scopes
//===----------------------------------------------------------------------===//

def RandomNumberInRangeOp : ZelOp<"random_number_in_range", [RandomEffects]> {
  let summary = "draws a number between two bounds, both included";
  let description = [{
    Draws an index from the lower to the upper bound, both included, each value
    with the same chance, with the random generator in force. Elaboration fails
    when the lower bound is above the upper bound, and when the upper bound is
    2^32 or more.

    ```mlir
    %n = zel.random_number_in_range [%lo, %hi]
    ```
  }];
  let arguments = (ins Index:$lowerBound, Index:$upperBound);
  let results = (outs Index:$result);
  let assemblyFormat = "` ` `[` $lowerBound `,` $upperBound `]` attr-dict";
}

def RandomScopeOp : ZelOp<"random_scope", [RandomEffects,
    SingleBlockImplicitTerminator<"YieldOp">, NoRegionArguments]> {
  let summary = "a region with a random generator of its own";
  let description = [{
    The body draws from a generator seeded with `seed`, or with one draw of
    the enclosing generator when no seed is given. Draws inside the scope do
    not change the draws after it.

    ```mlir
    %r = zel.random_scope seed 5 -> index {
      %n = zel.random_number_in_range [%lo, %hi]
      zel.yield %n : index
    }
    ```
  }];
  let arguments = (ins OptionalAttr<I32Attr>:$seed);
  let results = (outs Variadic<AnyType>:$results);
  let regions = (region SizedRegion<1>:$bodyRegion);
  let assemblyFormat = [{
    (`seed` $seed^)? (`->` qualified(type($results))^)? attr-dict-with-keyword $bodyRegion
  }];
  let hasRegionVerifier = 1;
}

//===----------------------------------------------------------------------===//
// Sequences
//===----------------------------------------------------------------------===//

def GetSequenceOp : ZelOp<"get_sequence", [Pure,
    DeclareOpInterfaceMethods<SymbolUserOpInterface>]> {
  let summary = "refers to a sequence by its name";
  let description = [{
    The sequence of that name, with all its arguments still unbound: the
    result type lists the sequence's argument types.

    ```mlir
    %s = zel.get_sequence @seq : !zel.sequence<!zel.imm<12>>
    ```
  }];
  let arguments = (ins FlatSymbolRefAttr:$sequence);
  let results = (outs SequenceType:$result);
  let assemblyFormat = "$sequence attr-dict `:` qualified(type($result))";
  let builders = [
    OpBuilder<(ins "::mlir::Type":$type, "::llvm::StringRef":$name), [{
      build($_builder, $_state, type,
            ::mlir::FlatSymbolRefAttr::get($_builder.getContext(), name));
    }]>
  ];
}

def SubstituteSequenceOp : ZelOp<"substitute_sequence", [Pure,
    DeclareOpInterfaceMethods<InferTypeOpInterface>]> {
  let summary = "binds the first arguments of a sequence";
  let description = [{
    ```mlir
    %s1 = zel.substitute_sequence %s(%a) : !zel.sequence<i32, index>
    ```
    gives a `!zel.sequence<index>`.
  }];
  let arguments = (ins SequenceType:$sequence,
                       Variadic<AnyType>:$replacements);
  let results = (outs SequenceType:$result);
  let hasCustomAssemblyFormat = 1;
  let hasVerifier = 1;
}

def RandomizeSequenceOp : ZelOp<"randomize_sequence", [AllocationEffects]> {
  let summary = "one randomization of a fully bound sequence";
  let description = [{
    Every randomization is distinct: its random choices are made on its own,
    even for the same sequence.

    ```mlir
    %r = zel.randomize_sequence %s
    ```
  }];
  let arguments = (ins FullySubstitutedSequenceType:$sequence);
  let results = (outs RandomizedSequenceType:$result);
  let assemblyFormat = "$sequence attr-dict";
}

def InterleaveSequencesOp : ZelOp<"interleave_sequences", [Pure]> {
  let summary = "merges randomized sequences batch by batch";
  let description = [{
    Takes `batch` instructions (default 1) from each sequence in turn. With
    no sequences, or a batch size of 0, the interleaving is empty.

    ```mlir
    %r = zel.interleave_sequences %a, %b batch 2
    ```
  }];
  let arguments = (ins Variadic<RandomizedSequenceType>:$sequences,
                       DefaultValuedAttr<I32Attr, "1">:$batchSize);
  let results = (outs RandomizedSequenceType:$result);
  let assemblyFormat = "$sequences (`batch` $batchSize^)? attr-dict";
}

def EmbedSequenceOp : ZelOp<"embed_sequence", [OutputEffects]> {
  let summary = "places a randomized sequence here";
  let description = [{
    Places the operations of a randomized sequence here. A sequence randomized
    for one context can only be embedded where that context is current.

    ```mlir
    zel.embed_sequence %r
    ```
  }];
  let arguments = (ins RandomizedSequenceType:$sequence);
  let assemblyFormat = "$sequence attr-dict";
}

//===----------------------------------------------------------------------===//
// Contexts
//===----------------------------------------------------------------------===//

def OnContextOp : ZelOp<"on_context", [OutputEffects]> {
  let summary = "runs a sequence on a context";
  let description = [{
    Runs a fully bound sequence on a context. On the current context the
    sequence is embedded directly; otherwise the switch sequence registered
    for the two contexts (`zel.context_switch`) is embedded, with the current
    context, the new one and the sequence as its arguments.

    ```mlir
    zel.on_context %cpu, %seq : !riscv.cpu
    ```
  }];
  let arguments = (ins AnyContextResourceType:$context,
                       FullySubstitutedSequenceType:$sequence);
  let assemblyFormat = "$context `,` $sequence attr-dict `:` qualified(type($context))";
}

def ContextSwitchOp : ZelOp<"context_switch", [OutputEffects]> {
  let summary = "registers how to switch from one context to another";
  let description = [{
    The sequence takes the source context, the destination context and the
    sequence to run there.

    ```mlir
    zel.context_switch #zel.default_context<!riscv.cpu> -> #riscv.cpu<1>,
        %sw : !zel.sequence<!riscv.cpu, !riscv.cpu, !zel.sequence>
    ```
  }];
  let arguments = (ins ContextResourceAttr:$from, ContextResourceAttr:$to,
                       SequenceType:$sequence);
  let assemblyFormat = [{
    custom<ContextAttr>($from) `->` custom<ContextAttr>($to) `,` $sequence
    attr-dict `:` qualified(type($sequence))
  }];
  let hasVerifier = 1;
}

//===----------------------------------------------------------------------===//
// Labels
//===----------------------------------------------------------------------===//

def LabelUniqueDeclOp : ZelOp<"label_unique_decl", [AllocationEffects]> {
  let summary = "a new label whose name starts with a prefix";
  let description = [{
    Declares a new label whose name starts with the string `namePrefix`. Every
    declaration is a label of its own, also when the operation is elaborated
    more than once; the names are made unique among the labels of the output
    later.

    ```mlir
    %l = zel.label_unique_decl %prefix
    ```
  }];
  let arguments = (ins StringType:$namePrefix);
  let results = (outs LabelType:$label);
  let assemblyFormat = "$namePrefix attr-dict";
}

def LabelOp : ZelOp<"label", [OutputEffects]> {
  let summary = "places a label here";
  let description = [{
    Places a label at this point of the output, `local`, `global` or
    `external`.

    ```mlir
    zel.label global %l
    ```
  }];
  let arguments = (ins LabelVisibilityAttr:$visibility, LabelType:$label);
  let assemblyFormat = "$visibility $label attr-dict";
}

def StringToLabelOp : ZelOp<"string_to_label", [Pure]> {
  let summary = "the label of the given name";
  let description = [{
    The label with exactly that name. Folds when the string is a constant.

    ```mlir
    %l = zel.string_to_label %name
    ```
  }];
  let arguments = (ins StringType:$string);
  let results = (outs LabelType:$label);
  let assemblyFormat = "$string attr-dict";
  let hasFolder = 1;
}

//===----------------------------------------------------------------------===//
// Registers and immediates
//===----------------------------------------------------------------------===//

def VirtualRegisterOp : ZelOp<"virtual_reg", [AllocationEffects]> {
  let summary = "a register chosen later from a list";
  let description = [{
    A register that register allocation chooses later from the allowed
    registers, in order of preference. Every declaration is a register of its
    own, also when the operation is elaborated more than once.

    ```mlir
    %r = zel.virtual_reg [#riscv.reg<t0>, #riscv.reg<t1>] : !riscv.reg
    ```
  }];
  let arguments = (ins VirtualRegisterConfigAttr:$allowedRegs);
  let results = (outs AnyRegisterType:$result);
  let assemblyFormat = "$allowedRegs attr-dict `:` qualified(type($result))";
  let hasVerifier = 1;
}

def IntToImmediateOp : ZelOp<"int_to_immediate", [Pure]> {
  let summary = "an immediate of the given value";
  let description = [{
    The immediate of the result's width with the index's value. Elaboration
    fails when the value does not fit in that width.

    ```mlir
    %imm = zel.int_to_immediate %i : !zel.imm<12>
    ```
  }];
  let arguments = (ins Index:$input);
  let results = (outs ImmediateType:$result);
  let assemblyFormat = "$input attr-dict `:` qualified(type($result))";
  let hasFolder = 1;
}

def IndexToRegisterOp : ZelOp<"index_to_register", [Pure]> {
  let summary = "the register with the given number";
  let description = [{
    The register of the result's register type with that number. Folds when
    the number is a constant.

    ```mlir
    %r = zel.index_to_register %i : !riscv.reg
    ```
  }];
  let arguments = (ins Index:$index);
  let results = (outs AnyRegisterType:$result);
  let assemblyFormat = "$index attr-dict `:` qualified(type($result))";
  let hasFolder = 1;
}

def RegisterToIndexOp : ZelOp<"register_to_index", [Pure]> {
  let summary = "the number of a register";
  let description = [{
    The number of the register within its register type. Folds when the
    register is a constant.

    ```mlir
    %i = zel.register_to_index %r : !riscv.reg
    ```
  }];
  let arguments = (ins AnyRegisterType:$reg);
  let results = (outs Index:$result);
  let assemblyFormat = "$reg attr-dict `:` qualified(type($reg))";
  let hasFolder = 1;
}

def ConcatImmediateOp : ZelOp<"concat_immediate", [Pure,
    DeclareOpInterfaceMethods<InferTypeOpInterface>]> {
  let summary = "concatenates immediates, the first one most significant";
  let description = [{
    Concatenates the operands' bits, the first operand most significant; the
    result's width is the sum of the operands' widths. Folds when all operands
    are constants.

    ```mlir
    %x = zel.concat_immediate %hi, %lo : !zel.imm<4>, !zel.imm<8>
    ```
  }];
  let arguments = (ins Variadic<ImmediateType>:$operands);
  let results = (outs ImmediateType:$result);
  let assemblyFormat = "$operands attr-dict `:` qualified(type($operands))";
  let hasFolder = 1;
  let hasVerifier = 1;
}

def SliceImmediateOp : ZelOp<"slice_immediate", [Pure]> {
  let summary = "the bits of an immediate starting at a bit";
  let description = [{
    The bits of the input from bit `lowBit` upwards, as many as the
    result's width; they must lie within the input. Folds when the input is a
    constant.

    ```mlir
    %hi = zel.slice_immediate %x from 8 : !zel.imm<12> -> !zel.imm<4>
    ```
  }];
  let arguments = (ins ImmediateType:$input, I32Attr:$lowBit);
  let results = (outs ImmediateType:$result);
  let assemblyFormat = [{
    $input `from` $lowBit attr-dict `:` qualified(type($input)) `->` qualified(type($result))
  }];
  let hasFolder = 1;
  let hasVerifier = 1;
}

//===----------------------------------------------------------------------===//
// Strings
//===----------------------------------------------------------------------===//

def StringConcatOp : ZelOp<"string_concat", [Pure]> {
  let summary = "concatenates strings";
  let description = [{
    The operands one after the other. Folds when all operands are constants.

    ```mlir
    %s = zel.string_concat %a, %b
    ```
  }];
  let arguments = (ins Variadic<StringType>:$strings);
  let results = (outs StringType:$result);
  let assemblyFormat = "$strings attr-dict";
  let hasFolder = 1;
  let hasVerifier = 1;
}

def IntFormatOp : ZelOp<"int_format", [Pure]> {
  let summary = "an index in decimal";
  let description = [{
    The index written in decimal. Folds when the index is a constant.

    ```mlir
    %s = zel.int_format %i
    ```
  }];
  let arguments = (ins Index:$value);
  let results = (outs StringType:$result);
  let assemblyFormat = "$value attr-dict";
  let hasFolder = 1;
}

def ImmediateFormatOp : ZelOp<"immediate_format", [Pure]> {
  let summary = "an immediate in hexadecimal, with a 0x prefix";
  let description = [{
    The immediate written in hexadecimal with a `0x` prefix. Folds when the
    immediate is a constant.

    ```mlir
    %s = zel.immediate_format %imm : !zel.imm<12>
    ```
  }];
  let arguments = (ins ImmediateType:$value);
  let results = (outs StringType:$result);
  let assemblyFormat = "$value attr-dict `:` qualified(type($value))";
  let hasFolder = 1;
}

def RegisterFormatOp : ZelOp<"register_format", [Pure]> {
  let summary = "the assembler name of a register";
  let description = [{
    The register's name in the assembler. Folds when the register is a
    constant.

    ```mlir
    %s = zel.register_format %r : !riscv.reg
    ```
  }];
  let arguments = (ins AnyRegisterType:$reg);
  let results = (outs StringType:$result);
  let assemblyFormat = "$reg attr-dict `:` qualified(type($reg))";
  let hasFolder = 1;
}

//===----------------------------------------------------------------------===//
// Memories
//===----------------------------------------------------------------------===//

def MemoryBlockDeclareOp : ZelOp<"memory_block_declare", [AllocationEffects]> {
  let summary = "a block of addresses that memories are allocated from";
  let description = [{
    Declares the addresses from `baseAddress` to `endAddress`, both of the
    block's address width, with the base not above the end. Every declaration
    is a block of its own. For allocation, the end address is the first byte
    past the block: a memory may end exactly at it, so the block below holds
    0x1000 bytes.

    ```mlir
    %b = zel.memory_block_declare [0x1000, 0x2000] : !zel.memory_block<32>
    ```
  }];
  let arguments = (ins APIntAttr:$baseAddress, APIntAttr:$endAddress);
  let results = (outs MemoryBlockType:$result);
  let hasCustomAssemblyFormat = 1;
  let hasVerifier = 1;
}

def MemoryAllocOp : ZelOp<"memory_alloc", [AllocationEffects,
    TypesMatchWith<"result has the block's address width", "memoryBlock",
      "result", "::vaskor::zel::MemoryType::get($_self.getContext(), "
      "::llvm::cast<::vaskor::zel::MemoryBlockType>($_self).getAddressWidth())">]> {
  let summary = "a memory of a size and alignment, from a memory block";
  let description = [{
    A memory of `size` bytes whose first address is a multiple of `alignment`,
    taken from the memory block. Every allocation is a memory of its own, also
    when the operation is elaborated more than once. Memory allocation later
    gives each memory its address, in program order; a memory may end exactly
    at the block's end address.

    ```mlir
    %m = zel.memory_alloc %block, %size, %align : !zel.memory_block<32>
    ```
  }];
  let arguments = (ins MemoryBlockType:$memoryBlock, Index:$size,
                       Index:$alignment);
  let results = (outs MemoryType:$result);
  let assemblyFormat = [{
    $memoryBlock `,` $size `,` $alignment attr-dict `:` qualified(type($memoryBlock))
  }];
  let builders = [
    OpBuilder<(ins "::mlir::Value":$memoryBlock, "::mlir::Value":$size,
                   "::mlir::Value":$alignment), [{
      build($_builder, $_state, MemoryType::get($_builder.getContext(),
                ::llvm::cast<MemoryBlockType>(memoryBlock.getType())
                    .getAddressWidth()),
            memoryBlock, size, alignment);
    }]>
  ];
}

def MemoryBaseAddressOp : ZelOp<"memory_base_address", [Pure,
    DeclareOpInterfaceMethods<InferTypeOpInterface>]> {
  let summary = "the first address of a memory";
  let description = [{
    Once memories are placed, the operand is the address immediate itself
    and the operation folds to it.

    ```mlir
    %addr = zel.memory_base_address %m : !zel.memory<32>
    ```
  }];
  let arguments = (ins MemoryOrImmediateType:$memory);
  let results = (outs ImmediateType:$result);
  let assemblyFormat = "$memory attr-dict `:` qualified(type($memory))";
  let hasFolder = 1;
}

def MemorySizeOp : ZelOp<"memory_size", [Pure]> {
  let summary = "the size of a memory in bytes";
  let description = [{
    The size of the memory in bytes, as allocated.

    ```mlir
    %n = zel.memory_size %m : !zel.memory<32>
    ```
  }];
  let arguments = (ins MemoryType:$memory);
  let results = (outs Index:$result);
  let assemblyFormat = "$memory attr-dict `:` qualified(type($memory))";
}

//===----------------------------------------------------------------------===//
// Validation
//===----------------------------------------------------------------------===//

def ValidateOp : ZelOp<"validate", [AttrSizedOperandSegments, OutputEffects,
                                    RegisterAllocationOpInterface]> {
  let summary = "a value observed when the test runs";
  let description = [{
    Stands for the content of `ref` when the test runs, which is only known
    once the test has been run; until then `defaultValue` stands in for it.
    The extra results stand for `defaultUsedValues` while the default is
    used and for `elseValues` once the real value is known. The register
    `ref` takes part in register allocation: it holds the observed value
    where the validation stands.

    ```mlir
    %v = zel.validate %reg, %def : !riscv.reg -> i64
    %w, %x = zel.validate %reg, %def, "id" (%a else %b) : !riscv.reg -> i64, i32
    ```
  }];
  let arguments = (ins AnyValidationType:$ref, AnyType:$defaultValue,
                       Variadic<AnyType>:$defaultUsedValues,
                       Variadic<AnyType>:$elseValues,
                       OptionalAttr<StrAttr>:$id);
  let results = (outs AnyType:$value, Variadic<AnyType>:$values);
  let hasCustomAssemblyFormat = 1;
  let hasVerifier = 1;
}

//===----------------------------------------------------------------------===//
// Output
//===----------------------------------------------------------------------===//

def ConstraintOp : ZelOp<"constraint", [OutputEffects]> {
  let summary = "a condition that the chosen registers must satisfy";
  let description = [{
    Register allocation evaluates the condition for every candidate register.
    Once the registers are fixed and the condition folds to true, the
    constraint has done its job and canonicalization removes it.

    ```mlir
    zel.constraint %cond
    ```
  }];
  let arguments = (ins I1:$condition);
  let assemblyFormat = "$condition attr-dict";
  let hasCanonicalizeMethod = 1;
}

def CommentOp : ZelOp<"comment", [OutputEffects]> {
  let summary = "a comment line in the output";
  let description = [{
    Writes the string as a comment line into the output.

    ```mlir
    zel.comment %text
    ```
  }];
  let arguments = (ins StringType:$comment);
  let assemblyFormat = "$comment attr-dict";
}

def SegmentOp : ZelOp<"segment", [OutputEffects, SingleBlock, NoTerminator,
                                  NoRegionArguments]> {
  let summary = "an output segment";
  let description = [{
    An output segment, `text` or `data`, holding the operations of its
    body.

    ```mlir
    zel.segment text {
      ...
    }
    ```
  }];
  let arguments = (ins SegmentKindAttr:$kind);
  let regions = (region MaxSizedRegion<1>:$bodyRegion);
  let assemblyFormat = "$kind attr-dict-with-keyword $bodyRegion";
}

def SpaceOp : ZelOp<"space", [OutputEffects]> {
  let summary = "reserves a number of bytes";
  let description = [{
    Reserves the given number of bytes here in the output.

    ```mlir
    zel.space %n
    ```
  }];
  let arguments = (ins Index:$size);
  let assemblyFormat = "$size attr-dict";
}

def StringDataOp : ZelOp<"string_data", [OutputEffects]> {
  let summary = "a null-terminated string in the output";
  let description = [{
    Writes the string, followed by a null byte, here into the output.

    ```mlir
    zel.string_data %s
    ```
  }];
  let arguments = (ins StringType:$data);
  let assemblyFormat = "$data attr-dict";
}

def TestSuccessOp : ZelOp<"test_success", [OutputEffects]> {
  let summary = "ends the test as passed";
  let description = [{
    Ends the test here, as passed.

    ```mlir
    zel.test_success
    ```
  }];
  let assemblyFormat = "attr-dict";
}

def TestFailureOp : ZelOp<"test_failure", [OutputEffects]> {
  let summary = "ends the test as failed";
  let description = [{
    Ends the test here, as failed.

    ```mlir
    zel.test_failure
    ```
  }];
  let assemblyFormat = "attr-dict";
}

#endif // ZEL_DIALECT_ZEL_ZELOPS_TD
