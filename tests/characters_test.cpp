// SPDX-License-Identifier: MIT
// Character queries, joining and reversing.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "QuibStringLib.h"
#include "exact_buffer.h"

namespace {

struct CharCase {
  std::string text;
  char c;
  std::uint16_t in;
  std::uint32_t index, count;
};

TEST(CharacterQueries, InIndexAndCount) {
  const std::vector<CharCase> cases = {
      {"abc", 'a', 1, 0, 1},
      {"abc", 'c', 1, 2, 1},
      {"abc", '\0', 1, 3, 0},  // zero byte: the terminator, never counted
      {"abc", 'z', 0, 3, 0},   // absent: the terminator's position
      {"banana", 'a', 1, 1, 3},
      {"banana", 'n', 1, 2, 2},
      {"", 'a', 0, 0, 0},
      {"", '\0', 1, 0, 0},
      {"a\x80"
       "b\x80",
       '\x80', 1, 1, 2},
      {"\xFF\xFE\xFF", '\xFF', 1, 0, 2},
      {"\xFF\xFE\xFF", '\x7F', 0, 3, 0},  // 0xFF and 0x7F differ only in the top bit
      {"\x7F", '\xFF', 0, 1, 0},
  };
  for (const auto& c : cases) {
    auto text = ExactBuffer::Text(c.text, std::string(1, c.c));  // guards of the byte asked for
    SCOPED_TRACE('"' + c.text + "\" byte " + std::to_string(static_cast<unsigned char>(c.c)));
    EXPECT_EQ(CharInString(text.data(), c.c), c.in);
    EXPECT_EQ(IndexCharInString(text.data(), c.c), c.index);
    EXPECT_EQ(CountCharInString(text.data(), c.c), c.count);
    EXPECT_EQ(text.text(), c.text);
  }
}

// Counting at every step of the run-time count: runs of one byte long
// enough to fill the 8-bit lane counters (4096 bytes and more), remainders
// around the cap on rounds before the counters are added up (3968 to 4031
// bytes past a multiple of 4032), and terminators around the end of a
// 16 KiB chunk of the measuring scan.
TEST(CharacterQueries, CountAtEveryStep) {
  std::vector<std::size_t> lengths = {4095, 4096, 4097, 8192, 16383, 16384, 16385, 40000};
  for (std::size_t rest = 3968; rest <= 4031; rest += 7) {
    lengths.push_back(rest);
    lengths.push_back(4032 + rest);
  }
  for (std::size_t length : lengths) {
    SCOPED_TRACE("length " + std::to_string(length));
    std::string run(length, 'r');
    auto text = ExactBuffer::Text(run);
    EXPECT_EQ(CountCharInString(text.data(), 'r'), length);
    EXPECT_EQ(CountCharInString(text.data(), 's'), 0U);
    run[length - 1] = 's';
    run[length / 3] = 's';
    auto marked = ExactBuffer::Text(run);
    EXPECT_EQ(CountCharInString(marked.data(), 'r'), length - 2);
    EXPECT_EQ(CountCharInString(marked.data(), 's'), 2U);
    char pattern[] = "r";
    EXPECT_EQ(CountStringBInStringA(marked.data(), pattern), length - 2);
  }
}

TEST(LinkingString, AppendsIntoExactlySizedBuffer) {
  struct Case {
    std::string a, b;
  };
  const std::vector<Case> cases = {{"ab", "cd"},         {"", "x"},          {"x", ""}, {"", ""},
                                   {"\x80", "\xFF\x80"}, {"hello ", "world"}};
  for (const auto& c : cases) {
    std::string bytes = c.a + '\0';
    bytes.resize(c.a.size() + c.b.size() + 1, '#');  // exactly the joined size + 1
    ExactBuffer a(bytes);
    auto b = ExactBuffer::Text(c.b);
    LinkingString(a.data(), b.data());
    EXPECT_EQ(a.bytes(), c.a + c.b + '\0');
    EXPECT_EQ(b.text(), c.b);
  }
}

TEST(ReverseString, ReversesOddAndEvenLengths) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"", ""},
      {"a", "a"},
      {"ab", "ba"},
      {"abc", "cba"},
      {"abcd", "dcba"},
      {"abcde", "edcba"},
      {"\x80\xFF", "\xFF\x80"},
  };
  for (const auto& c : cases) {
    auto text = ExactBuffer::Text(c.first);
    ReverseString(text.data());
    EXPECT_EQ(text.bytes(), c.second + '\0') << c.first;
  }
}

TEST(ReverseString, TouchesNothingAfterTerminator) {
  ExactBuffer text(std::string("abc\0xyz", 8));
  ReverseString(text.data());
  EXPECT_EQ(text.bytes(), std::string("cba\0xyz", 8));
}

}  // namespace
