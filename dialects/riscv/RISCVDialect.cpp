//===- RISCVDialect.cpp - the riscv dialect, its types and attributes -----===//

#include "mlir/IR/Builders.h"
#include "mlir/IR/DialectImplementation.h"
#include "mlir/IR/OpImplementation.h"

#include "zel/Dialect/RISCV/RISCVAttributes.h"
#include "zel/Dialect/RISCV/RISCVDialect.h"
#include "zel/Dialect/RISCV/RISCVOps.h"
#include "zel/Dialect/RISCV/RISCVTypes.h"

#include "llvm/ADT/APInt.h"
#include "llvm/ADT/StringExtras.h"
#include "llvm/ADT/TypeSwitch.h"

using namespace mlir;
using namespace vaskor;
using namespace vaskor::riscv;

#include "zel/Dialect/RISCV/RISCVDialect.cpp.inc"

#define GET_TYPEDEF_CLASSES
#include "zel/Dialect/RISCV/RISCVTypes.cpp.inc"

#define GET_ATTRDEF_CLASSES
#include "zel/Dialect/RISCV/RISCVAttributes.cpp.inc"

void RISCVDialect::initialize() {
  addTypes<
#define GET_TYPEDEF_LIST
#include "zel/Dialect/RISCV/RISCVTypes.cpp.inc"
      >();
  addAttributes<
#define GET_ATTRDEF_LIST
#include "zel/Dialect/RISCV/RISCVAttributes.cpp.inc"
      >();
  addOperations<
#define GET_OP_LIST
#include "zel/Dialect/RISCV/RISCVOps.cpp.inc"
      >();
}

Operation *RISCVDialect::materializeConstant(OpBuilder &builder,
                                             Attribute value, Type type,
                                             Location loc) {
  if (!isa<RegAttr, CpuAttr>(value))
    return nullptr;
  auto typed = cast<TypedAttr>(value);
  if (typed.getType() != type)
    return nullptr;
  return zel::ConstantOp::create(builder, loc, typed);
}

//===----------------------------------------------------------------------===//
// Registers
//===----------------------------------------------------------------------===//

Attribute RegAttr::parse(AsmParser &parser, Type) {
  std::string name;
  SMLoc loc = parser.getCurrentLocation();
  if (parser.parseLess() || parser.parseKeywordOrString(&name))
    return {};
  int number = lookupRegister(name);
  if (number < 0) {
    parser.emitError(loc, "unknown integer register '") << name << "'";
    return {};
  }
  if (parser.parseGreater())
    return {};
  return RegAttr::get(parser.getContext(), number);
}

void RegAttr::print(AsmPrinter &printer) const {
  printer << '<' << getRegisterName(getNumber()) << '>';
}

LogicalResult RegAttr::verify(function_ref<InFlightDiagnostic()> emitError,
                              unsigned number) {
  if (number >= 32)
    return emitError() << "integer register number " << number
                       << " out of range (0..31)";
  return success();
}

Type RegAttr::getType() { return RegType::get(getContext()); }

std::string RegAttr::getRegisterAssembly() const {
  return getRegisterName(getNumber()).str();
}

unsigned RegAttr::getClassIndex() const { return getNumber(); }

Attribute RegType::getRegisterFromClassIndex(unsigned index) const {
  if (index >= 32)
    return {};
  return RegAttr::get(getContext(), index);
}

/// Reads decimal or 0x-prefixed hex text, with an optional leading '-' that
/// takes the two's complement, into `width` bits. Non-negative values may use
/// the whole unsigned range, negative ones the signed range.
static std::optional<APInt> parseInteger(StringRef text, unsigned width) {
  if (width == 0)
    return std::nullopt;
  bool negative = text.consume_front("-");
  unsigned radix = 10;
  if (text.consume_front("0x") || text.consume_front("0X"))
    radix = 16;
  if (text.empty())
    return std::nullopt;
  for (char c : text)
    if (radix == 10 ? !llvm::isDigit(c) : !llvm::isHexDigit(c))
      return std::nullopt;
  APInt magnitude;
  if (text.getAsInteger(radix, magnitude))
    return std::nullopt;
  if (magnitude.getActiveBits() > width)
    return std::nullopt;
  APInt value = magnitude.zextOrTrunc(width);
  if (negative) {
    // The smallest signed value, -2^(width-1), is the only negative value
    // whose magnitude has the sign bit set.
    if (value.isNegative() && !value.isMinSignedValue())
      return std::nullopt;
    value.negate();
  }
  return value;
}

/// The observed register content becomes an immediate as wide as the value
/// that stands for it (an immediate or integer type; 64 bits otherwise, index
/// included); the zel materializer turns it into an integer or index constant.
TypedAttr RegType::parseContentValue(StringRef text, Type type) const {
  unsigned width = 64;
  if (auto imm = dyn_cast_if_present<zel::ImmediateType>(type))
    width = imm.getWidth();
  else if (auto integer = dyn_cast_if_present<IntegerType>(type))
    width = integer.getWidth();
  std::optional<APInt> value = parseInteger(text, width);
  if (!value)
    return {};
  return zel::ImmediateAttr::get(getContext(), *value);
}

std::string RegType::getIntrinsicLabel(Attribute reg, StringRef id) const {
  std::string name = "__zel_validate_";
  if (auto regAttr = dyn_cast_if_present<zel::RegisterAttrInterface>(reg))
    name += regAttr.getRegisterAssembly();
  else
    name += "unknown";
  name += '_';
  // Letters, digits, '_' and '.' are kept; every other byte becomes '$' and
  // two hex digits, so different IDs never give the same symbol.
  for (unsigned char c : id) {
    if (llvm::isAlnum(c) || c == '_' || c == '.') {
      name += c;
      continue;
    }
    name += '$';
    name += llvm::hexdigit(c >> 4, /*LowerCase=*/true);
    name += llvm::hexdigit(c & 0xf, /*LowerCase=*/true);
  }
  return name;
}

//===----------------------------------------------------------------------===//
// Contexts
//===----------------------------------------------------------------------===//

Type CpuAttr::getType() { return CpuType::get(getContext()); }
