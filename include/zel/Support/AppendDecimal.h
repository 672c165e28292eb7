//===- AppendDecimal.h - append a counter to a name ------------*- C++ -*-===//
//
// The passes that hand out fresh names append a counter to a fixed prefix
// for every operation they name. Going through a raw_ostream for it costs
// several times what the digits themselves do.
//
//===----------------------------------------------------------------------===//

#ifndef ZEL_TRANSFORMS_APPENDDECIMAL_H
#define ZEL_TRANSFORMS_APPENDDECIMAL_H

#include "llvm/ADT/SmallVector.h"

#include <cstdint>

namespace vaskor {

/// Appends `value` in decimal, without leading zeros, to `out`.
inline void appendDecimal(llvm::SmallVectorImpl<char> &out, uint64_t value) {
  char digits[20];
  char *first = digits + sizeof(digits);
  do
    *--first = char('0' + value % 10);
  while ((value /= 10) != 0);
  out.append(first, digits + sizeof(digits));
}

} // namespace vaskor

#endif // ZEL_TRANSFORMS_APPENDDECIMAL_H
