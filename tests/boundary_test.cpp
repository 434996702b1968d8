// SPDX-License-Identifier: MIT
// Every function on texts that end right before an inaccessible page, at
// every length up to and past the widths the C library and the vector scans
// work in, at every offset from an aligned address, and on read-only pages.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "QuibStringLib.h"
#include "all_functions.h"
#include "guarded_buffer.h"
#include "pages.h"
#include "random_texts.h"
#include "reference_model.h"

namespace {

// Patterns of every kind for `a`: a piece of its end, a piece from
// anywhere, a random one, one byte, none.
std::vector<std::string> PatternsFor(const std::string& a, RandomTexts& random) {
  std::vector<std::string> patterns = {"", random.Text(40)};
  if (!a.empty()) {
    const std::size_t tail = std::min<std::size_t>(a.size(), random.Number(1, 40));
    patterns.push_back(a.substr(a.size() - tail));
    patterns.push_back(random.Pattern(a, 70));
    patterns.push_back(a.substr(random.Number(0, static_cast<std::uint32_t>(a.size() - 1)), 1));
  }
  return patterns;
}

all_functions::Inputs InputsFor(const std::string& a, const std::string& b, RandomTexts& random) {
  all_functions::Inputs in;
  in.a = a;
  in.b = b;
  in.c = a.empty() || random.Number(0, 3) == 0 ? static_cast<char>(random.Number(0, 255))
                                               : a[a.size() - 1];
  in.start = random.Number(0, static_cast<std::uint32_t>(a.size()) + 2);
  in.size = random.Number(0, 3) == 0 ? 0xFFFFFFFFU : random.Number(0, 140);
  return in;
}

TEST(PageEnd, EveryFunctionReadsNothingPastTheTerminator) {
  RandomTexts random(11);
  std::vector<std::size_t> lengths;
  for (std::size_t length = 0; length <= 130; ++length) lengths.push_back(length);
  for (std::size_t length : {255U, 256U, 1000U, 4095U, 4096U, 4097U}) {
    lengths.push_back(length);
  }
  for (std::size_t length : lengths) {
    for (int round = 0; round < (length <= 130 ? 3 : 1); ++round) {
      std::string a = random.Text(length);
      a.resize(length, 'a');
      for (const std::string& b : PatternsFor(a, random)) {
        const std::string failure = all_functions::Check(
            InputsFor(a, b, random), [](const std::string& bytes) { return GuardedBuffer(bytes); });
        ASSERT_EQ(failure, "") << "length " << length;
      }
    }
  }
}

// The texts a function only reads on read-only pages that end right before
// an inaccessible page: a write to them, or a read past their terminator,
// faults. The texts it writes are at a page end too.
TEST(PageEnd, ReadOnlyInputsAtThePageEnd) {
  RandomTexts random(13);
  for (std::size_t length : {0U, 1U, 2U, 15U, 16U, 17U, 31U, 63U, 64U, 127U, 128U, 129U, 700U,
                             2047U, 2048U, 4096U, 5000U}) {
    for (int round = 0; round < 2; ++round) {
      std::string a = random.Text(length);
      a.resize(length, 'a');
      for (const std::string& b : PatternsFor(a, random)) {
        const std::string failure = all_functions::Check(
            InputsFor(a, b, random), [](const std::string& bytes) { return GuardedBuffer(bytes); },
            [](const std::string& bytes) { return GuardedBuffer(bytes, true); });
        ASSERT_EQ(failure, "") << "length " << length;
      }
    }
  }
}

// A buffer at a given offset from a 64-byte boundary, with the bytes before
// it and the 64 after it repeating `fill` (the pattern and the byte a test
// looks for), so that a function that looked past the terminator, or before
// the start, would find more than there is.
class OffsetBuffer {
 public:
  OffsetBuffer(const std::string& bytes, std::size_t offset, const std::string& fill)
      : size_(bytes.size()), storage_(new char[size_ + offset + 128]) {
    auto address = reinterpret_cast<std::uintptr_t>(storage_.get());
    data_ = storage_.get() + ((64 - address % 64) % 64) + offset;
    const std::string cycle = fill.empty() ? std::string("Z") : fill;
    for (std::size_t i = 0; i < size_ + offset + 128; ++i) {
      storage_[i] = cycle[i % cycle.size()];
    }
    std::memcpy(data_, bytes.data(), size_);
  }
  char* data() { return data_; }
  std::string bytes() const { return std::string(data_, size_); }
  std::string text() const { return std::string(data_, std::strlen(data_)); }

 private:
  std::size_t size_;
  std::unique_ptr<char[]> storage_;
  char* data_;
};

TEST(Alignment, EveryLengthAtEveryOffset) {
  RandomTexts random(12);
  for (std::size_t offset = 0; offset < 64; ++offset) {
    for (std::size_t length = 0; length <= 130; ++length) {
      std::string a = random.Text(length);
      a.resize(length, 'b');
      const std::vector<std::string> patterns = PatternsFor(a, random);
      const std::string& b = patterns[(offset + length) % patterns.size()];
      const all_functions::Inputs in = InputsFor(a, b, random);
      const std::string fill = in.b + std::string(in.c != '\0' ? 1 : 0, in.c);
      const std::string failure = all_functions::Check(
          in,
          [offset, &fill](const std::string& bytes) { return OffsetBuffer(bytes, offset, fill); });
      ASSERT_EQ(failure, "") << "offset " << offset << " length " << length;
    }
  }
}

// A text on a read-only page: any write faults. The removals must write
// nothing when there is nothing to remove, on every path: one byte, a short
// text, a long one.
TEST(ReadOnly, RemovalsWithNothingToRemoveWriteNothing) {
  const std::vector<std::string> texts = {"", "abc", std::string(63, 'a'), std::string(64, 'a'),
                                          std::string(5000, 'a') + "b"};
  const std::vector<std::string> patterns = {
      "", "x", "ab", "aab", "aac", "ba", std::string(70, 'a') + "c", std::string(6000, 'a')};
  for (const std::string& text : texts) {
    for (const std::string& pattern : patterns) {
      if (text.find(pattern) != std::string::npos && !pattern.empty()) continue;
      GuardedBuffer a(text + '\0', true);
      GuardedBuffer b(pattern + '\0', true);
      RemoveStringBFromStringA(a.data(), b.data());
      RemoveAllStringBFromStringA(a.data(), b.data());
      EXPECT_EQ(StringBInStringA(a.data(), b.data()), pattern.empty() ? 1U : 0U);
      EXPECT_EQ(a.text(), text);
    }
  }
}

// A text whose first `prefix` bytes lie on read-only pages and the rest on
// writable ones: a write before byte `prefix` faults.
class ReadOnlyPrefixBuffer {
 public:
  ReadOnlyPrefixBuffer(const std::string& bytes, std::size_t prefix) {
    const std::size_t page = pages::Size();
    const std::size_t front = (prefix + page - 1) / page * page;
    mapped_ = front + bytes.size() + page;
    base_ = pages::Map(mapped_);
    data_ = base_ + front - prefix;
    std::memcpy(data_, bytes.data(), bytes.size());
    if (front != 0) pages::Protect(base_, front, true);
  }
  ReadOnlyPrefixBuffer(const ReadOnlyPrefixBuffer&) = delete;
  ReadOnlyPrefixBuffer& operator=(const ReadOnlyPrefixBuffer&) = delete;
  ~ReadOnlyPrefixBuffer() { pages::Unmap(base_, mapped_); }
  char* data() { return data_; }

 private:
  std::size_t mapped_;
  char* base_;
  char* data_;
};

// The earliest byte of any occurrence that RemoveAllStringBFromStringA(text,
// b) removes (the removals done one at a time), or the text's length.
std::size_t EarliestRemovedByte(std::string text, const std::string& b) {
  std::size_t earliest = text.size();
  for (std::uint32_t i = reference::Count(text, b); i != 0; --i) {
    const std::size_t at = text.find(b);
    if (at == std::string::npos) break;
    earliest = std::min(earliest, at);
    text.erase(at, b.size());
  }
  return earliest;
}

// RemoveAllStringBFromStringA writes no byte before the earliest byte of any
// occurrence it removes, also where an occurrence that forms across a
// removal starts before the first original one.
TEST(ReadOnly, RemoveAllWritesNothingBeforeTheEarliestRemovedByte) {
  const std::string x(5000, 'x');
  const std::string y(5000, 'y');
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"caabbyab", "ab"},  // an occurrence forms at 1, before the first original (2)
      {"xabxab", "ab"},
      {"aaaa", "aa"},
      {"cab", "b"},
      {x + "aabb" + y + "ab", "ab"},
      {x + "aaabbbab" + y + "abab", "ab"},
      {x + "abcabc" + y + "abcabc", "abc"},
      {x + "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaab" + y +
           "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaab",
       "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaab"},
  };
  ASSERT_EQ(EarliestRemovedByte("caabbyab", "ab"), 1U);
  for (const auto& c : cases) {
    const std::size_t earliest = EarliestRemovedByte(c.first, c.second);
    ReadOnlyPrefixBuffer buffer(c.first + '\0', earliest);
    RemoveAllStringBFromStringA(buffer.data(), c.second.c_str());
    EXPECT_EQ(std::string(buffer.data()), reference::RemoveAll(c.first, c.second))
        << c.first.substr(0, 16) << "... without " << c.second << ", earliest " << earliest;
  }
}

}  // namespace
