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
#include "zel/Dialect/RISCV/RISCVEnums.cpp.inc"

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
  if (!isa<RegAttr, FRegAttr, CpuAttr>(value))
    return nullptr;
  auto typed = cast<TypedAttr>(value);
  if (typed.getType() != type)
    return nullptr;
  return zel::ConstantOp::create(builder, loc, typed);
}

//===----------------------------------------------------------------------===//
// Registers
//===----------------------------------------------------------------------===//

/// Parses `<name>` with the name of a register of `regClass`.
static std::optional<unsigned> parseRegisterName(AsmParser &parser,
                                                 RegClass regClass) {
  std::string name;
  SMLoc loc = parser.getCurrentLocation();
  if (parser.parseLess() || parser.parseKeywordOrString(&name))
    return std::nullopt;
  std::optional<unsigned> number = lookupRegister(name, regClass);
  if (!number) {
    parser.emitError(loc, regClass == RegClass::Int
                              ? "unknown integer register '"
                              : "unknown floating-point register '")
        << name << "'";
    return std::nullopt;
  }
  if (parser.parseGreater())
    return std::nullopt;
  return number;
}

Attribute RegAttr::parse(AsmParser &parser, Type) {
  std::optional<unsigned> number = parseRegisterName(parser, RegClass::Int);
  if (!number)
    return {};
  return RegAttr::get(parser.getContext(), *number);
}

void RegAttr::print(AsmPrinter &printer) const {
  printer << '<' << getRegisterName(getNumber(), RegClass::Int) << '>';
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
  return getRegisterName(getNumber(), RegClass::Int).str();
}

unsigned RegAttr::getClassIndex() const { return getNumber(); }

Attribute RegType::getRegisterFromClassIndex(unsigned index) const {
  if (index >= 32)
    return {};
  return RegAttr::get(getContext(), index);
}

Attribute FRegAttr::parse(AsmParser &parser, Type) {
  std::optional<unsigned> number = parseRegisterName(parser, RegClass::Float);
  if (!number)
    return {};
  return FRegAttr::get(parser.getContext(), *number);
}

void FRegAttr::print(AsmPrinter &printer) const {
  printer << '<' << getRegisterName(getNumber(), RegClass::Float) << '>';
}

LogicalResult FRegAttr::verify(function_ref<InFlightDiagnostic()> emitError,
                               unsigned number) {
  if (number >= 32)
    return emitError() << "floating-point register number " << number
                       << " out of range (0..31)";
  return success();
}

Type FRegAttr::getType() { return FRegType::get(getContext()); }

std::string FRegAttr::getRegisterAssembly() const {
  return getRegisterName(getNumber(), RegClass::Float).str();
}

unsigned FRegAttr::getClassIndex() const { return getNumber(); }

Attribute FRegType::getRegisterFromClassIndex(unsigned index) const {
  if (index >= 32)
    return {};
  return FRegAttr::get(getContext(), index);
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

/// The label that asks the harness to record `reg` under `id`:
/// "__zel_validate_" + register name + "_" + the escaped ID.
static std::string getValidationLabel(Attribute reg, StringRef id) {
  std::string name;
  name.reserve(24 + id.size());
  name += "__zel_validate_";
  if (auto regAttr = dyn_cast_if_present<zel::RegisterAttrInterface>(reg))
    name += regAttr.getRegisterAssembly();
  else
    name += "unknown";
  name += '_';
  // Letters, digits, '_' and '.' are kept; every other byte becomes '$' and
  // two hex digits, so different IDs never give the same symbol. Runs of
  // kept bytes are appended at once.
  size_t kept = 0;
  for (size_t i = 0, e = id.size(); i != e; ++i) {
    unsigned char c = id[i];
    if (llvm::isAlnum(c) || c == '_' || c == '.')
      continue;
    name.append(id.data() + kept, i - kept);
    name += '$';
    name += llvm::hexdigit(c >> 4, /*LowerCase=*/true);
    name += llvm::hexdigit(c & 0xf, /*LowerCase=*/true);
    kept = i + 1;
  }
  name.append(id.data() + kept, id.size() - kept);
  return name;
}

std::string RegType::getIntrinsicLabel(Attribute reg, StringRef id) const {
  return getValidationLabel(reg, id);
}

/// Reads "0x" and 1 to 16 hex digits: the 64 bits of a floating-point
/// register.
static std::optional<uint64_t> parseBitPattern(StringRef text) {
  if (!text.consume_front("0x") && !text.consume_front("0X"))
    return std::nullopt;
  if (text.empty() || text.size() > 16 ||
      !llvm::all_of(text, [](char c) { return llvm::isHexDigit(c); }))
    return std::nullopt;
  uint64_t bits;
  if (text.getAsInteger(16, bits))
    return std::nullopt;
  return bits;
}

/// The low `width` bits of a register's pattern, if the pattern fits them or
/// is NaN-boxed (all bits above them set, as for a single-precision value in
/// a 64-bit register).
static std::optional<APInt> fitBitPattern(uint64_t bits, unsigned width) {
  if (width == 0)
    return std::nullopt;
  APInt value(64, bits);
  if (width >= 64)
    return value.zext(width);
  APInt high = value.lshr(width);
  if (!high.isZero() && !high.isMask(64 - width))
    return std::nullopt;
  return value.trunc(width);
}

TypedAttr FRegType::parseContentValue(StringRef text, Type type) const {
  std::optional<uint64_t> bits = parseBitPattern(text);
  if (!bits)
    return {};
  // The value is the register's bit pattern, as an immediate of the width of
  // the type it is read as; the zel materializer turns it into a float,
  // integer or index constant of that type.
  unsigned width = 64;
  if (auto floatType = dyn_cast_if_present<FloatType>(type)) {
    if (!floatType.isF32() && !floatType.isF64())
      return {};
    width = floatType.getWidth();
  } else if (auto intType = dyn_cast_if_present<IntegerType>(type)) {
    width = intType.getWidth();
  } else if (auto imm = dyn_cast_if_present<zel::ImmediateType>(type)) {
    width = imm.getWidth();
  }
  std::optional<APInt> value = fitBitPattern(*bits, width);
  if (!value)
    return {};
  return zel::ImmediateAttr::get(getContext(), *value);
}

std::string FRegType::getIntrinsicLabel(Attribute reg, StringRef id) const {
  return getValidationLabel(reg, id);
}

//===----------------------------------------------------------------------===//
// Contexts
//===----------------------------------------------------------------------===//

Type CpuAttr::getType() { return CpuType::get(getContext()); }
