// SPDX-License-Identifier: MIT
// The substring matcher on periodic and non-periodic patterns, long patterns
// and texts built from pieces of the pattern, against the reference model.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "QuibStringLib.h"
#include "exact_buffer.h"
#include "random_texts.h"
#include "reference_model.h"

namespace {

void ExpectSearchMatchesModel(const std::string& a, const std::string& b) {
  auto bufA = ExactBuffer::Text(a, b);  // guards that repeat the pattern
  auto bufB = ExactBuffer::Text(b);
  ASSERT_EQ(StringBInStringA(bufA.data(), bufB.data()), reference::Occurs(a, b));
  ASSERT_EQ(IndexStringBInStringA(bufA.data(), bufB.data()), reference::Index(a, b));
  ASSERT_EQ(CountStringBInStringA(bufA.data(), bufB.data()), reference::Count(a, b));
  RemoveStringBFromStringA(bufA.data(), bufB.data());
  ASSERT_EQ(bufA.bytes(), reference::RemoveFirst(a + '\0', b));
  auto all = ExactBuffer::Text(a, b);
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
    auto a = ExactBuffer::Text(c.a, c.b);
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

// Candidates whose first eight bytes match and whose rest decides: near
// misses that differ from the pattern just past those bytes or at its last,
// and the pattern cut short by the text's end, placed so that they end at,
// before and past the end of a short text and of a long text's first 128
// bytes, with an occurrence after them or none.
TEST(Matcher, CandidatesDecidedPastTheirFirstBytes) {
  for (std::size_t m : {9U, 10U, 16U, 40U}) {
    std::string pattern;
    for (std::size_t k = 0; k < m; ++k) pattern += static_cast<char>('A' + k % 26);
    for (std::size_t differs : {std::size_t{8}, m - 1}) {
      std::string miss = pattern;
      miss[differs] = '#';
      for (std::size_t length : {m + 4, std::size_t{64}, std::size_t{127}, std::size_t{128},
                                 std::size_t{129}, std::size_t{300}}) {
        for (std::size_t end : {m, m + 1, length - 1, length, std::size_t{126}, std::size_t{127},
                                std::size_t{128}, std::size_t{129}, std::size_t{140}}) {
          if (end < m || end > length) continue;
          std::string text(length, 'x');
          text.replace(end - m, m, miss);
          SCOPED_TRACE(std::to_string(m) + " " + std::to_string(differs) + " " +
                       std::to_string(length) + " " + std::to_string(end));
          ExpectSearchMatchesModel(text, pattern);
          if (end + 1 + m <= length) {
            text.replace(end + 1, m, pattern);
            ExpectSearchMatchesModel(text, pattern);
          }
        }
        // The pattern but its last byte at the text's end, and at the end
        // of a long text's first 128 bytes.
        for (std::size_t end : {length, std::size_t{128}}) {
          if (end > length || end < m - 1) continue;
          std::string text(length, 'x');
          text.replace(end - (m - 1), m - 1, pattern.substr(0, m - 1));
          SCOPED_TRACE(std::to_string(m) + " cut " + std::to_string(length));
          ExpectSearchMatchesModel(text, pattern);
        }
      }
    }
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

// Removals of patterns longer than the one-position steps (over 8 bytes)
// where closing a gap forms new occurrences: each pattern nested in itself,
// cut at every point, so that every removal forms the next across its
// junction, at every position of it; patterns of one repeated byte but the last, whose first and
// last bytes match at many positions of each junction (past the few compared whole before the
// matcher takes over); and periodic ones, whose occurrences overlap and whose count taken at the
// start decides how many go. Short and long texts, and patterns long enough for the junction's
// 16-position steps.
TEST(Matcher, RemovesOccurrencesFormedAcrossJunctionsOfLongPatterns) {
  for (std::size_t m : {9U, 12U, 16U, 17U, 24U, 31U, 40U, 64U}) {
    std::string prose;
    while (prose.size() < m) prose += "the quick brown fox ";
    prose.resize(m);
    const std::string patterns[] = {
        prose,
        std::string(m - 1, 'a') + "b",
        "b" + std::string(m - 1, 'a'),
        [m] {
          std::string periodic;
          while (periodic.size() < m) periodic += "abaab";
          periodic.resize(m);
          return periodic;
        }(),
    };
    for (const std::string& pattern : patterns) {
      for (std::size_t levels : {1U, 2U, 5U}) {
        for (std::size_t cut = 1; cut < m; ++cut) {
          std::string nested = pattern;
          for (std::size_t level = 0; level < levels; ++level) {
            nested = pattern.substr(0, cut) + nested + pattern.substr(cut);
          }
          SCOPED_TRACE(pattern + " nested " + std::to_string(levels) + " cut at " +
                       std::to_string(cut));
          ExpectSearchMatchesModel(nested, pattern);
          ExpectSearchMatchesModel("xy" + nested + nested + "z", pattern);
          ExpectSearchMatchesModel(std::string(130, 'c') + nested + pattern, pattern);
          ExpectSearchMatchesModel(std::string(m + 3, 'a') + nested + std::string(m, 'a'), pattern);
        }
      }
    }
  }
}

// The removal of all where occurrences are dense (one after another, a few
// bytes apart, or nested so that more form across junctions) and where
// they turn sparse again: patterns of 2 to 17 bytes (overlapping ones
// among them) at every period up to 140 bytes beyond their length, and in
// runs of occurrences one every few bytes, every 40 to 130 bytes or farther
// apart between stretches without any; each such text whole and cut inside
// its last run, right after an occurrence and within its last bytes; and
// short texts dense with a long pattern's candidates.
TEST(Matcher, RemovesDenseAndSparseOccurrencesAtEveryPeriod) {
  const std::string patterns[] = {", ",
                                  "aa",
                                  "aba",
                                  "the ",
                                  "abcabcab",
                                  "        x",
                                  ":\n        ",
                                  "0123456789abcdef",
                                  "0123456789abcdefg"};
  const std::string filler = "Lorem ipsum dolor sit amet consectetur adipiscing elit sed do. ";
  const std::pair<std::size_t, std::size_t> spreads[] = {{0, 12}, {40, 130}, {100, 300}};
  std::uint32_t seed = 2027;
  const auto draw = [&seed](std::size_t low, std::size_t high) {  // in [low, high]
    seed = seed * 1664525U + 1013904223U;
    return low + (seed >> 8) % (high - low + 1);
  };
  // Texts under 128 bytes with more candidates of a 16-byte pattern (its
  // first and last bytes in place) than their removal compares at once, so
  // that they are removed from as a longer text is.
  const std::string spaced = "a" + std::string(14, 'x') + "b";
  for (std::size_t times = 1; times <= 4; ++times) {
    std::string a = spaced + spaced + spaced;
    for (std::size_t k = 0; k < times; ++k) a += std::string(12, 'a') + std::string(12, 'b');
    SCOPED_TRACE(a);
    auto all = ExactBuffer::Text(a, spaced);
    auto bufB = ExactBuffer::Text(spaced);
    RemoveAllStringBFromStringA(all.data(), bufB.data());
    ASSERT_EQ(all.text(), reference::RemoveAll(a, spaced));
  }
  for (const std::string& pattern : patterns) {
    const std::size_t m = pattern.size();
    // Occurrences at every period from m to m + 140 bytes.
    for (std::size_t period = m; period <= m + 140; ++period) {
      std::string a = "#";
      while (a.size() < 2000) a += pattern + std::string(period - m, '#');
      SCOPED_TRACE("'" + pattern + "' every " + std::to_string(period));
      auto all = ExactBuffer::Text(a, pattern);
      auto bufB = ExactBuffer::Text(pattern);
      RemoveAllStringBFromStringA(all.data(), bufB.data());
      ASSERT_EQ(all.text(), reference::RemoveAll(a, pattern));
    }
    for (const auto& spread : spreads) {
      std::string a;
      std::size_t last = 0;  // where the last occurrence placed starts
      for (int run = 0; run < 4; ++run) {
        for (std::size_t gap = draw(300, 700); gap-- != 0;) a += filler[a.size() % filler.size()];
        for (std::size_t k = draw(3, 40); k-- != 0;) {
          for (std::size_t gap = draw(spread.first, spread.second); gap-- != 0;) {
            a += filler[a.size() % filler.size()];
          }
          last = a.size();
          const std::size_t cut = draw(1, m - 1);
          a += k % 5 == 0 ? pattern.substr(0, cut) + pattern + pattern.substr(cut) : pattern;
        }
      }
      for (std::size_t end :
           {a.size(), last + m, last + m - 1, last + 1, last, last - draw(1, 200)}) {
        SCOPED_TRACE("'" + pattern + "' spread " + std::to_string(spread.second) + " end " +
                     std::to_string(end) + " of " + std::to_string(a.size()));
        const std::string text = a.substr(0, end);
        auto all = ExactBuffer::Text(text, pattern);
        auto bufB = ExactBuffer::Text(pattern);
        RemoveAllStringBFromStringA(all.data(), bufB.data());
        ASSERT_EQ(all.text(), reference::RemoveAll(text, pattern));
      }
    }
  }
}

// The first stretch of a long search, before any set-up, through each of its
// ends: an occurrence or none in the prefix measured first (to byte 576) or
// next (to 2368), or past both; the text ending just before, at and after
// those bounds; a few near misses (candidates that fail), none, one close
// before the first bound, or one every 100 bytes (more than the stretch
// checks, so that the finder takes over from the first left unchecked); and
// the stretch before the first bound without a candidate, with and without
// the pattern's rarest byte ('Q' or 'Z'; without it, the finder skips to
// that byte).
TEST(Matcher, FirstStretchOfALongSearchThroughEachEnd) {
  const std::string pattern = "QabZ";
  const std::string miss = "QxyZ";
  const std::vector<std::vector<std::size_t>> near_misses = {
      {}, {550}, {200, 700, 1500}, {},  // the last: one every 100 bytes
  };
  for (std::size_t length : {600U, 1000U, 2367U, 2368U, 2369U, 2400U, 3000U, 5000U}) {
    for (std::size_t at : {std::size_t{0} - 1, std::size_t{130}, std::size_t{560}, std::size_t{575},
                           std::size_t{600}, std::size_t{2000}, std::size_t{2362},
                           std::size_t{2400}, std::size_t{4000}}) {
      if (at != std::size_t{0} - 1 && at + pattern.size() > length) continue;
      for (std::size_t misses = 0; misses < near_misses.size(); ++misses) {
        for (bool lone_rarest : {false, true}) {
          std::string a(length, 'x');
          std::vector<std::size_t> placed = near_misses[misses];
          if (misses + 1 == near_misses.size()) {
            for (std::size_t k = 150; k < length; k += 100) placed.push_back(k);
          }
          for (std::size_t k : placed) {
            if (k + miss.size() <= length) a.replace(k, miss.size(), miss);
          }
          if (lone_rarest) a.replace(300, 2, "QZ");  // no candidate
          if (at != std::size_t{0} - 1) a.replace(at, pattern.size(), pattern);
          SCOPED_TRACE("length " + std::to_string(length) + " at " + std::to_string(at) +
                       " misses " + std::to_string(misses) + " lone " +
                       std::to_string(lone_rarest));
          ExpectSearchMatchesModel(a, pattern);
          if (misses == 0) {
            ExpectSearchMatchesModel(a, pattern.substr(3));  // one byte: 'Z'
          }
        }
      }
    }
  }
}

// Inputs for each step of the run-time scan (texts of 128 bytes and more),
// at each step width W (16, 32 or 64 positions): the 4W-position block test
// and its W-position lanes, the last step that ends at the last start
// position, the per-position loop for texts shorter than a step, and the
// hand-over to the linear matcher.
TEST(Matcher, EveryStepOfTheRunTimeScan) {
  // One occurrence, candidates rare, at every offset of the first two blocks
  // of the widest step (256 positions each).
  for (std::size_t length : {200U, 1000U}) {
    for (const std::string& b : {std::string("ab"), std::string("abcde"), std::string(17, 'b')}) {
      for (std::size_t at = 0; at < 512 + b.size() && at + b.size() <= length; ++at) {
        std::string a(length, 'x');
        a.replace(at, b.size(), b);
        SCOPED_TRACE("length " + std::to_string(length) + " at " + std::to_string(at));
        ExpectSearchMatchesModel(a, b);
        ExpectSearchMatchesModel(a, b + "y");  // a near miss there
      }
    }
  }
  // The first positions of a long text with every position a candidate
  // (the pattern's first and last bytes are the text's, for m > 2): an occurrence or a
  // near miss at each of them, for patterns up to the longest a step
  // matches whole (16) and the longest the first positions are tested for,
  // and past each, so that the candidates checked there run out at each
  // point and the scan goes on from it.
  for (std::size_t m : {2U, 3U, 9U, 16U, 17U, 50U, 64U, 65U, 66U}) {
    std::string b(m, 'a');
    b[m / 2] = 'b';
    for (std::size_t length : {128U, 129U, 200U}) {
      for (std::size_t at = 0; at < 130 && at + m <= length; ++at) {
        std::string a(length, 'a');
        a.replace(at, m, b);
        SCOPED_TRACE("m " + std::to_string(m) + " length " + std::to_string(length) + " at " +
                     std::to_string(at));
        ExpectSearchMatchesModel(a, b);
        a[at + m / 2] = 'c';  // the near miss
        ExpectSearchMatchesModel(a, b);
      }
    }
  }
  // A text as long as the pattern.
  for (std::size_t length : {128U, 129U, 143U, 144U, 200U, 1000U, 4096U}) {
    SCOPED_TRACE("length " + std::to_string(length));
    std::string x(length, 'q');
    x[length / 2] = 'r';
    EXPECT_EQ(StringBInStringA(&x[0], &x[0]), 1U);
    ExpectSearchMatchesModel(x, x);
  }
  // Texts shorter than the pattern plus a step (of 128 bytes and more, so
  // patterns of 66 bytes and more for the widest step), each with one or two
  // occurrences at every position: the per-position loop, the last step, and
  // the hand-over from each, counted once. Every position is a candidate
  // (first and last bytes match), so the budget runs out early.
  struct Sizes {
    std::size_t m;
    std::size_t longest;  // the longest text, past the pattern plus a step
  };
  for (const Sizes& sizes :
       {Sizes{66, 66 + 65}, Sizes{114, 114 + 65}, Sizes{120, 120 + 33}, Sizes{150, 150 + 17}}) {
    const std::size_t m = sizes.m;
    std::string b(m, 'a');
    b[m / 2] = 'b';
    for (std::size_t length = std::max<std::size_t>(128, m); length <= sizes.longest; ++length) {
      for (std::size_t at = 0; at + m <= length; ++at) {
        std::string a(length, 'a');
        a.replace(at, m, b);
        SCOPED_TRACE("m " + std::to_string(m) + " length " + std::to_string(length) + " at " +
                     std::to_string(at));
        ExpectSearchMatchesModel(a, b);
        if (at + 1 + m <= length) {
          std::string two = a;
          two[at + 1 + m / 2] = 'b';  // a second occurrence at at + 1
          ExpectSearchMatchesModel(two, b);
        }
      }
    }
  }
  // Failed checks at the first position of a call: occurrences followed by
  // near misses whose first and last bytes match, with dense candidates.
  for (std::size_t m : {3U, 16U, 40U, 130U}) {
    std::string b(m, 'a');
    b[m / 2] = 'b';
    std::string miss = b;
    miss[m / 2] = 'c';
    std::string a;
    for (int i = 0; a.size() < 5000; ++i) {
      a += i % 3 == 0 ? b : miss;
      a += std::string(static_cast<std::size_t>(i % 4), 'a');
    }
    SCOPED_TRACE("m " + std::to_string(m));
    ExpectSearchMatchesModel(a, b);
  }
}

// Long texts whose first positions hold no candidate of the pattern and
// not its rarest byte, so that the scan goes over to skipping from one
// occurrence of that byte to the next (texts of about 1 KiB and more): an
// occurrence, several far apart (counted and removed one after another),
// near misses that hold the rarest byte, none at all, the rarest byte
// turning common later (the scan goes back to vector steps), and checks
// that spend the budget.
TEST(Matcher, SkipsToTheRarestByteOfAQuietText) {
  const std::string patterns[] = {"qz",
                                  "zq",
                                  "Jqz",
                                  "b" + std::string(600, 'a'),
                                  std::string(300, 'a') + "b" + std::string(300, 'a'),
                                  "b" + std::string(1100, 'a'),
                                  "b" + std::string(3000, 'a')};
  for (const std::string& b : patterns) {
    std::string miss = b;
    miss[b.size() - 1] = 'y';  // holds the rarest byte, and is no occurrence
    for (std::size_t length : {1000U, 3000U, 20000U}) {
      const std::string quiet(length, 'x');
      SCOPED_TRACE("m " + std::to_string(b.size()) + " length " + std::to_string(length));
      ExpectSearchMatchesModel(quiet, b);
      for (std::size_t at : {std::size_t{0}, std::size_t{700}, length / 2, length - 1}) {
        std::string a = quiet;
        a.replace(at, std::min(b.size(), length - at), b, 0, std::min(b.size(), length - at));
        SCOPED_TRACE("at " + std::to_string(at));
        ExpectSearchMatchesModel(a, b);
      }
      // Occurrences and near misses 2500 bytes apart after a quiet start.
      std::string a = quiet;
      for (std::size_t at = 1500, k = 0; at + b.size() <= a.size(); at += 2500, ++k) {
        a.replace(at, b.size(), k % 2 == 0 ? miss : b);
      }
      ExpectSearchMatchesModel(a, b);
      // The rarest byte turns common: near misses every 40 bytes, then a
      // quiet stretch again (not skipped through a second time) and an
      // occurrence.
      std::string dense = quiet + quiet;
      for (std::size_t at = length; at + b.size() + 40 <= dense.size(); at += 40 + b.size()) {
        dense.replace(at, b.size(), miss);
      }
      dense += std::string(4 * dense.size(), 'x') + b;  // past the measuring after the misses
      ExpectSearchMatchesModel(dense, b);
    }
  }
  // Candidates far apart whose checks each compare far more than the bytes
  // between them, until the budget is spent and the linear matcher goes on:
  // (a^1100 b)^3 a^1100 c, skipped to its last b, in blocks a^1100 b.
  const std::string block = std::string(1100, 'a') + "b";
  const std::string b = block + block + block + std::string(1100, 'a') + "c";
  std::string a(10000, 'x');
  for (int k = 0; k < 20; ++k) a += block;
  ExpectSearchMatchesModel(a, b);
  ExpectSearchMatchesModel(a + b + block + b, b);
}

// The scan starts with the pattern's first and last bytes and ranks its
// bytes once four of its steps have met candidates, then starts again from
// that step with the new filter. Near misses every 8 bytes keep every step
// of every width busy with the first filter; the rarest byte of the pattern
// ('Z') is in none of them, so the ranked filter meets none. An occurrence,
// or two, at each position of the first steps past the early test puts one
// in the step where the filter changes, before it and after it, for a
// pattern matched whole in a step (4 bytes) and one checked byte by byte
// (24 bytes).
TEST(Matcher, RanksItsFilterWhereTheFirstOneKeepsMeetingCandidates) {
  for (const std::string& b : {std::string("aZcd"), "aZ" + std::string(21, 'c') + "d"}) {
    std::string miss = b;
    miss[1] = 'x';
    std::string quiet(2000, 'x');
    for (std::size_t at = 0; at + miss.size() <= quiet.size(); at += 8 + miss.size()) {
      quiet.replace(at, miss.size(), miss);
    }
    SCOPED_TRACE("m " + std::to_string(b.size()));
    ExpectSearchMatchesModel(quiet, b);
    for (std::size_t at = 100; at < 600; at += 3) {
      std::string a = quiet;
      a.replace(at, b.size(), b);
      SCOPED_TRACE("at " + std::to_string(at));
      ExpectSearchMatchesModel(a, b);
      a.replace(at + 40, b.size(), b);
      ExpectSearchMatchesModel(a, b);
    }
  }
}

}  // namespace
