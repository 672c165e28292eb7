//===- ZelParsing.h - helpers shared by the zel parsers and printers ------===//

#ifndef ZEL_DIALECTS_ZEL_ZELPARSING_H
#define ZEL_DIALECTS_ZEL_ZELPARSING_H

#include "mlir/IR/OpImplementation.h"
#include "llvm/ADT/APInt.h"
#include "llvm/ADT/StringExtras.h"

#include <string>

namespace vaskor {
namespace zel {
namespace detail {

/// Parses an integer literal (decimal or hexadecimal, possibly negative)
/// into `width` bits. Fails with a diagnostic if it fits neither as an
/// unsigned nor as a signed number of that width.
inline mlir::ParseResult parseIntegerOfWidth(mlir::AsmParser &parser,
                                             unsigned width,
                                             llvm::APInt &result) {
  llvm::SMLoc loc = parser.getCurrentLocation();
  llvm::APInt parsed;
  mlir::OptionalParseResult parseResult = parser.parseOptionalInteger(parsed);
  if (!parseResult.has_value())
    return parser.emitError(loc, "expected integer value");
  if (mlir::failed(*parseResult))
    return mlir::failure();
  // The literal comes back as a signed number: positive literals have a zero
  // top bit.
  bool negative = parsed.isNegative();
  bool fits = negative ? parsed.getSignificantBits() <= width
                       : parsed.getActiveBits() <= width;
  if (!fits)
    return parser.emitError(loc, "integer value does not fit in ")
           << width << " bits";
  if (width == 0)
    result = llvm::APInt::getZero(0);
  else
    result = negative ? parsed.sextOrTrunc(width) : parsed.zextOrTrunc(width);
  return mlir::success();
}

inline std::string toUnsignedDecimal(const llvm::APInt &value) {
  if (value.getBitWidth() == 0)
    return "0";
  return llvm::toString(value, 10, /*Signed=*/false);
}

inline std::string toHex(const llvm::APInt &value) {
  if (value.getBitWidth() == 0)
    return "0x0";
  return "0x" + llvm::toString(value, 16, /*Signed=*/false,
                               /*formatAsCLiteral=*/false,
                               /*UpperCase=*/false);
}

} // namespace detail
} // namespace zel
} // namespace vaskor

#endif // ZEL_DIALECTS_ZEL_ZELPARSING_H
