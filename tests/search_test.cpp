// SPDX-License-Identifier: MIT
// Searching for, counting and removing one text inside another.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "QuibStringLib.h"
#include "exact_buffer.h"
#include "reference_model.h"

namespace {

constexpr std::uint32_t kAllBits = 0xFFFFFFFFU;

struct SearchCase {
  std::string a, b;
  std::uint16_t occurs;
  std::uint32_t index, count;
};

TEST(Search, OccursIndexAndCount) {
  const std::vector<SearchCase> cases = {
      {"abc", "bc", 1, 1, 1},   // match at the last start position
      {"abc", "abc", 1, 0, 1},  // a text in itself
      {"b", "b", 1, 0, 1},
      {"abc", "x", 0, 2, 0},  // absent: lenA - lenB
      {"hello", "lo!", 0, 2, 0},
      {"aaa", "aa", 1, 0, 2},  // overlapping occurrences each count
      {"aaaa", "aa", 1, 0, 3},
      {"abababa", "aba", 1, 0, 3},
      {"ab", "abc", 0, kAllBits, 0},  // longer textB: no start position
      {"a", "abc", 0, kAllBits, 0},
      {"", "a", 0, kAllBits, 0},
      {"abc", "", 1, 0, 4},  // empty textB: every start position
      {"", "", 1, 0, 1},
      {"hello world", "world", 1, 6, 1},
      {"hello world", "hello", 1, 0, 1},
      {"hello world", "o", 1, 4, 2},
      {"abcbe", "b", 1, 1, 2},
      {"xx\x80\xFFyy\x80\xFF", "\x80\xFF", 1, 2, 2},
      {"\x80\x80\x80", "\x80\x81", 0, 1, 0},
      // one byte past the short texts: found, and absent (measured in the same pass)
      {std::string(300, 'a') + "x", "x", 1, 300, 1},
      {std::string(300, 'a'), "x", 0, 299, 0},
  };
  for (const auto& c : cases) {
    auto a = ExactBuffer::Text(c.a, c.b);  // guards that repeat the pattern
    auto b = ExactBuffer::Text(c.b);
    SCOPED_TRACE('"' + c.a + "\" / \"" + c.b + '"');
    EXPECT_EQ(StringBInStringA(a.data(), b.data()), c.occurs);
    EXPECT_EQ(IndexStringBInStringA(a.data(), b.data()), c.index);
    EXPECT_EQ(CountStringBInStringA(a.data(), b.data()), c.count);
    EXPECT_EQ(a.text(), c.a);  // searching writes nothing
  }
}

struct RemoveCase {
  std::string a, b, result;
};

void ExpectRemovals(void (*remove)(char*, char*), const std::vector<RemoveCase>& cases) {
  for (const auto& c : cases) {
    auto a = ExactBuffer::Text(c.a, c.b);  // guards that repeat the pattern
    auto b = ExactBuffer::Text(c.b);
    remove(a.data(), b.data());
    EXPECT_EQ(a.text(), c.result) << '"' << c.a << "\" - \"" << c.b << '"';
  }
}

TEST(RemoveStringBFromStringA, RemovesFirstOccurrenceOnly) {
  const std::vector<RemoveCase> cases = {
      {"abcbe", "b", "acbe"},
      {"b", "b", ""},
      {"abc", "", "abc"},
      {"hello world", "o", "hell world"},
      {"aaa", "aa", "a"},
      {"xabxab", "ab", "xxab"},
      {"abc", "abc", ""},
      {"abc", "c", "ab"},
      {"\x80\xFF\x80", "\xFF", "\x80\x80"},
  };
  ExpectRemovals(RemoveStringBFromStringA, cases);
}

// When textB does not occur nothing is lost: neither the last lenB bytes of a
// text that lacks textB, nor anything when textB is longer than textA.
TEST(RemoveStringBFromStringA, AbsentTextBLeavesBufferUntouched) {
  const std::vector<RemoveCase> cases = {
      {"abc", "x", "abc"}, {"abcdef", "ef!", "abcdef"}, {"ab", "abc", "ab"},
      {"", "a", ""},       {"a", "aaaa", "a"},
  };
  for (const auto& c : cases) {
    auto a = ExactBuffer::Text(c.a);
    auto b = ExactBuffer::Text(c.b);
    const std::string before = a.bytes();
    RemoveStringBFromStringA(a.data(), b.data());
    EXPECT_EQ(a.bytes(), before) << '"' << c.a << "\" - \"" << c.b << '"';
  }
}

TEST(RemoveStringBFromStringA, LeavesBytesAfterNewTerminator) {
  auto a = ExactBuffer::Text("abcbe");
  auto b = ExactBuffer::Text("b");
  RemoveStringBFromStringA(a.data(), b.data());
  EXPECT_EQ(a.bytes(), std::string("acbe\0\0", 6));
}

TEST(RemoveAllStringBFromStringA, RemovesAsManyAsCountedAtStart) {
  const std::vector<RemoveCase> cases = {
      {"abcbe", "b", "ace"},
      {"xabxab", "ab", "xx"},  // the occurrence ending at the last byte
      {"abb", "b", "a"},
      {"hello world", "o", "hell wrld"},
      {"abc", "", "abc"},  // empty textB: unchanged
      {"", "", ""},
      {"aaa", "aa", "a"},  // second counted removal finds nothing
      {"xaaax", "aa", "xax"},
      {"aabb", "ab", "ab"},      // counted once: the occurrence formed by
      {"aaabbb", "ab", "aabb"},  // closing the gap stays
      {"aabbab", "ab", "ab"},    // two counted: the second is the formed one
      {"abab", "ab", ""},
      {"abc", "x", "abc"},
      {"abc", "abcd", "abc"},
      {"\x80\x80\xFF\xFF", "\x80\xFF", "\x80\xFF"},
  };
  ExpectRemovals(RemoveAllStringBFromStringA, cases);
}

std::string Repeat(const std::string& piece, std::size_t times) {
  std::string text;
  for (std::size_t i = 0; i < times; ++i) text += piece;
  return text;
}

// Texts of 16 to 2100 bytes, against the model, each shaped for one turn
// the removal's search of a text under 2048 bytes can take: candidates of
// the first, middle and last bytes that are no occurrence (the search
// starts again from that block with the pattern's rarest bytes), true
// occurrences too dense to compare one by one (it hands over to the
// finder), quiet stretches skipped to the rarest byte, and texts whose last
// position ends a word of 64.
TEST(RemoveAllStringBFromStringA, EveryTurnOfTheSearchUnder2048Bytes) {
  const std::string a900(900, 'a');
  const std::vector<std::pair<std::string, std::string>> cases = {
      {Repeat("ab", 8), "ab"},                    // 16 bytes, every pair
      {Repeat("xyzw", 7) + "ab", "wab"},          // 30: steps of 16 and one ending at the end
      {Repeat("xyzw", 8) + "ab", "ab"},           // 34: 33 positions
      {Repeat("xyzw", 15) + "abc", "abc"},        // 63 positions: steps of 16 alone
      {Repeat("ab", 65), "bab"},                  // 128 positions: steps of 16 in two words
      {Repeat("ab", 257), "bab"},                 // 512 positions: whole words only
      {Repeat("ab", 100) + "ab", "aba"},          // overlapping occurrences
      {a900 + "b" + a900, "aaaaaaaabaaaaaaa"},    // first and last bytes everywhere: refiltered
      {a900, "aaaaaaaabaaaaaaa"},                 // refiltered, and nothing
      {Repeat("    x = y;\n", 90), "    q    "},  // runs of spaces: refiltered by 'q'
      {Repeat("    x = y;\n", 90), "        "},   // no other filter: to the finder
      {std::string(1500, 'a'), std::string(40, 'a')},  // occurrences too dense
      {Repeat("aaaaab", 300), "aaaaabaaaaab"},         // dense after the refilter too
      {std::string(700, 'x') + "needle" + std::string(700, 'x'), "needle"},  // skipped to 'd'
      {std::string(1900, 'x'), "needle"},                                    // skipped to the end
      {std::string(1200, 'x') + Repeat("0123456789", 12), Repeat("0123456789", 10)},
      {std::string(2047, 'a'), "ab"},  // the longest text of the mask
      {std::string(2100, 'a') + "ab", "ab"},
  };
  for (const auto& c : cases) {
    auto a = ExactBuffer::Text(c.first, c.second);
    auto b = ExactBuffer::Text(c.second);
    RemoveAllStringBFromStringA(a.data(), b.data());
    EXPECT_EQ(a.text(), reference::RemoveAll(c.first, c.second))
        << c.first.size() << " bytes - \"" << c.second << '"';
  }
}

}  // namespace

namespace {

// textB pointing into textA. The searches only read, so they answer as for
// a copy of textB. The removals do not allow it (the text they compare with
// is the one they rewrite): their result is unspecified, but it is still a
// zero-terminated text within textA's old bytes, and nothing outside them is
// touched (the buffer is exact, so AddressSanitizer would report it).
TEST(Aliasing, SearchesAnswerAsForACopyRemovalsStayInside) {
  const std::vector<std::pair<std::string, std::size_t>> cases = {
      {"aa", 1},
      {"abab", 2},
      {"aaaa", 0},
      {"abcabcabc", 3},
      {"xaaax", 1},
      {"abcbe", 3},
      {"a", 0},
      {"aaaaaaaaab", 5},
      {std::string(100, 'a') + "b" + std::string(100, 'a'), 50},
      {std::string(300, 'x') + "yx", 150},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE('"' + c.first + "\" from " + std::to_string(c.second));
    const std::string b = c.first.substr(c.second);
    auto a = ExactBuffer::Text(c.first);
    char* inside = a.data() + c.second;
    EXPECT_EQ(StringBInStringA(a.data(), inside), reference::Occurs(c.first, b));
    EXPECT_EQ(IndexStringBInStringA(a.data(), inside), reference::Index(c.first, b));
    EXPECT_EQ(CountStringBInStringA(a.data(), inside), reference::Count(c.first, b));
    using Remove = void (*)(char*, char*);
    for (Remove remove : {Remove{RemoveStringBFromStringA}, Remove{RemoveAllStringBFromStringA}}) {
      auto removed = ExactBuffer::Text(c.first);
      remove(removed.data(), removed.data() + c.second);
      EXPECT_NE(std::memchr(removed.data(), '\0', removed.size()), nullptr);
    }
  }
}

}  // namespace
