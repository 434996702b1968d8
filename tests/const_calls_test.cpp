// SPDX-License-Identifier: MIT
// Read-only texts of every kind go straight to the functions that only read
// them, and the char* forms that callers and typed function pointers rely on
// are still there.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "QuibStringLib.h"

#if __cplusplus >= 201703L
#include <string_view>
#endif

namespace {

TEST(ConstCalls, ReadOnlyTextsNeedNoCopy) {
  const std::string text = "hello world";
  const char* c_str = text.c_str();
  EXPECT_EQ(StringLenght("hello"), 5U);
  EXPECT_EQ(StringLenght(c_str), 11U);
  EXPECT_EQ(StringCompare(c_str, "hello world"), 1U);
  EXPECT_EQ(StringBInStringA(c_str, "world"), 1U);
  EXPECT_EQ(IndexStringBInStringA(c_str, "world"), 6U);
  EXPECT_EQ(CountStringBInStringA(c_str, "o"), 2U);
  EXPECT_EQ(CharInString(c_str, 'w'), 1U);
  EXPECT_EQ(IndexCharInString(c_str, 'w'), 6U);
  EXPECT_EQ(CountCharInString(c_str, 'l'), 3U);
#if __cplusplus >= 201703L
  const std::string_view view = "abcabc";  // a view of a whole literal ends at its terminator
  EXPECT_EQ(CountStringBInStringA(view.data(), "bc"), 2U);
#endif

  // A read-only second text where the first is written.
  char buffer[32] = "hello world";
  RemoveStringBFromStringA(buffer, "o");
  EXPECT_EQ(std::string(buffer), "hell world");
  RemoveAllStringBFromStringA(buffer, c_str + 10);  // "d"
  EXPECT_EQ(std::string(buffer), "hell worl");
  LinkingString(buffer, "!");
  EXPECT_EQ(std::string(buffer), "hell worl!");
  CopyString(buffer, "XY", 4);
  EXPECT_EQ(std::string(buffer), "hellXY");
}

TEST(ConstCalls, CharPointerFormsBindToTypedPointers) {
  std::uint32_t (*length)(char*) = StringLenght;
  std::uint16_t (*compare)(char*, char*) = StringCompare;
  std::uint32_t (*index)(char*, char*) = IndexStringBInStringA;
  void (*remove_all)(char*, char*) = RemoveAllStringBFromStringA;
  void (*copy)(char*, char*, std::uint32_t) = CopyString;
  std::uint32_t (*count_char)(char*, char) = CountCharInString;
  char a[16] = "banana";
  char b[] = "an";
  EXPECT_EQ(length(a), 6U);
  EXPECT_EQ(compare(a, a), 1U);
  EXPECT_EQ(index(a, b), 1U);
  EXPECT_EQ(count_char(a, 'a'), 3U);
  remove_all(a, b);
  EXPECT_EQ(std::string(a), "ba");
  copy(a, b, 2);
  EXPECT_EQ(std::string(a), "baan");
}

// The const forms evaluate in constant expressions too.
static_assert(StringLenght("constexpr") == 9, "StringLenght of a literal");
static_assert(IndexStringBInStringA("compile time", "time") == 8, "search in a literal");
static_assert(CountCharInString("mississippi", 's') == 4, "count in a literal");

}  // namespace
