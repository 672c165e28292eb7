//===- ZelTypes.cpp - the types of zel ------------------------------------===//
//
// Parsers, printers and verifiers of the zel types.
//
//===----------------------------------------------------------------------===//

#include "zel/Dialect/Zel/ZelTypes.h"

#include "zel/Dialect/Zel/ZelDialect.h"

#include "mlir/IR/DialectImplementation.h"
#include "llvm/ADT/StringExtras.h"
#include "llvm/ADT/TypeSwitch.h"

using namespace mlir;
using namespace vaskor::zel;

/// Whether `name` can be printed as a bare keyword.
static bool isPlainIdentifier(StringRef name) {
  // The first character is checked apart from the rest because digits, '$' and '.' may only follow
  // it: "a.b$1" prints bare, while "1a" and the empty name are quoted.
  if (name.empty() || !(llvm::isAlpha(name[0]) || name[0] == '_'))
    return false;
  return llvm::all_of(name, [](char c) {
    return llvm::isAlnum(c) || c == '_' || c == '$' || c == '.';
  });
}

// Compares each entry with its predecessor only. That is enough to find every duplicate, since
// equal names that are not adjacent force an order error somewhere between them: b, a, b fails at
// a. An empty list is valid.
LogicalResult DictType::verify(function_ref<InFlightDiagnostic()> emitError,
                               ArrayRef<DictEntry> entries) {
  for (size_t i = 0; i < entries.size(); ++i) {
    // Must come before the name comparison, which reads the name of this entry and of the previous
    // one, checked one iteration earlier.
    if (!entries[i].name || !entries[i].type)
      return emitError() << "dictionary entries need a name and a type";
    if (i == 0)
      continue;
    StringRef prev = entries[i - 1].name.getValue();
    StringRef cur = entries[i].name.getValue();
    if (prev == cur)
      return emitError() << "duplicate dictionary entry '" << cur << "'";
    // The order is by bytes, not natural order: "B" sorts before "a", and "a10" before "a2".
    if (prev.compare(cur) > 0)
      return emitError() << "dictionary entries must be sorted by name: '"
                         << cur << "' comes after '" << prev << "'";
  }
  return success();
}

// `!zel.dict<>` or `!zel.dict<name: type, "any name": type>`.
Type DictType::parse(AsmParser &parser) {
  SMLoc loc = parser.getCurrentLocation();
  SmallVector<DictEntry> entries;
  if (parser.parseLess())
    return {};
  // For `<>` this consumes the closing bracket and leaves the list empty; otherwise at least one
  // entry has to follow.
  if (failed(parser.parseOptionalGreater())) {
    auto parseEntry = [&]() -> ParseResult {
      std::string name;
      if (parser.parseKeywordOrString(&name) || parser.parseColon())
        return failure();
      Type type;
      if (parser.parseType(type))
        return failure();
      entries.push_back({parser.getBuilder().getStringAttr(name), type});
      return success();
    };
    if (parser.parseCommaSeparatedList(parseEntry) || parser.parseGreater())
      return {};
  }
  // Runs verify and yields a null type if it fails, with the error placed where the parameters
  // begin. Entries are passed in source order, so `<b: ..., a: ...>` is rejected rather than
  // sorted.
  return getChecked([&] { return parser.emitError(loc); },
                    parser.getContext(), ArrayRef<DictEntry>(entries));
}

void DictType::print(AsmPrinter &printer) const {
  printer << '<';
  llvm::interleaveComma(getEntries(), printer, [&](const DictEntry &entry) {
    StringRef name = entry.name.getValue();
    // Names that are not plain are quoted and escaped, so that parseKeywordOrString can read them
    // back.
    if (isPlainIdentifier(name))
      printer << name;
    else
      printer.printString(name);
    printer << ": " << entry.type;
  });
  printer << '>';
}

static LogicalResult verifyWidth(function_ref<InFlightDiagnostic()> emitError,
                                 unsigned width, StringRef what) {
  // The limit itself is accepted, and so is a width of zero.
  if (width > kMaxImmediateWidth)
    return emitError() << what << " of " << width
                       << " bits is wider than the supported "
                       << kMaxImmediateWidth << " bits";
  return success();
}

LogicalResult
ImmediateType::verify(function_ref<InFlightDiagnostic()> emitError,
                      unsigned width) {
  return verifyWidth(emitError, width, "immediate");
}

LogicalResult MemoryType::verify(function_ref<InFlightDiagnostic()> emitError,
                                 unsigned addressWidth) {
  return verifyWidth(emitError, addressWidth, "address");
}

LogicalResult
MemoryBlockType::verify(function_ref<InFlightDiagnostic()> emitError,
                        unsigned addressWidth) {
  return verifyWidth(emitError, addressWidth, "address");
}

#define GET_TYPEDEF_CLASSES
#include "zel/Dialect/Zel/ZelTypes.cpp.inc"

void ZelDialect::registerTypes() {
  // The generated file is included a second time, now expanding to the comma-separated type list
  // that serves as template arguments.
  addTypes<
#define GET_TYPEDEF_LIST
#include "zel/Dialect/Zel/ZelTypes.cpp.inc"
      >();
}
