// SPDX-License-Identifier: MIT
// Measuring, comparing, cutting and copying.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "QuibStringLib.h"
#include "exact_buffer.h"

namespace {

// Every byte here has its top bit set, so it is negative where char is signed; code that treats
// bytes as signed or as 7-bit would show up in the cases that use it.
const std::string kHigh = "\x80\xC3\xA9\xFF";  // bytes 0x80..0xFF

TEST(StringLenght, CountsBytesBeforeTerminator) {
  const std::vector<std::pair<std::string, std::uint32_t>> cases = {
      {"", 0}, {"a", 1}, {"hello world", 11}, {kHigh, 4}};
  for (const auto& c : cases) {
    auto text = ExactBuffer::Text(c.first);
    EXPECT_EQ(StringLenght(text.data()), c.second) << c.first;
  }
}

TEST(StringLenght, StopsAtFirstZeroByte) {
  // The explicit length of 6 keeps the bytes after the first zero; building the string from the
  // bare literal would stop at "ab" and leave nothing to overrun into.
  ExactBuffer buffer(std::string("ab\0cd\0", 6));
  EXPECT_EQ(StringLenght(buffer.data()), 2U);
}

TEST(StringCompare, EqualOnlyForSameLengthAndBytes) {
  struct Case {
    std::string a, b;
    std::uint16_t equal;
  };
  // Unequal pairs include a prefix on either side, a difference in case only, "\xFF" against
  // "\x7F", which differ only in the top bit, and a text against its own suffix.
  const std::vector<Case> cases = {
      {"", "", 1},       {"", "a", 0},          {"a", "", 0},        {"abc", "abc", 1},
      {"abc", "abd", 0}, {"abc", "ab", 0},      {"ab", "abc", 0},    {"Abc", "abc", 0},
      {kHigh, kHigh, 1}, {"a\x80", "a\x81", 0}, {"\xFF", "\x7F", 0}, {"x" + kHigh, kHigh, 0},
  };
  for (const auto& c : cases) {
    auto a = ExactBuffer::Text(c.a);
    auto b = ExactBuffer::Text(c.b);
    EXPECT_EQ(StringCompare(a.data(), b.data()), c.equal) << '"' << c.a << "\" vs \"" << c.b << '"';
  }
}

TEST(CutString, KeepsSliceAtFront) {
  struct Case {
    std::uint32_t start, size;
    std::string kept;
  };
  // Start 6 is the terminator itself and gives an empty text. In the last case start + size wraps
  // to 0 in 32 bits, yet the whole rest "bcdef" must be kept.
  const std::vector<Case> cases = {
      {2, 3, "cde"}, {4, 10, "ef"},      {6, 3, ""},  {0, 6, "abcdef"},          {0, 0, ""},
      {3, 0, ""},    {0, 100, "abcdef"}, {5, 1, "f"}, {1, 0xFFFFFFFFU, "bcdef"},
  };
  for (const auto& c : cases) {
    auto text = ExactBuffer::Text("abcdef");
    CutString(text.data(), c.start, c.size);
    EXPECT_EQ(text.text(), c.kept) << "start " << c.start << " size " << c.size;
  }
}

TEST(CutString, LeavesBytesAfterNewTerminator) {
  auto text = ExactBuffer::Text("abcdef");
  CutString(text.data(), 2, 3);
  // "cde" lands on bytes 0 to 2 and the new terminator replaces 'd' at 3; 'e', 'f' and the old
  // terminator stay.
  EXPECT_EQ(text.bytes(), std::string("cde\0ef\0", 7));
}

// A start past the terminator leaves an empty text and reads nothing past the
// terminator: the buffer is exactly the text, so a read there would be
// reported by AddressSanitizer.
TEST(CutString, StartPastTerminatorGivesEmptyText) {
  // The terminator is at 6, so 7 is the first start past it; 0xFFFFFFFF plus the size 2 would wrap
  // to 1.
  for (std::uint32_t start : {7U, 8U, 100U, 0xFFFFFFFFU}) {
    auto text = ExactBuffer::Text("abcdef");
    CutString(text.data(), start, 2);
    EXPECT_EQ(text.bytes(), std::string("\0bcdef\0", 7)) << start;
  }
}

TEST(CopyString, WritesFromStartIgnoringCurrentLength) {
  struct Case {
    std::string copy;
    std::uint32_t start;
    std::string result;
  };
  // An empty copy still writes its terminator, so at 2 it shortens "hello" to "he". At 5 the copy
  // replaces the old terminator and so extends the text.
  const std::vector<Case> cases = {
      {"XY", 0, "XY"}, {"XY", 2, "heXY"}, {"XY", 5, "helloXY"},    {"", 2, "he"},
      {"", 0, ""},     {"", 5, "hello"},  {kHigh, 1, "h" + kHigh},
  };
  for (const auto& c : cases) {
    // Exactly the bytes the call writes, and no more.
    const std::size_t capacity = std::max<std::size_t>(6, c.start + c.copy.size() + 1);
    std::string initial = "hello";
    // "XY" at 5 needs 5 + 2 + 1 = 8 bytes; the minimum of 6 holds "hello" and its terminator.
    initial.resize(capacity, '\0');
    ExactBuffer text(initial);
    auto copy = ExactBuffer::Text(c.copy);
    CopyString(text.data(), copy.data(), c.start);
    EXPECT_EQ(text.text(), c.result) << '"' << c.copy << "\" at " << c.start;
  }
}

TEST(CopyString, PastTerminatorLeavesVisibleTextAndBytesBetween) {
  ExactBuffer text(std::string("hi\0##.....", 10));
  auto copy = ExactBuffer::Text("XYZ");
  CopyString(text.data(), copy.data(), 5);
  // The copy fills bytes 5 to 7 and its terminator byte 8; the zero at 2 still ends the visible
  // text.
  EXPECT_EQ(text.bytes(), std::string("hi\0##XYZ\0.", 10));
  EXPECT_EQ(text.text(), "hi");
}

TEST(CopyString, LeavesBytesAfterNewTerminator) {
  auto text = ExactBuffer::Text("hello");
  auto copy = ExactBuffer::Text("X");
  CopyString(text.data(), copy.data(), 1);
  EXPECT_EQ(text.bytes(), std::string("hX\0lo\0", 6));
}

}  // namespace
