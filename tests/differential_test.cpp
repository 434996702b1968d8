// SPDX-License-Identifier: MIT
// The library against the reference model on many seeded random texts: every
// result and every byte of every buffer compared.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "QuibStringLib.h"
#include "exact_buffer.h"
#include "random_texts.h"
#include "reference_model.h"

namespace {

constexpr int kRounds = 20000;

std::string Show(const std::string& bytes) {
  std::string shown;
  for (unsigned char byte : bytes) {
    if (byte >= 0x20 && byte < 0x7F) {
      shown += static_cast<char>(byte);
    } else {
      static const char kHex[] = "0123456789ABCDEF";
      shown += "\\x";
      shown += kHex[byte >> 4];
      shown += kHex[byte & 15];
    }
  }
  return '"' + shown + '"';
}

TEST(Differential, PrimitivesMatchModel) {
  RandomTexts random(1);
  for (int round = 0; round < kRounds; ++round) {
    const std::string a = random.Text(24);
    const std::string b = random.Number(0, 3) == 0 ? a : random.Pattern(a, 6);
    SCOPED_TRACE("a=" + Show(a) + " b=" + Show(b));
    auto bufA = ExactBuffer::Text(a);
    auto bufB = ExactBuffer::Text(b);
    ASSERT_EQ(StringLenght(bufA.data()), reference::Length(a));
    ASSERT_EQ(StringCompare(bufA.data(), bufB.data()), reference::Compare(a, b));
    ASSERT_EQ(StringCompare(bufB.data(), bufA.data()), reference::Compare(b, a));

    const std::uint32_t start = random.Number(0, reference::Length(a) + 3);
    const std::uint32_t size = random.Number(0, reference::Length(a) + 3);
    const std::string cutBytes = a + '\0' + random.Filler(random.Number(0, 3));
    ExactBuffer cut(cutBytes);
    CutString(cut.data(), start, size);
    ASSERT_EQ(cut.bytes(), reference::Cut(cutBytes, start, size))
        << "start " << start << " size " << size;

    const std::uint32_t at = random.Number(0, reference::Length(a) + 3);
    std::string copyBytes = a + '\0';
    if (copyBytes.size() < at + b.size() + 1) {
      copyBytes += random.Filler(at + b.size() + 1 - copyBytes.size());
    }
    ExactBuffer copy(copyBytes);
    CopyString(copy.data(), bufB.data(), at);
    ASSERT_EQ(copy.bytes(), reference::Copy(copyBytes, b, at)) << "start " << at;
  }
}

void ExpectSearchAndRemovalMatchModel(const std::string& a, const std::string& b,
                                      RandomTexts& random) {
  SCOPED_TRACE("a=" + Show(a) + " b=" + Show(b));
  // textA's guards repeat textB, so that a read past either end of textA
  // finds more occurrences than there are.
  auto bufA = ExactBuffer::Text(a, b);
  auto bufB = ExactBuffer::Text(b);
  ASSERT_EQ(StringBInStringA(bufA.data(), bufB.data()), reference::Occurs(a, b));
  ASSERT_EQ(IndexStringBInStringA(bufA.data(), bufB.data()), reference::Index(a, b));
  ASSERT_EQ(CountStringBInStringA(bufA.data(), bufB.data()), reference::Count(a, b));
  ASSERT_EQ(bufA.text(), a);

  const std::string bytes = a + '\0';
  RemoveStringBFromStringA(bufA.data(), bufB.data());
  ASSERT_EQ(Show(bufA.bytes()), Show(reference::RemoveFirst(bytes, b)));

  // Bytes up to the old terminator may hold leftovers; the text and every
  // byte from the old terminator on are exact.
  const std::string after = random.Filler(random.Number(0, 3));
  ExactBuffer all(bytes + after, b);
  RemoveAllStringBFromStringA(all.data(), bufB.data());
  ASSERT_EQ(Show(all.text()), Show(reference::RemoveAll(a, b)));
  ASSERT_EQ(Show(all.bytes().substr(a.size())), Show('\0' + after));
  ASSERT_EQ(bufB.text(), b);  // textB is only read
}

TEST(Differential, SearchAndRemovalMatchModel) {
  RandomTexts random(2);
  for (int round = 0; round < kRounds; ++round) {
    const std::string a = random.Text(32);
    ExpectSearchAndRemovalMatchModel(a, random.Pattern(a, 5), random);
    if (HasFatalFailure()) return;
  }
}

// Texts of 128 to 700 bytes: past the short-text bound of the run-time path
// and across the first chunks of its measuring scan, with patterns short and
// long (up to longer than the 16-position step plus the pattern).
TEST(Differential, LongSearchAndRemovalMatchModel) {
  RandomTexts random(5);
  for (int round = 0; round < kRounds / 4; ++round) {
    std::string a = random.Text(700);
    while (a.size() < 128) a += random.Text(700);
    a.resize(std::min<std::size_t>(a.size(), 700));
    static const std::size_t kPatternLengths[] = {3, 8, 40, 140, 200};
    const std::string b = random.Pattern(a, kPatternLengths[round % 5]);
    ExpectSearchAndRemovalMatchModel(a, b, random);
    if (HasFatalFailure()) return;
  }
}

// Texts of 1900 to 2300 bytes, across the bound below which the run-time
// removal of all finds every occurrence at once (2048 bytes): pieces over
// several alphabets, so that some texts have few candidates and some are
// dense with them.
TEST(Differential, RemovalAcrossTheMaskBoundMatchesModel) {
  RandomTexts random(11);
  for (int round = 0; round < 400; ++round) {
    const std::size_t length = random.Number(1900, 2300);
    std::string a;
    while (a.size() < length) a += random.Text(600);
    a.resize(length);
    static const std::size_t kPatternLengths[] = {2, 3, 8, 40};
    const std::string b = random.Pattern(a, kPatternLengths[round % 4]);
    ExpectSearchAndRemovalMatchModel(a, b, random);
    if (HasFatalFailure()) return;
  }
}

TEST(Differential, CharactersJoiningAndReversingMatchModel) {
  RandomTexts random(3);
  for (int round = 0; round < kRounds; ++round) {
    const std::string a = random.Text(round % 4 == 0 ? 100 : 24);
    const std::string b = random.Text(8);
    const char c = random.Number(0, 7) == 0 ? '\0' : random.Pattern(a + "z\x80", 1)[0];
    SCOPED_TRACE("a=" + Show(a) + " b=" + Show(b) + " c=" + Show(std::string(1, c)));
    auto bufA = ExactBuffer::Text(a, std::string(1, c));  // guards of the byte counted
    ASSERT_EQ(CharInString(bufA.data(), c), reference::CharIn(a, c));
    ASSERT_EQ(IndexCharInString(bufA.data(), c), reference::IndexChar(a, c));
    ASSERT_EQ(CountCharInString(bufA.data(), c), reference::CountChar(a, c));

    ReverseString(bufA.data());
    ASSERT_EQ(bufA.bytes(), reference::Reverse(a + '\0'));

    const std::string linkBytes = a + '\0' + random.Filler(b.size());
    ExactBuffer link(linkBytes);
    auto bufB = ExactBuffer::Text(b);
    LinkingString(link.data(), bufB.data());
    ASSERT_EQ(link.bytes(), reference::Link(linkBytes, b));
  }
}

}  // namespace
