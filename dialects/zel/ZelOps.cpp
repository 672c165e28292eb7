//===- ZelOps.cpp - the operations of zel ---------------------------------===//
//
// Custom parsers and printers, verifiers, folders and builders of the zel
// operations.
//
//===----------------------------------------------------------------------===//

#include "zel/Dialect/Zel/ZelOps.h"

#include "ZelParsing.h"

#include "mlir/IR/BuiltinDialect.h"
#include "mlir/IR/BuiltinOps.h"
#include "mlir/IR/Matchers.h"
#include "mlir/IR/PatternMatch.h"
#include "mlir/IR/SymbolTable.h"
#include "llvm/ADT/STLExtras.h"
#include "llvm/ADT/SmallString.h"

using namespace mlir;
using namespace vaskor::zel;
using namespace vaskor::zel::detail;

//===----------------------------------------------------------------------===//
// Helpers
//===----------------------------------------------------------------------===//

/// Checks that `values` all have type `expected`; `what` names them in the
/// diagnostic.
static LogicalResult verifyElementTypes(Operation *op, ValueRange values,
                                        Type expected, StringRef what) {
  // Stops at the first mismatch. The index in the message counts within `values`, not within all
  // operands of the operation. An empty range passes, so an empty collection is valid whatever its
  // element type.
  for (auto [i, value] : llvm::enumerate(values))
    if (value.getType() != expected)
      return op->emitOpError()
             << what << " #" << i << " has type " << value.getType()
             << ", but the element type is " << expected;
  return success();
}

/// Parses `(arg: type, ...)` where each argument may be preceded by a
/// string literal giving its entry name. `names` receives the explicit
/// name or, without one, the argument's SSA name.
static ParseResult
parseNamedArguments(OpAsmParser &parser,
                    SmallVectorImpl<OpAsmParser::Argument> &args,
                    SmallVectorImpl<std::string> *names) {
  // Runs the callback once per argument. When `names` is given, each round pushes one name and one
  // argument, so both vectors keep the same length and order, which lets TestOp::parse zip them.
  // Empty parentheses leave both empty.
  return parser.parseCommaSeparatedList(
      OpAsmParser::Delimiter::Paren, [&]() -> ParseResult {
        std::string explicitName;
        // The null test comes first: without `names` no string literal is consumed, so a literal
        // in a sequence signature is left for parseArgument, which rejects it.
        bool hasExplicitName =
            names && succeeded(parser.parseOptionalString(&explicitName));
        OpAsmParser::Argument arg;
        // With allowType set, the `: type` part is mandatory. Both callers read `arg.type`
        // afterwards to build the type attribute of their operation.
        if (parser.parseArgument(arg, /*allowType=*/true,
                                 /*allowAttrs=*/false))
          return failure();
        if (names) {
          if (hasExplicitName) {
            names->push_back(explicitName);
          } else {
            // The SSA name comes with its sigil, so `%rd: type` gives the entry name `rd`.
            // TestOp::print relies on the same rule when it decides whether a name has to be
            // spelled out.
            StringRef ssaName = arg.ssaName.name;
            ssaName.consume_front("%");
            names->push_back(ssaName.str());
          }
        }
        args.push_back(arg);
        return success();
      });
}

/// Parses a single-block body region with the given entry block arguments
/// and makes sure it holds a block.
static ParseResult parseBody(OpAsmParser &parser, Region &region,
                             ArrayRef<OpAsmParser::Argument> args) {
  // Taken before the region is parsed; it is the fallback location for block arguments that carry
  // no location of their own.
  SMLoc loc = parser.getCurrentLocation();
  if (parser.parseRegion(region, args, /*enableNameShadowing=*/false))
    return failure();
  // Printers and verifiers reach the arguments through the body block, so a region left without a
  // block gets one here, with the same argument types in the same order. The region takes
  // ownership of the new block.
  if (region.empty()) {
    Block *block = new Block();
    region.push_back(block);
    for (const OpAsmParser::Argument &arg : args)
      block->addArgument(arg.type, arg.sourceLoc.value_or(
                                       parser.getEncodedSourceLoc(loc)));
  }
  return success();
}

//===----------------------------------------------------------------------===//
// TargetOp
//===----------------------------------------------------------------------===//

void TargetOp::build(OpBuilder &builder, OperationState &state,
                     StringRef name, DictType target) {
  // The attribute names are looked up through `state.name` because the operation does not exist
  // yet while its state is being filled.
  state.addAttribute(getSymNameAttrName(state.name),
                     builder.getStringAttr(name));
  state.addAttribute(getTargetAttrName(state.name), TypeAttr::get(target));
  // The body starts as one block holding just the implicit terminator. For a target that has
  // entries, the terminator must be given one operand per entry before verifyRegions accepts the
  // operation.
  Region *region = state.addRegion();
  region->push_back(new Block());
  ensureTerminator(*region, builder, state.location);
}

// Region verifiers run after the nested operations have been verified. This one ties the body to
// the `target` attribute: the operands of the final yield must match the dictionary entries in
// number, order and type.
LogicalResult TargetOp::verifyRegions() {
  // Checks the entry list again on the operation itself, so that a malformed dictionary type is
  // reported here, before the entries are used to judge the yield.
  if (failed(DictType::verify([&] { return emitOpError(); },
                              getTarget().getEntries())))
    return failure();
  auto yield = dyn_cast<YieldOp>(getBody()->getTerminator());
  if (!yield)
    return emitOpError("body must end in 'zel.yield'");
  ArrayRef<DictEntry> entries = getTarget().getEntries();
  // The counts have to be compared first, since the zip below stops at the shorter range and would
  // silently ignore surplus values or entries.
  if (yield.getOperands().size() != entries.size())
    return emitOpError("body yields ")
           << yield.getOperands().size() << " values, but the target has "
           << entries.size() << " entries";
  // Values are matched to entries by position. The yield carries no names, so swapping two values
  // of equal type goes unnoticed here.
  for (auto [entry, value] : llvm::zip(entries, yield.getOperands()))
    if (entry.type != value.getType())
      return emitOpError("entry '")
             << entry.name.getValue() << "' has type " << entry.type
             << ", but the body yields a value of type " << value.getType();
  return success();
}

//===----------------------------------------------------------------------===//
// TestOp
//===----------------------------------------------------------------------===//

void TestOp::build(OpBuilder &builder, OperationState &state, StringRef name,
                   DictType targetType) {
  // The same attribute serves as symbol name and template name: a new test is its own template
  // until told otherwise. The printer leaves out the `template` clause in that case.
  StringAttr nameAttr = builder.getStringAttr(name);
  state.addAttribute(getSymNameAttrName(state.name), nameAttr);
  state.addAttribute(getTemplateNameAttrName(state.name), nameAttr);
  state.addAttribute(getTargetTypeAttrName(state.name),
                     TypeAttr::get(targetType));
  // Creates the entry block with one argument per dictionary entry, in entry order, as
  // verifyRegions demands. No terminator is added.
  Region *region = state.addRegion();
  Block *block = new Block();
  region->push_back(block);
  for (const DictEntry &entry : targetType.getEntries())
    block->addArgument(entry.type, state.location);
}

// zel.test @name(%entry: type, "entry name" %arg: type)
//     [template "name"] [target @name] attributes {...} { body }
ParseResult TestOp::parse(OpAsmParser &parser, OperationState &result) {
  StringAttr symName;
  if (parser.parseSymbolName(symName, getSymNameAttrName(result.name),
                             result.attributes))
    return failure();

  // Remembered because the dictionary type is built after the whole list has been read; its errors
  // should still point at the argument list.
  SMLoc argsLoc = parser.getCurrentLocation();
  SmallVector<OpAsmParser::Argument> args;
  SmallVector<std::string> names;
  if (parseNamedArguments(parser, args, &names))
    return failure();

  Builder &builder = parser.getBuilder();
  SmallVector<DictEntry> entries;
  // The target type is not written in the text but derived from the arguments. For example, `(%rd:
  // T, "my reg" %x: U)` gives the entries `rd` of type T and `my reg` of type U, in that order.
  for (auto [arg, name] : llvm::zip(args, names))
    entries.push_back({builder.getStringAttr(name), arg.type});
  // The checked getter reports an invalid entry list as a parse error and returns null, where the
  // plain getter would assert on it in a debug build.
  auto targetType = DictType::getChecked(
      [&] { return parser.emitError(argsLoc); }, parser.getContext(),
      ArrayRef<DictEntry>(entries));
  if (!targetType)
    return failure();
  result.addAttribute(getTargetTypeAttrName(result.name),
                      TypeAttr::get(targetType));

  // Without a `template` clause the symbol name is used, mirroring the builder. The attribute is
  // set in either case, so the printer can compare the two names without a presence check.
  StringAttr templateName = symName;
  if (succeeded(parser.parseOptionalKeyword("template"))) {
    std::string name;
    if (parser.parseString(&name))
      return failure();
    templateName = builder.getStringAttr(name);
  }
  result.addAttribute(getTemplateNameAttrName(result.name), templateName);

  // The clauses have a fixed order, `template` before `target`. Without this one the attribute
  // stays unset, which verifySymbolUses accepts as a test not bound to a target.
  if (succeeded(parser.parseOptionalKeyword("target"))) {
    StringAttr target;
    if (parser.parseSymbolName(target))
      return failure();
    result.addAttribute(getTargetAttrName(result.name), target);
  }

  // The dictionary is introduced by the `attributes` keyword because both it and the body that
  // follows open with a brace.
  if (parser.parseOptionalAttrDictWithKeyword(result.attributes))
    return failure();
  return parseBody(parser, *result.addRegion(), args);
}

// Writes the form that TestOp::parse reads, clause by clause in the same order. A change to the
// syntax has to be made in both methods, or printed tests no longer parse back to the same
// operation.
void TestOp::print(OpAsmPrinter &printer) {
  printer << ' ';
  printer.printSymbolName(getSymName());
  printer << '(';
  ArrayRef<DictEntry> entries = getTargetType().getEntries();
  Block *body = getBody();
  // Loops over the block arguments and not the entries, and tests `i` against the entry count
  // below, so that an operation whose counts disagree can still be printed, for instance in a
  // diagnostic.
  for (unsigned i = 0, e = body->getNumArguments(); i < e; ++i) {
    if (i > 0)
      printer << ", ";
    BlockArgument arg = body->getArgument(i);
    // The entry name is carried by the argument name where the printer
    // kept it; otherwise it is spelled out.
    if (i < entries.size()) {
      // Prints the operand into a string to learn the name the printer really chose. If the entry
      // `rd` came out as `%rd_0` because `%rd` was taken, the output is `"rd" %rd_0: type`, and
      // parsing restores the entry name `rd` instead of `rd_0`.
      std::string printed;
      llvm::raw_string_ostream os(printed);
      printer.printOperand(arg, os);
      if (printed != ("%" + entries[i].name.getValue()).str()) {
        printer.printString(entries[i].name.getValue());
        printer << ' ';
      }
    }
    printer.printRegionArgument(arg);
  }
  printer << ')';
  if (getTemplateName() != getSymName()) {
    printer << " template ";
    printer.printString(getTemplateName());
  }
  if (auto target = getTargetAttr()) {
    printer << " target ";
    printer.printSymbolName(target.getValue());
  }
  // The elided attributes are already expressed by the symbol name, the argument list and the two
  // clauses. Any other attribute on the operation is printed here and survives a round trip.
  printer.printOptionalAttrDictWithKeyword(
      (*this)->getAttrs(),
      {getSymNameAttrName(), getTemplateNameAttrName(),
       getTargetTypeAttrName(), getTargetAttrName()});
  printer << ' ';
  // The entry block arguments are suppressed because the signature has already declared them, and
  // parseBody hands them to the region parser from there.
  printer.printRegion(getBodyRegion(), /*printEntryBlockArgs=*/false,
                      /*printBlockTerminators=*/true);
}

// Suggests the entry names as SSA names. The printer may still alter a suggestion to keep it
// unique or to make it a valid identifier, which is why print compares the result with the entry
// name.
void TestOp::getAsmBlockArgumentNames(Region &region,
                                      OpAsmSetValueNameFn setNameFn) {
  // The region's arguments are those of its first block, so asking an empty region for them would
  // be invalid.
  if (region.empty())
    return;
  ArrayRef<DictEntry> entries = getTargetType().getEntries();
  for (auto [arg, entry] : llvm::zip(region.getArguments(), entries))
    setNameFn(arg, entry.name.getValue());
}

// Checks the optional reference to a target. This needs the symbol table, so it is kept apart from
// verifyRegions, which looks just at the operation and its body.
LogicalResult TestOp::verifySymbolUses(SymbolTableCollection &symbolTable) {
  StringAttr target = getTargetAttr();
  if (!target)
    return success();
  // Starting at the parent resolves the name in the nearest symbol table at or above the parent,
  // so symbols nested in the test's own body are not considered.
  Operation *symbol = symbolTable.lookupNearestSymbolFrom(
      (*this)->getParentOp(), target);
  // Covers both failures with one message: a name that resolves to nothing, and a symbol that is
  // some other kind of operation.
  if (!isa_and_nonnull<TargetOp>(symbol))
    return emitOpError("target '")
           << target.getValue() << "' does not name a target";
  return success();
}

// Keeps the dictionary type and the entry block in step: same count, same order, same types.
// Passes that change one of them must change the other too.
LogicalResult TestOp::verifyRegions() {
  ArrayRef<DictEntry> entries = getTargetType().getEntries();
  if (failed(DictType::verify([&] { return emitOpError(); }, entries)))
    return failure();
  Block *body = getBody();
  // As in TargetOp, the count goes first because zip would stop at the shorter of the two ranges.
  if (body->getNumArguments() != entries.size())
    return emitOpError("body has ")
           << body->getNumArguments() << " arguments, but the target type has "
           << entries.size() << " entries";
  for (auto [entry, arg] : llvm::zip(entries, body->getArguments()))
    if (entry.type != arg.getType())
      return emitOpError("argument for entry '")
             << entry.name.getValue() << "' has type " << arg.getType()
             << ", but the entry has type " << entry.type;
  return success();
}

//===----------------------------------------------------------------------===//
// SequenceOp
//===----------------------------------------------------------------------===//

void SequenceOp::build(OpBuilder &builder, OperationState &state,
                       StringRef name, SequenceType sequenceType) {
  state.addAttribute(getSymNameAttrName(state.name),
                     builder.getStringAttr(name));
  // The sequence type is stored as an attribute although the block arguments repeat it, so
  // references such as GetSequenceOp can compare types without looking into the body.
  state.addAttribute(getSequenceTypeAttrName(state.name),
                     TypeAttr::get(sequenceType));
  Region *region = state.addRegion();
  Block *block = new Block();
  region->push_back(block);
  // One argument per element type, in order; verifyRegions rejects any other shape.
  for (Type type : sequenceType.getElementTypes())
    block->addArgument(type, state.location);
}

// zel.sequence @name(%arg: type, ...) attributes {...} { body }
ParseResult SequenceOp::parse(OpAsmParser &parser, OperationState &result) {
  StringAttr symName;
  if (parser.parseSymbolName(symName, getSymNameAttrName(result.name),
                             result.attributes))
    return failure();
  SmallVector<OpAsmParser::Argument> args;
  // Passing no name vector turns off entry names: the arguments of a sequence are identified by
  // position, so a string literal before one is a syntax error.
  if (parseNamedArguments(parser, args, /*names=*/nullptr))
    return failure();
  SmallVector<Type> types;
  for (const OpAsmParser::Argument &arg : args)
    types.push_back(arg.type);
  // The type follows from the signature. `(%a: index, %b: i32)` gives a sequence type with the
  // elements index and i32, and `()` gives one with no elements.
  result.addAttribute(
      getSequenceTypeAttrName(result.name),
      TypeAttr::get(SequenceType::get(parser.getContext(), types)));
  if (parser.parseOptionalAttrDictWithKeyword(result.attributes))
    return failure();
  return parseBody(parser, *result.addRegion(), args);
}

void SequenceOp::print(OpAsmPrinter &printer) {
  printer << ' ';
  printer.printSymbolName(getSymName());
  printer << '(';
  llvm::interleaveComma(getBody()->getArguments(), printer,
                        [&](BlockArgument arg) {
                          printer.printRegionArgument(arg);
                        });
  printer << ')';
  // The sequence type is elided because the printed argument list determines it and parse rebuilds
  // it from there.
  printer.printOptionalAttrDictWithKeyword(
      (*this)->getAttrs(), {getSymNameAttrName(), getSequenceTypeAttrName()});
  printer << ' ';
  printer.printRegion(getBodyRegion(), /*printEntryBlockArgs=*/false,
                      /*printBlockTerminators=*/true);
}

// The sequence type is what users of the sequence see, while the block arguments are what the body
// uses. A mismatch would let a caller substitute values of the wrong type.
LogicalResult SequenceOp::verifyRegions() {
  ArrayRef<Type> types = getSequenceType().getElementTypes();
  Block *body = getBody();
  if (body->getNumArguments() != types.size())
    return emitOpError("body has ")
           << body->getNumArguments()
           << " arguments, but the sequence type has " << types.size();
  for (auto [i, type, arg] : llvm::enumerate(types, body->getArguments()))
    if (type != arg.getType())
      return emitOpError("argument #")
             << i << " has type " << arg.getType()
             << ", but the sequence type says " << type;
  return success();
}

// Sequences are only reached through references; one that nothing refers to
// any more is dead.
bool SequenceOp::canDiscardOnUseEmpty() { return true; }

//===----------------------------------------------------------------------===//
// ConstantOp
//===----------------------------------------------------------------------===//

OpFoldResult ConstantOp::fold(FoldAdaptor) { return getValueAttr(); }

// Attributes of the builtin dialect are printed with their type, e.g.
// `3 : index`; attributes of other dialects imply their type, e.g.
// `#zel.imm<12, 5>`.
static ParseResult parseConstantValue(OpAsmParser &parser, TypedAttr &value) {
  SMLoc loc = parser.getCurrentLocation();
  Attribute attr;
  if (parser.parseAttribute(attr))
    return failure();
  // A constant takes its result type from its value, so an attribute that has no type is refused.
  // The location saved above makes the error point at the attribute and not behind it.
  value = dyn_cast<TypedAttr>(attr);
  if (!value)
    return parser.emitError(loc, "expected a typed attribute, got ") << attr;
  return success();
}

// The counterpart of parseConstantValue. Dropping the type of a builtin attribute would change its
// meaning: `3 : index` printed as `3` would be read back as an i64.
static void printConstantValue(OpAsmPrinter &printer, ConstantOp,
                               TypedAttr value) {
  if (isa<BuiltinDialect>(value.getDialect()))
    printer.printAttribute(value);
  else
    printer.printAttributeWithoutType(value);
}

//===----------------------------------------------------------------------===//
// Collections
//===----------------------------------------------------------------------===//

// zel.bag_create (%a x %n, ...) : !zel.bag<type>
ParseResult BagCreateOp::parse(OpAsmParser &parser, OperationState &result) {
  SmallVector<OpAsmParser::UnresolvedOperand> elements, multiples;
  BagType type;
  // The operands stay unresolved while the list is read, because the element type is known only
  // once the trailing bag type has been parsed.
  if (parser.parseCommaSeparatedList(
          OpAsmParser::Delimiter::Paren, [&]() -> ParseResult {
            OpAsmParser::UnresolvedOperand element, multiple;
            if (parser.parseOperand(element) || parser.parseKeyword("x") ||
                parser.parseOperand(multiple))
              return failure();
            elements.push_back(element);
            multiples.push_back(multiple);
            return success();
          }) ||
      parser.parseOptionalAttrDict(result.attributes) ||
      parser.parseColonType(type))
    return failure();
  Type indexType = parser.getBuilder().getIndexType();
  // Elements and multiplicities are written in pairs but stored in two runs. `(%a x %n, %b x %m)`
  // becomes the operand list %a, %b, %n, %m.
  if (parser.resolveOperands(elements, type.getElementType(),
                             result.operands) ||
      parser.resolveOperands(multiples, indexType, result.operands))
    return failure();
  // The segment sizes tell the generated accessors where the elements end and the multiplicities
  // begin, {2, 2} in a bag of two pairs. They must agree with the order in which the operands were
  // just resolved.
  auto &props = result.getOrAddProperties<Properties>();
  props.operandSegmentSizes = {static_cast<int32_t>(elements.size()),
                               static_cast<int32_t>(multiples.size())};
  result.addTypes(type);
  return success();
}

void BagCreateOp::print(OpAsmPrinter &printer) {
  printer << " (";
  llvm::interleaveComma(llvm::zip(getElements(), getMultiples()), printer,
                        [&](auto pair) {
                          printer << std::get<0>(pair) << " x "
                                  << std::get<1>(pair);
                        });
  printer << ')';
  // The segment sizes are left out because parse recomputes them from the number of pairs.
  printer.printOptionalAttrDict((*this)->getAttrs(),
                                {getOperandSegmentSizesAttrName()});
  printer << " : " << getType();
}

LogicalResult BagCreateOp::verify() {
  // The two operand segments have independent lengths, so an operation built through the API can
  // violate this even though the custom syntax cannot.
  if (getElements().size() != getMultiples().size())
    return emitOpError("needs one multiplicity per element, but has ")
           << getElements().size() << " elements and "
           << getMultiples().size() << " multiplicities";
  return verifyElementTypes(*this, getElements(),
                            getType().getElementType(), "element");
}

/// Parses `%a, %b : !zel.<collection><type>` for the create operations of
/// sets and arrays.
template <typename CollectionType>
static ParseResult parseCollectionCreate(OpAsmParser &parser,
                                         OperationState &result) {
  SmallVector<OpAsmParser::UnresolvedOperand> elements;
  CollectionType type;
  // The order of this chain matters: `type` is null until parseColonType succeeds, and
  // short-circuiting keeps its element type from being read before that.
  if (parser.parseOperandList(elements) ||
      parser.parseOptionalAttrDict(result.attributes) ||
      parser.parseColonType(type) ||
      parser.resolveOperands(elements, type.getElementType(),
                             result.operands))
    return failure();
  result.addTypes(type);
  return success();
}

static void printCollectionCreate(OpAsmPrinter &printer, Operation *op) {
  // With no operands the space is omitted too, so an empty collection prints as the operation name
  // followed by ` : ` and its type. The operand list parser accepts zero operands, so this reads
  // back.
  if (op->getNumOperands() > 0)
    printer << ' ' << op->getOperands();
  printer.printOptionalAttrDict(op->getAttrs());
  printer << " : " << op->getResult(0).getType();
}

ParseResult SetCreateOp::parse(OpAsmParser &parser, OperationState &result) {
  return parseCollectionCreate<SetType>(parser, result);
}

void SetCreateOp::print(OpAsmPrinter &printer) {
  printCollectionCreate(printer, *this);
}

// The parser resolves each element with the element type, so this check matters for sets that are
// built or rewritten through the API. ArrayCreateOp is checked in the same way.
LogicalResult SetCreateOp::verify() {
  return verifyElementTypes(*this, getElements(),
                            getType().getElementType(), "element");
}

ParseResult ArrayCreateOp::parse(OpAsmParser &parser,
                                 OperationState &result) {
  return parseCollectionCreate<ArrayType>(parser, result);
}

void ArrayCreateOp::print(OpAsmPrinter &printer) {
  printCollectionCreate(printer, *this);
}

LogicalResult ArrayCreateOp::verify() {
  return verifyElementTypes(*this, getElements(),
                            getType().getElementType(), "element");
}

// The result is a set of tuples with one tuple field per operand, in operand order. Sets of index
// and of i32 give a set of `tuple<index, i32>`.
LogicalResult SetCartesianProductOp::inferReturnTypes(
    MLIRContext *context, std::optional<Location> location,
    ValueRange operands, DictionaryAttr, OpaqueProperties, RegionRange,
    SmallVectorImpl<Type> &inferredReturnTypes) {
  SmallVector<Type> elementTypes;
  for (auto [i, operand] : llvm::enumerate(operands)) {
    auto setType = dyn_cast<SetType>(operand.getType());
    // emitOptionalError prints a message if a location was given and returns failure either way,
    // so inference can also be tried silently.
    if (!setType)
      return emitOptionalError(location, "operand #", i,
                               " must be a set, but has type ",
                               operand.getType());
    elementTypes.push_back(setType.getElementType());
  }
  inferredReturnTypes.push_back(
      SetType::get(TupleType::get(context, elementTypes)));
  return success();
}

// The tuple type lists the operand types in order; with no operands it is the empty tuple.
LogicalResult TupleCreateOp::inferReturnTypes(
    MLIRContext *context, std::optional<Location>, ValueRange operands,
    DictionaryAttr, OpaqueProperties, RegionRange,
    SmallVectorImpl<Type> &inferredReturnTypes) {
  inferredReturnTypes.push_back(
      TupleType::get(context, operands.getTypes()));
  return success();
}

LogicalResult TupleExtractOp::inferReturnTypes(
    MLIRContext *context, std::optional<Location> location,
    ValueRange operands, DictionaryAttr attributes,
    OpaqueProperties properties, RegionRange regions,
    SmallVectorImpl<Type> &inferredReturnTypes) {
  // Inference runs before the operation exists, so the adaptor is used to read the index from the
  // raw attributes and properties.
  Adaptor adaptor(operands, attributes, properties, regions);
  // Guards both `operands[0]` and getIndex below, since inference may be handed operands and
  // attributes that have not been verified.
  if (operands.size() != 1 || !adaptor.getIndexAttr())
    return emitOptionalError(location, "needs a tuple and an index");
  auto tupleType = dyn_cast<TupleType>(operands[0].getType());
  if (!tupleType)
    return emitOptionalError(location, "operand must be a tuple, but has type ",
                             operands[0].getType());
  APInt index = adaptor.getIndex();
  // The comparison is unsigned, so an index with its top bit set counts as huge and not as
  // negative. For a tuple of three elements the indices 0 to 2 pass and 3 is rejected.
  if (index.uge(tupleType.size()))
    return emitOptionalError(location, "index ", index.getZExtValue(),
                             " is out of range for a tuple of ",
                             tupleType.size(), " elements");
  inferredReturnTypes.push_back(tupleType.getType(index.getZExtValue()));
  return success();
}

LogicalResult TupleExtractOp::verify() {
  // The index itself is checked when the result type is inferred.
  return success();
}

//===----------------------------------------------------------------------===//
// RandomScopeOp
//===----------------------------------------------------------------------===//

LogicalResult RandomScopeOp::verifyRegions() {
  // The cast asserts instead of reporting an error, so the body must have a block that ends in a
  // YieldOp by the time this runs.
  auto yield = cast<YieldOp>(getBodyRegion().front().getTerminator());
  // Comparing the type ranges covers the number of values, their order and their types at once. A
  // scope without results needs a yield without operands.
  if (yield.getOperands().getTypes() != getResultTypes())
    return emitOpError("body must yield one value per result, of the "
                       "result's type");
  return success();
}

//===----------------------------------------------------------------------===//
// Sequences
//===----------------------------------------------------------------------===//

LogicalResult
GetSequenceOp::verifySymbolUses(SymbolTableCollection &symbolTable) {
  // A name that does not resolve to a sequence is reported by the passes that
  // follow the reference; here only a sequence of the wrong type is an error.
  auto sequence =
      symbolTable.lookupNearestSymbolFrom<SequenceOp>(*this, getSequenceAttr());
  // Nothing is checked when the lookup returned null. When it succeeded, the whole sequence type
  // must match, including the number and order of its arguments.
  if (sequence && sequence.getSequenceType() != getType())
    return emitOpError("result type ")
           << getType() << " does not match the type "
           << sequence.getSequenceType() << " of sequence "
           << getSequenceAttr();
  return success();
}

// zel.substitute_sequence %seq(%a, %b) : !zel.sequence<...>
ParseResult SubstituteSequenceOp::parse(OpAsmParser &parser,
                                        OperationState &result) {
  OpAsmParser::UnresolvedOperand sequence;
  SmallVector<OpAsmParser::UnresolvedOperand> replacements;
  SequenceType type;
  SMLoc loc = parser.getCurrentLocation();
  if (parser.parseOperand(sequence) ||
      parser.parseOperandList(replacements, OpAsmParser::Delimiter::Paren) ||
      parser.parseOptionalAttrDict(result.attributes) ||
      parser.parseColonType(type))
    return failure();
  // The written type is that of the sequence operand, before substitution. With `sequence<index,
  // i32, i64>` and two replacements, the replacements must be index and i32, and the result is
  // `sequence<i64>`.
  ArrayRef<Type> argTypes = type.getElementTypes();
  // Has to come before take_front and drop_front, which require a count no larger than the array.
  if (replacements.size() > argTypes.size())
    return parser.emitError(loc, "has ")
           << replacements.size() << " replacements, but the sequence has "
           << argTypes.size() << " unbound arguments";
  // The sequence is resolved first because inferReturnTypes expects it as operand #0, with the
  // replacements behind it.
  if (parser.resolveOperand(sequence, type, result.operands) ||
      parser.resolveOperands(replacements,
                             argTypes.take_front(replacements.size()), loc,
                             result.operands))
    return failure();
  // The leading arguments are bound and the rest remain, so substitution may be partial and can be
  // continued by another substitution. Binding all of them leaves a sequence type without
  // elements; binding none keeps the type.
  result.addTypes(SequenceType::get(parser.getContext(),
                                    argTypes.drop_front(replacements.size())));
  return success();
}

// Prints the operand's type and not the result's. The result type can be computed from it, whereas
// the types of the bound arguments could not be recovered from the result.
void SubstituteSequenceOp::print(OpAsmPrinter &printer) {
  printer << ' ' << getSequence() << '(' << getReplacements() << ')';
  printer.printOptionalAttrDict((*this)->getAttrs());
  printer << " : " << getSequence().getType();
}

// Computes the same result type as parse, for operations created without the custom syntax. The
// two must stay in agreement.
LogicalResult SubstituteSequenceOp::inferReturnTypes(
    MLIRContext *context, std::optional<Location> location,
    ValueRange operands, DictionaryAttr, OpaqueProperties, RegionRange,
    SmallVectorImpl<Type> &inferredReturnTypes) {
  if (operands.empty())
    return emitOptionalError(location, "needs a sequence operand");
  auto type = dyn_cast<SequenceType>(operands[0].getType());
  if (!type)
    return emitOptionalError(location,
                             "operand #0 must be a sequence, but has type ",
                             operands[0].getType());
  // One operand is the sequence itself. The test for an empty operand list above keeps this
  // subtraction from wrapping around.
  size_t numReplacements = operands.size() - 1;
  ArrayRef<Type> argTypes = type.getElementTypes();
  if (numReplacements > argTypes.size())
    return emitOptionalError(location, "has ", numReplacements,
                             " replacements, but the sequence has ",
                             argTypes.size(), " unbound arguments");
  inferredReturnTypes.push_back(
      SequenceType::get(context, argTypes.drop_front(numReplacements)));
  return success();
}

LogicalResult SubstituteSequenceOp::verify() {
  ArrayRef<Type> argTypes = getSequence().getType().getElementTypes();
  // Inference checks the number of replacements but not their types, so the types are compared
  // here. The bound on `i` keeps the loop inside the array if there are too many replacements.
  for (auto [i, replacement] : llvm::enumerate(getReplacements()))
    if (i < argTypes.size() && replacement.getType() != argTypes[i])
      return emitOpError("replacement #")
             << i << " has type " << replacement.getType()
             << ", but the sequence argument has type " << argTypes[i];
  return success();
}


//===----------------------------------------------------------------------===//
// Contexts
//===----------------------------------------------------------------------===//

// A context attribute implies its type, so it is written without one.
static ParseResult parseContextAttr(OpAsmParser &parser,
                                    ContextResourceAttrInterface &context) {
  SMLoc loc = parser.getCurrentLocation();
  Attribute attr;
  if (parser.parseAttribute(attr))
    return failure();
  // Any attribute that implements the context interface is accepted, whichever dialect defines it.
  context = dyn_cast<ContextResourceAttrInterface>(attr);
  if (!context)
    return parser.emitError(loc, "expected a context attribute, got ") << attr;
  return success();
}

static void printContextAttr(OpAsmPrinter &printer, ContextSwitchOp,
                             ContextResourceAttrInterface context) {
  printer.printAttributeWithoutType(context);
}

LogicalResult ContextSwitchOp::verify() {
  MLIRContext *ctx = getContext();
  // The switching sequence takes three arguments: the context being left, the context being
  // entered, and a sequence without arguments. Their order is fixed, so exchanging the first two
  // is an error when their types differ.
  Type expected = SequenceType::get(
      ctx, {getFromAttr().getType(), getToAttr().getType(),
            SequenceType::get(ctx, {})});
  if (getSequence().getType() != expected)
    return emitOpError("sequence must have type ")
           << expected << ", but has type " << getSequence().getType();
  return success();
}

//===----------------------------------------------------------------------===//
// Labels, registers and immediates
//===----------------------------------------------------------------------===//

OpFoldResult StringToLabelOp::fold(FoldAdaptor adaptor) {
  // The adaptor holds null for an operand that is not constant, hence the null-tolerant cast here
  // and in the folders below. An empty result tells the caller that nothing was folded.
  if (auto string = dyn_cast_or_null<StringAttr>(adaptor.getString()))
    return LabelAttr::get(getContext(), string.getValue());
  return {};
}

LogicalResult VirtualRegisterOp::verify() {
  // Each register must have exactly the result type, since any of them may stand in for the
  // virtual register. The first one that does not is reported.
  for (RegisterAttrInterface reg : getAllowedRegs().getAllowedRegs())
    if (reg.getType() != getType())
      return emitOpError("allowed register ")
             << reg << " is not of the result type " << getType();
  return success();
}

OpFoldResult IndexToRegisterOp::fold(FoldAdaptor adaptor) {
  auto index = dyn_cast_or_null<IntegerAttr>(adaptor.getIndex());
  // Bounds the index to 32 bits before it is passed on. An index of 4294967296 needs 33 active
  // bits and stays unfolded, as does a negative one, which has its high bits set.
  if (!index || index.getValue().getActiveBits() > 32)
    return {};
  auto regType = cast<RegisterTypeInterface>(getType());
  auto reg = dyn_cast_or_null<TypedAttr>(
      regType.getRegisterFromClassIndex(index.getValue().getZExtValue()));
  // A fold must yield a value of the result type. If the register type has no typed attribute of
  // that type for the index, the operation stays as it is.
  if (!reg || reg.getType() != getType())
    return {};
  return reg;
}

// The reverse of IndexToRegisterOp: a constant register becomes its class index, as a constant of
// type index.
OpFoldResult RegisterToIndexOp::fold(FoldAdaptor adaptor) {
  if (auto reg = dyn_cast_or_null<RegisterAttrInterface>(adaptor.getReg()))
    return IntegerAttr::get(IndexType::get(getContext()), reg.getClassIndex());
  return {};
}

OpFoldResult IntToImmediateOp::fold(FoldAdaptor adaptor) {
  auto input = dyn_cast_or_null<IntegerAttr>(adaptor.getInput());
  if (!input)
    return {};
  // The input is read as unsigned, and its significant bits count, not the width of its type. For
  // a result of 3 bits an i32 of 7 fits, while 8 needs 4 bits and is not folded; neither is -1,
  // with all 32 bits set.
  unsigned width = getType().getWidth();
  const APInt &value = input.getValue();
  // A value that does not fit is left for elaboration to report.
  if (value.getActiveBits() > width)
    return {};
  // With width 0 the test above lets just the value zero through, and the result is the immediate
  // without bits.
  if (width == 0)
    return ImmediateAttr::get(getContext(), APInt::getZero(0));
  // Truncation loses nothing here because the set bits were shown to fit; a narrower input is
  // extended with zeros.
  return ImmediateAttr::get(getContext(), value.zextOrTrunc(width));
}

LogicalResult ConcatImmediateOp::inferReturnTypes(
    MLIRContext *context, std::optional<Location> location,
    ValueRange operands, DictionaryAttr, OpaqueProperties, RegionRange,
    SmallVectorImpl<Type> &inferredReturnTypes) {
  // Summed in 64 bits so that adding up many wide operands does not wrap around before the limit
  // is checked.
  uint64_t width = 0;
  for (auto [i, operand] : llvm::enumerate(operands)) {
    auto type = dyn_cast<ImmediateType>(operand.getType());
    if (!type)
      return emitOptionalError(location, "operand #", i,
                               " must be an immediate, but has type ",
                               operand.getType());
    width += type.getWidth();
  }
  if (width > kMaxImmediateWidth)
    return emitOptionalError(location, "concatenation of ", width,
                             " bits is wider than the supported ",
                             kMaxImmediateWidth, " bits");
  inferredReturnTypes.push_back(ImmediateType::get(context, width));
  return success();
}

LogicalResult ConcatImmediateOp::verify() {
  // Inference alone would accept an empty operand list and produce an immediate of width 0, so the
  // case is excluded here.
  if (getOperands().empty())
    return emitOpError("needs at least one operand");
  return success();
}

OpFoldResult ConcatImmediateOp::fold(FoldAdaptor adaptor) {
  unsigned width = getType().getWidth();
  APInt result(width, 0);
  // Marks the lower end of the part already filled, moving down from the top, so the first operand
  // lands in the highest bits. For 0xA of 4 bits and 0x5C of 8 bits, the inserts happen at bit 8
  // and bit 0, giving 0xA5C.
  unsigned high = width;
  for (Attribute attr : adaptor.getOperands()) {
    auto imm = dyn_cast_or_null<ImmediateAttr>(attr);
    // One operand that is not constant abandons the whole fold; constant neighbours are not
    // merged.
    if (!imm)
      return {};
    const APInt &value = imm.getValue();
    high -= value.getBitWidth();
    // A zero-width operand contributes no bits, so the insertion is skipped and `high` stays where
    // it was.
    if (value.getBitWidth() > 0)
      result.insertBits(value, high);
  }
  return ImmediateAttr::get(getContext(), result);
}

LogicalResult SliceImmediateOp::verify() {
  uint64_t inputWidth = getInput().getType().getWidth();
  uint64_t resultWidth = getType().getWidth();
  // Widened to 64 bits so the sum cannot wrap. With an input of 12 bits, a slice of 4 bits may
  // start at bit 8 at the latest; from bit 9 it would need a thirteenth bit.
  if (uint64_t(getLowBit()) + resultWidth > inputWidth)
    return emitOpError("slice of ")
           << resultWidth << " bits from bit " << getLowBit()
           << " does not fit in an immediate of " << inputWidth << " bits";
  return success();
}

OpFoldResult SliceImmediateOp::fold(FoldAdaptor adaptor) {
  auto imm = dyn_cast_or_null<ImmediateAttr>(adaptor.getInput());
  if (!imm)
    return {};
  unsigned width = getType().getWidth();
  // Repeats the verifier's bound on the constant itself, because extractBits asserts when the
  // range leaves the value. A slice that does not fit is simply not folded.
  if (uint64_t(getLowBit()) + width > imm.getValue().getBitWidth())
    return {};
  if (width == 0)
    return ImmediateAttr::get(getContext(), APInt::getZero(0));
  // The low bit counts from the least significant end: 4 bits from bit 4 of 0xA5C are 0x5.
  return ImmediateAttr::get(getContext(),
                            imm.getValue().extractBits(width, getLowBit()));
}

//===----------------------------------------------------------------------===//
// Strings
//===----------------------------------------------------------------------===//

static StringAttr getStringConstant(MLIRContext *ctx, const Twine &text) {
  // The type is given explicitly, as a plain StringAttr would have the none type.
  // materializeConstant compares the attribute's type with the result type, so a folded string
  // without it could not become a constant.
  return StringAttr::get(text, StringType::get(ctx));
}

LogicalResult StringConcatOp::verify() {
  if (getStrings().empty())
    return emitOpError("needs at least one string");
  return success();
}

OpFoldResult StringConcatOp::fold(FoldAdaptor adaptor) {
  SmallString<64> text;
  // Joins the pieces in operand order with nothing between them, and gives up at the first one
  // that is not constant. Adjacent constant pieces are therefore not combined on their own.
  for (Attribute attr : adaptor.getStrings()) {
    auto string = dyn_cast_or_null<StringAttr>(attr);
    if (!string)
      return {};
    text += string.getValue();
  }
  return getStringConstant(getContext(), text);
}

OpFoldResult IntFormatOp::fold(FoldAdaptor adaptor) {
  auto value = dyn_cast_or_null<IntegerAttr>(adaptor.getValue());
  if (!value)
    return {};
  // The APInt is passed on whole, without narrowing to a machine integer first, so wide values are
  // not cut off here.
  return getStringConstant(getContext(), toUnsignedDecimal(value.getValue()));
}

OpFoldResult ImmediateFormatOp::fold(FoldAdaptor adaptor) {
  auto imm = dyn_cast_or_null<ImmediateAttr>(adaptor.getValue());
  if (!imm)
    return {};
  // The same helper prints the bounds of a memory block, so a change to its output affects both
  // the folded text and the printed IR.
  return getStringConstant(getContext(), toHex(imm.getValue()));
}

OpFoldResult RegisterFormatOp::fold(FoldAdaptor adaptor) {
  auto reg = dyn_cast_or_null<RegisterAttrInterface>(adaptor.getReg());
  if (!reg)
    return {};
  return getStringConstant(getContext(), reg.getRegisterAssembly());
}

//===----------------------------------------------------------------------===//
// Memories
//===----------------------------------------------------------------------===//

// zel.memory_block_declare [base, end] : !zel.memory_block<width>
ParseResult MemoryBlockDeclareOp::parse(OpAsmParser &parser,
                                        OperationState &result) {
  // Both locations are kept so that a bound that turns out too large is reported at its own
  // position, although the check happens after the type.
  SMLoc baseLoc, endLoc;
  APInt base, end;
  MemoryBlockType type;
  // The bounds are read after the type is known, since the type gives their
  // width; remember where they are.
  if (parser.parseLSquare())
    return failure();
  baseLoc = parser.getCurrentLocation();
  APInt rawBase, rawEnd;
  if (parser.parseInteger(rawBase) || parser.parseComma())
    return failure();
  endLoc = parser.getCurrentLocation();
  if (parser.parseInteger(rawEnd) || parser.parseRSquare() ||
      parser.parseOptionalAttrDict(result.attributes) ||
      parser.parseColonType(type))
    return failure();
  unsigned width = type.getAddressWidth();
  // Brings a literal to the address width or reports it. Negative literals are refused, and so is
  // anything with too many significant bits: for 8-bit addresses 0xFF passes, while 0x100 needs 9
  // bits and fails.
  auto fit = [&](const APInt &raw, SMLoc loc, APInt &out) -> ParseResult {
    bool fits = raw.isNegative() ? false : raw.getActiveBits() <= width;
    if (!fits)
      return parser.emitError(loc, "address does not fit in ")
             << width << " bits";
    // Zero is the one value that fits a width of 0. Otherwise this changes the storage width but
    // not the value, since the bits were just shown to fit.
    out = width == 0 ? APInt::getZero(0) : raw.zextOrTrunc(width);
    return success();
  };
  if (fit(rawBase, baseLoc, base) || fit(rawEnd, endLoc, end))
    return failure();
  Type intType = parser.getBuilder().getIntegerType(width);
  // The bounds are stored as signless integers of exactly the address width, which is the width
  // that verify requires.
  auto &props = result.getOrAddProperties<Properties>();
  props.baseAddress = IntegerAttr::get(intType, base);
  props.endAddress = IntegerAttr::get(intType, end);
  result.addTypes(type);
  return success();
}

void MemoryBlockDeclareOp::print(OpAsmPrinter &printer) {
  // The bounds are written without a type because the memory block type at the end supplies the
  // width when they are read back.
  printer << " [" << toHex(getBaseAddress()) << ", " << toHex(getEndAddress())
          << ']';
  printer.printOptionalAttrDict(
      (*this)->getAttrs(), {getBaseAddressAttrName(), getEndAddressAttrName()});
  printer << " : " << getType();
}

LogicalResult MemoryBlockDeclareOp::verify() {
  unsigned width = getType().getAddressWidth();
  APInt base = getBaseAddress();
  APInt end = getEndAddress();
  // Must come before the comparison below, since APInt comparisons require operands of equal
  // width.
  if (base.getBitWidth() != width || end.getBitWidth() != width)
    return emitOpError("base and end address must have the address width ")
           << width << " of the memory block";
  // Addresses are compared as unsigned, so in 8 bits 0x80 lies above 0x7F. Equal bounds are
  // accepted.
  if (base.ugt(end))
    return emitOpError("base address ")
           << toHex(base) << " is above the end address " << toHex(end);
  return success();
}

LogicalResult MemoryBaseAddressOp::inferReturnTypes(
    MLIRContext *context, std::optional<Location> location,
    ValueRange operands, DictionaryAttr, OpaqueProperties, RegionRange,
    SmallVectorImpl<Type> &inferredReturnTypes) {
  if (operands.size() != 1)
    return emitOptionalError(location, "needs one memory operand");
  Type type = operands[0].getType();
  // The result is an immediate as wide as the memory's addresses, wide enough for any address in
  // it.
  if (auto memory = dyn_cast<MemoryType>(type)) {
    inferredReturnTypes.push_back(
        ImmediateType::get(context, memory.getAddressWidth()));
    return success();
  }
  // An immediate operand is accepted and keeps its type, so the operation stays valid, with an
  // unchanged result type, when its memory operand is replaced by an address. The folder then
  // removes it.
  if (auto imm = dyn_cast<ImmediateType>(type)) {
    inferredReturnTypes.push_back(imm);
    return success();
  }
  return emitOptionalError(
      location, "operand must be a memory or an immediate, but has type ",
      type);
}

OpFoldResult MemoryBaseAddressOp::fold(FoldAdaptor adaptor) {
  // Once memories are placed, the memory is its address.
  if (auto imm = dyn_cast_or_null<ImmediateAttr>(adaptor.getMemory()))
    return imm;
  return {};
}

//===----------------------------------------------------------------------===//
// ValidateOp
//===----------------------------------------------------------------------===//

// zel.validate %ref, %default [, "id"] [(%d, ... else %e, ...)]
//     attributes : ref-type -> value-type [, extra-types]
ParseResult ValidateOp::parse(OpAsmParser &parser, OperationState &result) {
  OpAsmParser::UnresolvedOperand ref, defaultValue;
  SmallVector<OpAsmParser::UnresolvedOperand> defaultUsed, elseValues;
  if (parser.parseOperand(ref) || parser.parseComma() ||
      parser.parseOperand(defaultValue))
    return failure();
  auto &props = result.getOrAddProperties<Properties>();
  // After the default value a comma can introduce nothing but the id string, so anything else
  // behind it is an error. Without the comma the id stays unset.
  if (succeeded(parser.parseOptionalComma())) {
    std::string id;
    if (parser.parseString(&id))
      return failure();
    props.id = parser.getBuilder().getStringAttr(id);
  }
  SMLoc extrasLoc = parser.getCurrentLocation();
  // The parenthesized group holds two lists parted by `else`, as in `(%d1, %d2 else %e1, %e2)`. It
  // may be missing altogether when there are no extra results.
  if (succeeded(parser.parseOptionalLParen())) {
    if (parser.parseOperandList(defaultUsed) || parser.parseKeyword("else") ||
        parser.parseOperandList(elseValues) || parser.parseRParen())
      return failure();
  }
  Type refType, valueType;
  SmallVector<Type> extraTypes;
  if (parser.parseOptionalAttrDict(result.attributes) ||
      parser.parseColonType(refType) || parser.parseArrow() ||
      parser.parseType(valueType))
    return failure();
  // The first type after the arrow belongs to the main result. Each further type adds one extra
  // result and also types one default value and one else value.
  while (succeeded(parser.parseOptionalComma())) {
    Type type;
    if (parser.parseType(type))
      return failure();
    extraTypes.push_back(type);
  }
  // Both lists must match the number of extra types before the operands are resolved against them.
  // Without a group and without extra types all counts are zero, which passes.
  if (defaultUsed.size() != extraTypes.size() ||
      elseValues.size() != extraTypes.size())
    return parser.emitError(extrasLoc, "expected ")
           << extraTypes.size()
           << " default and else values, one per extra result type";
  // The operands are appended in the order ref, default, default-used values, else values, which
  // is the order the segment sizes below describe.
  if (parser.resolveOperand(ref, refType, result.operands) ||
      parser.resolveOperand(defaultValue, valueType, result.operands) ||
      parser.resolveOperands(defaultUsed, extraTypes, extrasLoc,
                             result.operands) ||
      parser.resolveOperands(elseValues, extraTypes, extrasLoc,
                             result.operands))
    return failure();
  int32_t numExtras = extraTypes.size();
  // With two extra results this is {1, 1, 2, 2}, six operands in all. The ref and the default
  // value are single operands and have no variable part.
  props.operandSegmentSizes = {1, 1, numExtras, numExtras};
  result.addTypes(valueType);
  result.addTypes(extraTypes);
  return success();
}

void ValidateOp::print(OpAsmPrinter &printer) {
  printer << ' ' << getRef() << ", " << getDefaultValue();
  if (auto id = getIdAttr()) {
    printer << ", ";
    printer.printString(id.getValue());
  }
  // Tests both lists, so that values present in just one of them still show up when an
  // inconsistent operation is printed.
  if (!getDefaultUsedValues().empty() || !getElseValues().empty())
    printer << " (" << getDefaultUsedValues() << " else " << getElseValues()
            << ')';
  printer.printOptionalAttrDict((*this)->getAttrs(),
                                {getIdAttrName(),
                                 getOperandSegmentSizesAttrName()});
  // Types the ref, then the main result, then the extras. The default value's type is not printed,
  // because verify requires it to equal the main result's.
  printer << " : " << getRef().getType() << " -> " << getValue().getType();
  for (Type type : getValues().getTypes())
    printer << ", " << type;
}

LogicalResult ValidateOp::verify() {
  if (getDefaultValue().getType() != getValue().getType())
    return emitOpError("default value has type ")
           << getDefaultValue().getType() << ", but the result has type "
           << getValue().getType();
  // Comparing whole type ranges checks count, order and types together, so each extra result has a
  // matching value in both lists. The ref's type is not related to the result's here.
  TypeRange extraTypes = getValues().getTypes();
  if (getDefaultUsedValues().getTypes() != extraTypes ||
      getElseValues().getTypes() != extraTypes)
    return emitOpError("needs one default value and one else value per extra "
                       "result, of the result's type");
  return success();
}

//===----------------------------------------------------------------------===//
// ConstraintOp
//===----------------------------------------------------------------------===//

LogicalResult ConstraintOp::canonicalize(ConstraintOp op,
                                         PatternRewriter &rewriter) {
  // A condition known to hold constrains nothing any more. One known to fail
  // stays, so that the problem is not hidden.
  if (!matchPattern(op.getCondition(), m_One()))
    return failure();
  // Erased through the rewriter so that the pattern driver learns of the change; deleting the
  // operation directly would leave it with a stale pointer.
  rewriter.eraseOp(op);
  return success();
}

#define GET_OP_CLASSES
#include "zel/Dialect/Zel/ZelOps.cpp.inc"
