//===- ZelAttributes.cpp - the attributes and enums of zel ----------------===//
//
// Parsers, printers and verifiers of the zel attributes (immediates, labels,
// sets, tuples, contexts, virtual register lists) and the generated enums.
//
//===----------------------------------------------------------------------===//

#include "zel/Dialect/Zel/ZelAttributes.h"

#include "zel/Dialect/Zel/ZelDialect.h"
#include "zel/Dialect/Zel/ZelTypes.h"

#include "mlir/IR/DialectImplementation.h"
#include "llvm/ADT/STLExtras.h"
#include "llvm/ADT/TypeSwitch.h"
#include "llvm/Support/raw_ostream.h"

#include "ZelParsing.h"

using namespace mlir;
using namespace vaskor::zel;
using namespace vaskor::zel::detail;

#include "zel/Dialect/Zel/ZelEnums.cpp.inc"

/// An attribute that implies its type may still be written with one; it must
/// then be that type.
static Attribute checkWrittenType(AsmParser &parser, SMLoc loc, TypedAttr attr,
                                  Type written) {
  // A null attribute or an absent type passes straight through, so parsers can hand over their
  // result without testing it first.
  if (attr && written && written != attr.getType()) {
    parser.emitError(loc, "attribute of type ")
        << attr.getType() << " is written with type " << written;
    return {};
  }
  return attr;
}

//===----------------------------------------------------------------------===//
// ImmediateAttr
//===----------------------------------------------------------------------===//

Type ImmediateAttr::getType() {
  // The type is derived from the bit width of the stored value, so the two cannot disagree.
  return static_cast<ZelDialect &>(getDialect())
      .getImmediateType(getValue().getBitWidth());
}

// `#zel.imm<width, value>`
Attribute ImmediateAttr::parse(AsmParser &parser, Type type) {
  unsigned width = 0;
  APInt value;
  SMLoc loc = parser.getCurrentLocation();
  if (parser.parseLess() || parser.parseInteger(width) || parser.parseComma())
    return {};
  // The width is checked before the value is read, because the value is parsed to fit exactly that
  // many bits. The error points at the start of the attribute's parameters.
  if (failed(
          ImmediateType::verify([&] { return parser.emitError(loc); }, width)))
    return {};
  if (parseIntegerOfWidth(parser, width, value) || parser.parseGreater())
    return {};
  return checkWrittenType(parser, loc,
                          ImmediateAttr::get(parser.getContext(), value), type);
}

void ImmediateAttr::print(AsmPrinter &printer) const {
  // Values wider than 64 bits are printed in hexadecimal: reading back a long
  // decimal literal takes time quadratic in its length.
  const APInt &value = getValue();
  // The value is written as unsigned: eight set bits give `<8, 255>`. At 64 bits the decimal form
  // is still used; 65 bits is the first width in hexadecimal.
  printer << '<' << value.getBitWidth() << ", "
          << (value.getBitWidth() > 64 ? toHex(value) : toUnsignedDecimal(value))
          << '>';
}

//===----------------------------------------------------------------------===//
// LabelAttr
//===----------------------------------------------------------------------===//

Type LabelAttr::getType() { return LabelType::get(getContext()); }

//===----------------------------------------------------------------------===//
// SetAttr
//===----------------------------------------------------------------------===//

SetAttr SetAttr::get(SetType type, const llvm::DenseSet<TypedAttr> *elements) {
  // A null pointer stands for the empty set. The iteration order of a DenseSet is unspecified,
  // which does no harm since the overload called below sorts the elements.
  SmallVector<TypedAttr> list;
  if (elements)
    list.append(elements->begin(), elements->end());
  return get(type, list);
}

// Builds the canonical form, sorted and without duplicates. MLIR uniques attributes by their
// contents, so two lists with the same elements in a different order or with repeats yield the
// same attribute.
SetAttr SetAttr::get(SetType type, ArrayRef<TypedAttr> elements) {
  // Order the elements by their printed form: it does not depend on where
  // the attributes live in memory, so the same set always prints the same.
  SmallVector<std::pair<std::string, TypedAttr>> keyed;
  keyed.reserve(elements.size());
  for (TypedAttr element : elements) {
    std::string key;
    llvm::raw_string_ostream os(key);
    element.print(os);
    keyed.emplace_back(std::move(key), element);
  }
  // The comparison is on text, not on numbers: an 8-bit immediate 10 sorts before 9. The order
  // only has to be reproducible.
  llvm::stable_sort(keyed, [](const auto &lhs, const auto &rhs) {
    return lhs.first < rhs.first;
  });
  SmallVector<TypedAttr> sorted;
  sorted.reserve(keyed.size());
  // Index in `sorted` where the elements with the current key begin. For keys a, a, b with equal
  // first two elements, the second is dropped, and at b this becomes 1, so b is compared with
  // nothing.
  size_t runStart = 0;
  for (size_t i = 0; i < keyed.size(); ++i) {
    if (i > 0 && keyed[i].first != keyed[i - 1].first)
      runStart = sorted.size();
    // Equal attributes print equally, so duplicates sit in the same run.
    TypedAttr element = keyed[i].second;
    // Different attributes could share a printed form, so equal keys alone do not make a
    // duplicate; the attributes themselves are compared, but only within the run.
    if (llvm::is_contained(ArrayRef(sorted).drop_front(runStart), element))
      continue;
    sorted.push_back(element);
  }
  // Calls the generated base directly, since calling `get` again would end up back in this
  // function.
  return Base::get(type.getContext(), type, sorted);
}

LogicalResult SetAttr::verify(function_ref<InFlightDiagnostic()> emitError,
                              SetType type, ArrayRef<TypedAttr> elements) {
  if (!type)
    return emitError() << "set attribute needs a set type";
  // Types are compared for identity with no conversion, so a set of one immediate width cannot
  // hold an immediate of another. The null test comes first because getType needs a real
  // attribute.
  for (TypedAttr element : elements)
    if (!element || element.getType() != type.getElementType())
      return emitError() << "set element " << element
                         << " does not have the element type "
                         << type.getElementType();
  return success();
}

/// Parses one element of a set or tuple attribute, which must be typed.
static ParseResult parseTypedElement(AsmParser &parser,
                                     SmallVectorImpl<TypedAttr> &elements,
                                     StringRef what) {
  SMLoc loc = parser.getCurrentLocation();
  Attribute attr;
  if (parser.parseAttribute(attr))
    return failure();
  // Sets and tuples work out or check their own type through the element types, which an attribute
  // without a type could not supply.
  auto typed = dyn_cast<TypedAttr>(attr);
  if (!typed)
    return parser.emitError(loc) << what << " elements must be typed";
  elements.push_back(typed);
  return success();
}

// `#zel.set<element-type, [elements]>`
Attribute SetAttr::parse(AsmParser &parser, Type writtenType) {
  SMLoc loc = parser.getCurrentLocation();
  Type elementType;
  SmallVector<TypedAttr> elements;
  if (parser.parseLess() || parser.parseType(elementType) ||
      parser.parseComma())
    return {};
  // The list between square brackets may be empty, which is why the element type is written
  // separately: `[]` alone would not determine it.
  auto parseElement = [&] {
    return parseTypedElement(parser, elements, "set");
  };
  if (parser.parseCommaSeparatedList(AsmParser::Delimiter::Square,
                                     parseElement) ||
      parser.parseGreater())
    return {};
  auto type = SetType::get(elementType);
  auto emitError = [&] { return parser.emitError(loc); };
  // Verifying before the attribute is built turns a wrong element into a parse error at `loc`;
  // `get` has no way to report one and would assert.
  if (failed(verify(emitError, type, elements)))
    return {};
  return checkWrittenType(parser, loc, SetAttr::get(type, elements),
                          writtenType);
}

void SetAttr::print(AsmPrinter &printer) const {
  // Prints the canonical order kept by `get`, so the text may list the elements differently from
  // the source it was parsed from.
  printer << '<' << getType().getElementType() << ", [";
  llvm::interleaveComma(getElements(), printer,
                        [&](TypedAttr element) { printer << element; });
  printer << "]>";
}

//===----------------------------------------------------------------------===//
// TupleAttr
//===----------------------------------------------------------------------===//

Type TupleAttr::getType() {
  // The tuple type follows from the elements in their order. Unlike in a set, order and repeats
  // count, and an empty tuple gives a type with no members.
  SmallVector<Type> types;
  for (TypedAttr element : getElements())
    types.push_back(element.getType());
  return TupleType::get(getContext(), types);
}

// `#zel.tuple<>` or `#zel.tuple<elements>`
Attribute TupleAttr::parse(AsmParser &parser, Type type) {
  SMLoc loc = parser.getCurrentLocation();
  SmallVector<TypedAttr> elements;
  if (parser.parseLess())
    return {};
  // The empty form is handled first because parseCommaSeparatedList without a delimiter requires
  // at least one element.
  if (succeeded(parser.parseOptionalGreater()))
    return checkWrittenType(
        parser, loc, TupleAttr::get(parser.getContext(), elements), type);
  auto parseElement = [&] {
    return parseTypedElement(parser, elements, "tuple");
  };
  if (parser.parseCommaSeparatedList(parseElement) || parser.parseGreater())
    return {};
  return checkWrittenType(parser, loc,
                          TupleAttr::get(parser.getContext(), elements), type);
}

void TupleAttr::print(AsmPrinter &printer) const {
  printer << '<';
  llvm::interleaveComma(getElements(), printer,
                        [&](TypedAttr element) { printer << element; });
  printer << '>';
}

//===----------------------------------------------------------------------===//
// Contexts
//===----------------------------------------------------------------------===//

static LogicalResult
verifyContextType(function_ref<InFlightDiagnostic()> emitError, Type type) {
  // Accepts a null type as input and rejects it like any type that lacks the interface. Both
  // context attributes share this check.
  if (!isa_and_nonnull<ContextResourceTypeInterface>(type))
    return emitError() << "context attribute needs a context resource type, "
                          "got "
                       << type;
  return success();
}

LogicalResult
AnyContextAttr::verify(function_ref<InFlightDiagnostic()> emitError,
                       Type type) {
  return verifyContextType(emitError, type);
}

LogicalResult
DefaultContextAttr::verify(function_ref<InFlightDiagnostic()> emitError,
                           Type type) {
  return verifyContextType(emitError, type);
}

//===----------------------------------------------------------------------===//
// VirtualRegisterConfigAttr
//===----------------------------------------------------------------------===//

LogicalResult
VirtualRegisterConfigAttr::verify(function_ref<InFlightDiagnostic()> emitError,
                                  ArrayRef<RegisterAttrInterface> allowedRegs) {
  // An empty list passes. The first iteration establishes that the front element is not null, so
  // later ones can compare with its type.
  for (RegisterAttrInterface reg : allowedRegs) {
    if (!reg)
      return emitError() << "allowed registers must be register attributes";
    if (reg.getType() != allowedRegs.front().getType())
      return emitError() << "allowed registers must all have the same type, "
                            "but "
                         << reg << " is not of type "
                         << allowedRegs.front().getType();
  }
  return success();
}

// `#zel.virtual_register_config[registers]`
Attribute VirtualRegisterConfigAttr::parse(AsmParser &parser, Type) {
  SMLoc loc = parser.getCurrentLocation();
  SmallVector<RegisterAttrInterface> regs;
  // Each register remembers its own location, so a wrong entry is reported where it stands rather
  // than at the start of the list.
  auto parseReg = [&]() -> ParseResult {
    SMLoc regLoc = parser.getCurrentLocation();
    Attribute attr;
    if (parser.parseAttribute(attr))
      return failure();
    auto reg = dyn_cast<RegisterAttrInterface>(attr);
    if (!reg)
      return parser.emitError(regLoc, "expected a register attribute, got ")
             << attr;
    regs.push_back(reg);
    return success();
  };
  if (parser.parseCommaSeparatedList(AsmParser::Delimiter::Square, parseReg))
    return {};
  // getChecked runs `verify` and returns a null attribute on failure, so registers of mixed types
  // become a parse error at the start of the list.
  return getChecked([&] { return parser.emitError(loc); }, parser.getContext(),
                    ArrayRef<RegisterAttrInterface>(regs));
}

void VirtualRegisterConfigAttr::print(AsmPrinter &printer) const {
  printer << '[';
  // Registers imply their type.
  llvm::interleaveComma(getAllowedRegs(), printer,
                        [&](RegisterAttrInterface reg) {
                          printer.printAttributeWithoutType(reg);
                        });
  printer << ']';
}

#define GET_ATTRDEF_CLASSES
#include "zel/Dialect/Zel/ZelAttributes.cpp.inc"

// The generated list expands to the class names as template arguments. It needs the complete
// classes, so it comes after the definitions included above.
void ZelDialect::registerAttributes() {
  addAttributes<
#define GET_ATTRDEF_LIST
#include "zel/Dialect/Zel/ZelAttributes.cpp.inc"
      >();
}
