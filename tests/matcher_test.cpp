// SPDX-License-Identifier: MIT
// The substring matcher on periodic and non-periodic patterns, long patterns
// and texts built from pieces of the pattern, against the reference model.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "QuibStringLib.h"
#include "exact_buffer.h"
#include "random_texts.h"
#include "reference_model.h"

namespace {

void ExpectSearchMatchesModel(const std::string& a, const std::string& b) {
  auto bufA = ExactBuffer::Text(a);
  auto bufB = ExactBuffer::Text(b);
  ASSERT_EQ(StringBInStringA(bufA.data(), bufB.data()), reference::Occurs(a, b));
  ASSERT_EQ(IndexStringBInStringA(bufA.data(), bufB.data()), reference::Index(a, b));
  ASSERT_EQ(CountStringBInStringA(bufA.data(), bufB.data()), reference::Count(a, b));
  RemoveStringBFromStringA(bufA.data(), bufB.data());
  ASSERT_EQ(bufA.bytes(), reference::RemoveFirst(a + '\0', b));
  auto all = ExactBuffer::Text(a);
  RemoveAllStringBFromStringA(all.data(), bufB.data());
  ASSERT_EQ(all.text(), reference::RemoveAll(a, b));
}

TEST(Matcher, PeriodicAndNonPeriodicPatterns) {
  struct Case {
    std::string a, b;
    std::uint32_t index, count;
  };
  const std::vector<Case> cases = {
      {"abaababaabaab", "abaab", 0, 3},  // period 3, overlapping matches
      {"aabaabaabaab", "aabaab", 0, 3},  // period 3
      {"abababab", "abab", 0, 3},        // period 2
      {"aaaaaaaa", "aaa", 0, 6},         // period 1
      {"aaaaaaab", "aaab", 4, 1},        // the adversarial shape, small
      {"abcabdabcabc", "abcabc", 6, 1},  // non-periodic, late match
      {"zzzzabcdezz", "abcde", 4, 1},
      {"bababbaba", "abba", 3, 1},
      {"cbcbcbcbcb", "bcbcb", 1, 3},
      {"\xFF\x80\xFF\x80\xFF", "\xFF\x80\xFF", 0, 2},
      {"\x80\x81\x80\x81\x82", "\x81\x82", 3, 1},  // order of bytes above 0x7F
      // Texts too long for the short-text path but only a little longer
      // than a long pattern whose first and last bytes match everywhere.
      {std::string(140, 'a'), std::string(128, 'a') + "ba", 10, 0},
      {std::string(140, 'a') + "ba", std::string(128, 'a') + "ba", 12, 1},
      {std::string(128, 'a') + "ba" + std::string(12, 'x'), std::string(128, 'a') + "ba", 0, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.a + " / " + c.b);
    auto a = ExactBuffer::Text(c.a);
    auto b = ExactBuffer::Text(c.b);
    EXPECT_EQ(IndexStringBInStringA(a.data(), b.data()), c.index);
    EXPECT_EQ(CountStringBInStringA(a.data(), b.data()), c.count);
    ExpectSearchMatchesModel(c.a, c.b);
  }
}

TEST(Matcher, LongAlmostMatchingPatterns) {
  const std::string run(1000, 'a');
  for (std::size_t length : {254U, 255U, 256U, 257U, 300U, 999U}) {
    SCOPED_TRACE(length);
    const std::string almost = std::string(length - 1, 'a') + 'b';
    ExpectSearchMatchesModel(run, almost);
    ExpectSearchMatchesModel(run + 'b', almost);
    ExpectSearchMatchesModel(run + 'b' + run, almost);
    ExpectSearchMatchesModel("b" + run, 'b' + std::string(length - 1, 'a'));
    ExpectSearchMatchesModel("x" + run + "y", 'x' + std::string(length - 1, 'a'));
  }
}

// Patterns that repeat a short seed, sometimes with one byte changed, in
// texts made of pieces of the pattern: matches, overlaps and near misses at
// every distance.
TEST(Matcher, RandomPeriodicPatternsMatchModel) {
  RandomTexts random(4);
  for (int round = 0; round < 20000; ++round) {
    const std::string seed = random.Text(4) + "a";
    std::string pattern;
    const std::uint32_t length = random.Number(1, round % 100 == 0 ? 400 : 24);
    while (pattern.size() < length) pattern += seed;
    pattern.resize(length);
    if (random.Number(0, 2) == 0) {
      pattern[random.Number(0, length - 1)] = static_cast<char>(random.Number(1, 255));
    }
    std::string text;
    const std::uint32_t pieces = random.Number(0, 8);
    for (std::uint32_t i = 0; i < pieces; ++i) {
      const std::uint32_t from = random.Number(0, length - 1);
      text += pattern.substr(from, random.Number(0, length));
      if (random.Number(0, 3) == 0) text += random.Text(3);
    }
    SCOPED_TRACE("round " + std::to_string(round));
    ExpectSearchMatchesModel(text, pattern);
  }
}

}  // namespace
