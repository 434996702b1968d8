// Each library function beside the routine a C++ programmer would reach for
// instead, and, for search and removal, beside the composed method of a
// naive implementation (every position tested on a fresh full copy).
//
// Names are group/implementation/size; the report script pairs each
// QuibStringLib row with its peers in the same group.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "QuibStringLib.h"

namespace {

const std::vector<std::int64_t> kSizes = {64, 4 << 10, 64 << 10, 1 << 20};
const std::vector<std::int64_t> kComposedSizes = {64, 4 << 10, 64 << 10};
// Removing every occurrence the composed way rescans from the start for each
// one, so its cost grows with the cube of the size: 64 KiB would take hours.
const std::vector<std::int64_t> kComposedRemoveAllSizes = {64, 1 << 10, 4 << 10};

// English-like text of exactly n bytes: common words, spaces, some
// punctuation.
std::string EnglishText(std::size_t n) {
  static const char* const kWords[] = {
      "the",  "of",   "and",  "to",    "in",     "a",       "is",     "that",  "for",
      "it",   "as",   "was",  "with",  "be",     "by",      "on",     "not",   "he",
      "this", "are",  "or",   "his",   "from",   "at",      "which",  "but",   "have",
      "an",   "had",  "they", "you",   "were",   "their",   "one",    "all",   "we",
      "can",  "her",  "has",  "there", "been",   "if",      "more",   "when",  "will",
      "who",  "so",   "no",   "text",  "string", "library", "buffer", "quick", "brown",
      "over", "lazy", "dog",  "river", "people", "number",  "system", "world", "water"};
  std::mt19937 rng(42);
  std::string text;
  while (text.size() < n) {
    text += kWords[rng() % (sizeof kWords / sizeof kWords[0])];
    text += rng() % 12 == 0 ? ". " : " ";
  }
  text.resize(n);
  return text;
}

// A caller-owned buffer: the text, its terminator and `extra` spare bytes.
struct Buffer {
  explicit Buffer(const std::string& text, std::size_t extra = 0)
      : bytes(text.size() + 1 + extra, '\0') {
    std::memcpy(bytes.data(), text.c_str(), text.size() + 1);
  }
  char* data() { return bytes.data(); }
  std::vector<char> bytes;
};

using Body = std::function<void(benchmark::State&, std::size_t)>;

// Registers body at each size. A `slow` body (quadratic peers and the
// composed method) runs one iteration per repetition from 64 KiB on.
void Register(const std::string& name, const std::vector<std::int64_t>& sizes, Body body,
              bool slow = false) {
  for (std::int64_t size : sizes) {
    auto* bench = benchmark::RegisterBenchmark(name.c_str(), [body](benchmark::State& state) {
      const auto n = static_cast<std::size_t>(state.range(0));
      body(state, n);
      state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
    });
    bench->Arg(size)->Unit(benchmark::kMicrosecond);
    if (slow && size >= (64 << 10)) bench->Iterations(1);
  }
}

// --- The composed method: copy, cut, compare at every position. ----------

std::uint16_t ComposedWindow(char* scratch, char* textA, char* textB, std::uint32_t at,
                             std::uint32_t lenB) {
  CopyString(scratch, textA, 0);
  CutString(scratch, at, lenB);
  return StringCompare(scratch, textB);
}

std::uint32_t ComposedIndex(char* textA, char* textB, std::uint16_t* found) {
  const std::uint32_t lenA = StringLenght(textA);
  const std::uint32_t lenB = StringLenght(textB);
  std::vector<char> scratch(lenA + 1);
  const std::uint32_t positions = lenB <= lenA ? lenA - lenB + 1 : 0;
  std::uint16_t exist = 0;
  std::uint32_t counter = 0;
  while (counter < positions && exist == 0) {
    exist = ComposedWindow(scratch.data(), textA, textB, counter, lenB);
    ++counter;
  }
  if (found != nullptr) *found = exist;
  return counter - 1;
}

std::uint32_t ComposedCount(char* textA, char* textB) {
  const std::uint32_t lenA = StringLenght(textA);
  const std::uint32_t lenB = StringLenght(textB);
  std::vector<char> scratch(lenA + 1);
  const std::uint32_t positions = lenB <= lenA ? lenA - lenB + 1 : 0;
  std::uint32_t count = 0;
  for (std::uint32_t counter = 0; counter < positions; ++counter) {
    count += ComposedWindow(scratch.data(), textA, textB, counter, lenB);
  }
  return count;
}

void ComposedRemove(char* textA, char* textB) {
  const std::uint32_t lenA = StringLenght(textA);
  const std::uint32_t lenB = StringLenght(textB);
  std::uint16_t found = 0;
  const std::uint32_t index = ComposedIndex(textA, textB, &found);
  if (found == 0) return;
  std::vector<char> scratch(lenA + 1);
  CopyString(scratch.data(), textA, 0);
  CutString(scratch.data(), index + lenB, lenA - (index + lenB));
  CopyString(textA, scratch.data(), index);
}

void ComposedRemoveAll(char* textA, char* textB) {
  const std::uint32_t count = ComposedCount(textA, textB);
  for (std::uint32_t i = 0; i < count; ++i) ComposedRemove(textA, textB);
}

// --- Registration. -------------------------------------------------------

void RegisterPrimitives() {
  Register("length/QuibStringLib", kSizes, [](benchmark::State& state, std::size_t n) {
    Buffer a(EnglishText(n));
    for (auto _ : state) benchmark::DoNotOptimize(StringLenght(a.data()));
  });
  Register("length/strlen", kSizes, [](benchmark::State& state, std::size_t n) {
    Buffer a(EnglishText(n));
    for (auto _ : state) benchmark::DoNotOptimize(std::strlen(a.data()));
  });
  Register("compare/QuibStringLib", kSizes, [](benchmark::State& state, std::size_t n) {
    Buffer a(EnglishText(n)), b(EnglishText(n));
    for (auto _ : state) benchmark::DoNotOptimize(StringCompare(a.data(), b.data()));
  });
  Register("compare/strcmp", kSizes, [](benchmark::State& state, std::size_t n) {
    Buffer a(EnglishText(n)), b(EnglishText(n));
    for (auto _ : state) benchmark::DoNotOptimize(std::strcmp(a.data(), b.data()));
  });
  Register("cut/QuibStringLib", kSizes, [](benchmark::State& state, std::size_t n) {
    const std::string text = EnglishText(n);
    Buffer a(text);
    const auto start = static_cast<std::uint32_t>(n / 4);
    for (auto _ : state) {
      std::memcpy(a.data(), text.c_str(), n + 1);
      CutString(a.data(), start, static_cast<std::uint32_t>(n / 2));
      benchmark::ClobberMemory();
    }
  });
  Register("cut/memmove", kSizes, [](benchmark::State& state, std::size_t n) {
    const std::string text = EnglishText(n);
    Buffer a(text);
    for (auto _ : state) {
      std::memcpy(a.data(), text.c_str(), n + 1);
      std::memmove(a.data(), a.data() + n / 4, n / 2);
      a.data()[n / 2] = '\0';
      benchmark::ClobberMemory();
    }
  });
  Register("copy/QuibStringLib", kSizes, [](benchmark::State& state, std::size_t n) {
    Buffer source(EnglishText(n)), target(std::string(), n);
    for (auto _ : state) {
      CopyString(target.data(), source.data(), 0);
      benchmark::ClobberMemory();
    }
  });
  Register("copy/strcpy", kSizes, [](benchmark::State& state, std::size_t n) {
    Buffer source(EnglishText(n)), target(std::string(), n);
    for (auto _ : state) {
      std::strcpy(target.data(), source.data());
      benchmark::ClobberMemory();
    }
  });
}

// Search for a 5-byte pattern that occurs only at the very end of English
// text, and for 'a' x 999 then 'b' in a run of 'a' (shorter texts: half
// their length).
std::string EnglishWithNeedle(std::size_t n) {
  std::string text = EnglishText(n);
  text.replace(n - 5, 5, "fixed");
  return text;
}
std::string AdversarialNeedle(std::size_t n) {
  return std::string(std::min<std::size_t>(999, n / 2 - 1), 'a') + 'b';
}

void RegisterSearch(const std::string& group, std::string (*make_text)(std::size_t),
                    std::string (*make_needle)(std::size_t)) {
  Register(group + "/QuibStringLib", kSizes, [=](benchmark::State& state, std::size_t n) {
    Buffer a(make_text(n)), b(make_needle(n));
    for (auto _ : state) {
      benchmark::DoNotOptimize(IndexStringBInStringA(a.data(), b.data()));
    }
  });
  Register(group + "/string_view_find", kSizes, [=](benchmark::State& state, std::size_t n) {
    Buffer a(make_text(n)), b(make_needle(n));
    for (auto _ : state) {
      benchmark::DoNotOptimize(std::string_view(a.data()).find(b.data()));
    }
  });
  Register(group + "/memmem", kSizes, [=](benchmark::State& state, std::size_t n) {
    Buffer a(make_text(n)), b(make_needle(n));
    for (auto _ : state) {
      benchmark::DoNotOptimize(
          memmem(a.data(), std::strlen(a.data()), b.data(), std::strlen(b.data())));
    }
  });
  Register(
      group + "/composed", kComposedSizes,
      [=](benchmark::State& state, std::size_t n) {
        Buffer a(make_text(n)), b(make_needle(n));
        for (auto _ : state) {
          benchmark::DoNotOptimize(ComposedIndex(a.data(), b.data(), nullptr));
        }
      },
      true);
}

void RegisterSearchFamily() {
  RegisterSearch("index_english", EnglishWithNeedle,
                 [](std::size_t) { return std::string("fixed"); });
  RegisterSearch(
      "index_adversarial", [](std::size_t n) { return std::string(n, 'a'); }, AdversarialNeedle);

  Register("occurs_english/QuibStringLib", kSizes, [](benchmark::State& state, std::size_t n) {
    Buffer a(EnglishWithNeedle(n)), b(std::string("fixed"));
    for (auto _ : state) benchmark::DoNotOptimize(StringBInStringA(a.data(), b.data()));
  });
  Register("occurs_english/strstr", kSizes, [](benchmark::State& state, std::size_t n) {
    Buffer a(EnglishWithNeedle(n)), b(std::string("fixed"));
    for (auto _ : state) benchmark::DoNotOptimize(std::strstr(a.data(), b.data()));
  });
  Register(
      "occurs_english/composed", kComposedSizes,
      [](benchmark::State& state, std::size_t n) {
        Buffer a(EnglishWithNeedle(n)), b(std::string("fixed"));
        std::uint16_t found = 0;
        for (auto _ : state) {
          ComposedIndex(a.data(), b.data(), &found);
          benchmark::DoNotOptimize(found);
        }
      },
      true);

  Register("count_english/QuibStringLib", kSizes, [](benchmark::State& state, std::size_t n) {
    Buffer a(EnglishText(n)), b(std::string("the "));
    for (auto _ : state) benchmark::DoNotOptimize(CountStringBInStringA(a.data(), b.data()));
  });
  Register("count_english/find_loop", kSizes, [](benchmark::State& state, std::size_t n) {
    const std::string a = EnglishText(n);
    for (auto _ : state) {
      std::uint32_t count = 0;
      for (auto at = a.find("the "); at != std::string::npos; at = a.find("the ", at + 1)) {
        ++count;
      }
      benchmark::DoNotOptimize(count);
    }
  });
  Register(
      "count_english/composed", kComposedSizes,
      [](benchmark::State& state, std::size_t n) {
        Buffer a(EnglishText(n)), b(std::string("the "));
        for (auto _ : state) benchmark::DoNotOptimize(ComposedCount(a.data(), b.data()));
      },
      true);
  Register("count_adversarial/QuibStringLib", kSizes, [](benchmark::State& state, std::size_t n) {
    Buffer a(std::string(n, 'a')), b(AdversarialNeedle(n));
    for (auto _ : state) benchmark::DoNotOptimize(CountStringBInStringA(a.data(), b.data()));
  });
  Register("count_adversarial/find_loop", kSizes, [](benchmark::State& state, std::size_t n) {
    const std::string a(n, 'a');
    const std::string b = AdversarialNeedle(n);
    for (auto _ : state) {
      std::uint32_t count = 0;
      for (auto at = a.find(b); at != std::string::npos; at = a.find(b, at + 1)) ++count;
      benchmark::DoNotOptimize(count);
    }
  });
}

// Removal benchmarks restore the text before every call; the peers pay the
// same copy.
Body RestoreAndRemove(std::string (*make_text)(std::size_t), std::string pattern,
                      void (*remove)(char*, char*)) {
  return [=](benchmark::State& state, std::size_t n) {
    const std::string text = make_text(n);
    Buffer a(text), b(pattern);
    for (auto _ : state) {
      std::memcpy(a.data(), text.c_str(), n + 1);
      remove(a.data(), b.data());
      benchmark::ClobberMemory();
    }
  };
}

void RegisterRemoval() {
  Register("remove_first/QuibStringLib", kSizes,
           RestoreAndRemove(EnglishWithNeedle, "fixed", RemoveStringBFromStringA));
  Register("remove_first/find_erase", kSizes, [](benchmark::State& state, std::size_t n) {
    const std::string text = EnglishWithNeedle(n);
    std::string s;
    s.reserve(n);
    for (auto _ : state) {
      s.assign(text);
      const auto at = s.find("fixed");
      if (at != std::string::npos) s.erase(at, 5);
      benchmark::ClobberMemory();
    }
  });
  Register("remove_first/composed", kComposedSizes,
           RestoreAndRemove(EnglishWithNeedle, "fixed", ComposedRemove), true);

  struct Case {
    const char* group;
    const char* pattern;
  };
  for (Case c : {Case{"remove_all_spaces", " "}, Case{"remove_all_the", "the "}}) {
    const std::string pattern = c.pattern;
    const std::string group = c.group;
    Register(group + "/QuibStringLib", kSizes,
             RestoreAndRemove(EnglishText, pattern, RemoveAllStringBFromStringA));
    if (pattern.size() == 1) {
      Register(group + "/erase_remove", kSizes, [=](benchmark::State& state, std::size_t n) {
        const std::string text = EnglishText(n);
        std::string s;
        s.reserve(n);
        for (auto _ : state) {
          s.assign(text);
          s.erase(std::remove(s.begin(), s.end(), pattern[0]), s.end());
          benchmark::ClobberMemory();
        }
      });
    }
    Register(
        group + "/find_erase_loop", kSizes,
        [=](benchmark::State& state, std::size_t n) {
          const std::string text = EnglishText(n);
          std::string s;
          s.reserve(n);
          for (auto _ : state) {
            s.assign(text);
            for (auto at = s.find(pattern); at != std::string::npos; at = s.find(pattern, at)) {
              s.erase(at, pattern.size());
            }
            benchmark::ClobberMemory();
          }
        },
        true);
    Register(group + "/composed", kComposedRemoveAllSizes,
             RestoreAndRemove(EnglishText, pattern, ComposedRemoveAll), true);
  }
}

void RegisterCharactersJoiningReversing() {
  // 'Z' never occurs in the text: every query scans it all.
  Register("char_in/QuibStringLib", kSizes, [](benchmark::State& state, std::size_t n) {
    Buffer a(EnglishText(n));
    for (auto _ : state) benchmark::DoNotOptimize(CharInString(a.data(), 'Z'));
  });
  Register("char_in/strchr", kSizes, [](benchmark::State& state, std::size_t n) {
    Buffer a(EnglishText(n));
    for (auto _ : state) benchmark::DoNotOptimize(std::strchr(a.data(), 'Z'));
  });
  Register("char_index/QuibStringLib", kSizes, [](benchmark::State& state, std::size_t n) {
    Buffer a(EnglishText(n));
    for (auto _ : state) benchmark::DoNotOptimize(IndexCharInString(a.data(), 'Z'));
  });
  Register("char_index/memchr", kSizes, [](benchmark::State& state, std::size_t n) {
    Buffer a(EnglishText(n));
    for (auto _ : state) benchmark::DoNotOptimize(std::memchr(a.data(), 'Z', n));
  });
  Register("char_count/QuibStringLib", kSizes, [](benchmark::State& state, std::size_t n) {
    Buffer a(EnglishText(n));
    for (auto _ : state) benchmark::DoNotOptimize(CountCharInString(a.data(), 'e'));
  });
  Register("char_count/std_count", kSizes, [](benchmark::State& state, std::size_t n) {
    const std::string a = EnglishText(n);
    for (auto _ : state) benchmark::DoNotOptimize(std::count(a.begin(), a.end(), 'e'));
  });
  Register("link/QuibStringLib", kSizes, [](benchmark::State& state, std::size_t n) {
    Buffer a(EnglishText(n / 2), n - n / 2), b(EnglishText(n - n / 2));
    for (auto _ : state) {
      a.data()[n / 2] = '\0';
      LinkingString(a.data(), b.data());
      benchmark::ClobberMemory();
    }
  });
  Register("link/strcat", kSizes, [](benchmark::State& state, std::size_t n) {
    Buffer a(EnglishText(n / 2), n - n / 2), b(EnglishText(n - n / 2));
    for (auto _ : state) {
      a.data()[n / 2] = '\0';
      std::strcat(a.data(), b.data());
      benchmark::ClobberMemory();
    }
  });
  Register("reverse/QuibStringLib", kSizes, [](benchmark::State& state, std::size_t n) {
    Buffer a(EnglishText(n));
    for (auto _ : state) {
      ReverseString(a.data());
      benchmark::ClobberMemory();
    }
  });
  Register("reverse/std_reverse", kSizes, [](benchmark::State& state, std::size_t n) {
    std::string a = EnglishText(n);
    for (auto _ : state) {
      std::reverse(a.begin(), a.end());
      benchmark::ClobberMemory();
    }
  });
}

}  // namespace

int main(int argc, char** argv) {
  RegisterPrimitives();
  RegisterSearchFamily();
  RegisterRemoval();
  RegisterCharactersJoiningReversing();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
