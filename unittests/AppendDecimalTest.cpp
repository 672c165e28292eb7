//===- AppendDecimalTest.cpp - tests of the counter suffix ----------------===//

#include "zel/Support/AppendDecimal.h"

#include "llvm/ADT/SmallString.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

using namespace vaskor;

namespace {

// Every digit count that a carry can change, the extremes, and a prefix that
// must stay in front.
TEST(AppendDecimalTest, AppendsTheDigitsAfterWhatIsThere) {
  struct Case {
    uint64_t value;
    const char *expected;
  };
  const Case cases[] = {
      {0, "name_0"},
      {7, "name_7"},
      {10, "name_10"},
      {99, "name_99"},
      {100, "name_100"},
      {1234567890, "name_1234567890"},
      {std::numeric_limits<uint64_t>::max(), "name_18446744073709551615"},
  };
  for (const Case &c : cases) {
    llvm::SmallString<8> name("name_");
    appendDecimal(name, c.value);
    EXPECT_EQ(std::string(name.str()), c.expected) << "value " << c.value;
  }
}

} // namespace
