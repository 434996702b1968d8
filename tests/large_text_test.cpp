// SPDX-License-Identifier: MIT
// Search and removal on a 32 MiB text held on the heap: stack use does not
// grow with the input, so none of these may overflow the stack.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "QuibStringLib.h"
#include "exact_buffer.h"

namespace {

constexpr std::uint32_t kLargeTextSize = 32U << 20;

TEST(LargeText, SearchCountAndRemoveIn32MiB) {
  std::string text(kLargeTextSize, 'x');
  text.replace(10, 6, "needle");
  text.replace(kLargeTextSize / 2, 6, "needle");
  text.replace(kLargeTextSize - 6, 6, "needle");
  auto a = ExactBuffer::Text(text, "needle");
  auto needle = ExactBuffer::Text("needle");
  auto absent = ExactBuffer::Text("needlf");

  EXPECT_EQ(StringLenght(a.data()), kLargeTextSize);
  EXPECT_EQ(StringBInStringA(a.data(), needle.data()), 1U);
  EXPECT_EQ(IndexStringBInStringA(a.data(), needle.data()), 10U);
  EXPECT_EQ(CountStringBInStringA(a.data(), needle.data()), 3U);
  EXPECT_EQ(StringBInStringA(a.data(), absent.data()), 0U);
  EXPECT_EQ(IndexStringBInStringA(a.data(), absent.data()), kLargeTextSize - 6);

  RemoveStringBFromStringA(a.data(), needle.data());
  EXPECT_EQ(StringLenght(a.data()), kLargeTextSize - 6);
  EXPECT_EQ(IndexStringBInStringA(a.data(), needle.data()), kLargeTextSize / 2 - 6);

  RemoveAllStringBFromStringA(a.data(), needle.data());
  EXPECT_EQ(StringLenght(a.data()), kLargeTextSize - 18);
  EXPECT_EQ(CountStringBInStringA(a.data(), needle.data()), 0U);
}

}  // namespace
