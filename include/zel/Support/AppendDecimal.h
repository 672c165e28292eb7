//===- AppendDecimal.h - append a counter to a name ------------*- C++ -*-===//
//
// Namespace and the passes that hand out fresh names append a counter to a
// fixed prefix for every name they make. Going through a raw_ostream for it
// costs several times what the digits themselves do.
//
//===----------------------------------------------------------------------===//

#ifndef ZEL_SUPPORT_APPENDDECIMAL_H
#define ZEL_SUPPORT_APPENDDECIMAL_H

#include "llvm/ADT/SmallVector.h"

#include <charconv>
#include <cstdint>

namespace vaskor {

/// Appends `value` in decimal, without leading zeros, to `out`.
inline void appendDecimal(llvm::SmallVectorImpl<char> &out, uint64_t value) {
  char digits[20];
  char *end = std::to_chars(digits, digits + sizeof(digits), value).ptr;
  out.append(digits, end);
}

} // namespace vaskor

#endif // ZEL_SUPPORT_APPENDDECIMAL_H
