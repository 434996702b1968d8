// SPDX-License-Identifier: MIT
// Each library function beside the fastest standard routine that does the
// same whole job from zero-terminated buffers, and the search and removal
// functions on the worst inputs we know for them.
//
// Every benchmark rotates through several different texts of its size, so
// that the branch predictor cannot learn one text; run with
// --benchmark_enable_random_interleaving=true so that neither side always
// runs second on a trained predictor. Functions that change their text
// restore it in both the library's loop and the peer's, in the same way.
//
// Names are group/implementation/size; the report script pairs each
// QuibStringLib row with the peers of its group.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "QuibStringLib.h"
#include "peers.h"

namespace {

const std::vector<std::size_t> kSizes = {16, 64, 4 << 10, 1 << 20};
constexpr std::size_t kWorstSize = 1 << 20;

// English-like text of exactly n bytes: common words, spaces, some
// punctuation. Different seeds give different texts.
std::string EnglishText(std::size_t n, std::uint32_t seed) {
  static const char* const kWords[] = {
      "the",  "of",   "and",  "to",    "in",     "a",       "is",     "that",  "for",
      "it",   "as",   "was",  "with",  "be",     "by",      "on",     "not",   "he",
      "this", "are",  "or",   "his",   "from",   "at",      "which",  "but",   "have",
      "an",   "had",  "they", "you",   "were",   "their",   "one",    "all",   "we",
      "can",  "her",  "has",  "there", "been",   "if",      "more",   "when",  "will",
      "who",  "so",   "no",   "text",  "string", "library", "buffer", "quick", "brown",
      "over", "lazy", "dog",  "river", "people", "number",  "system", "world", "water"};
  std::mt19937 rng(seed);
  std::string text;
  while (text.size() < n) {
    text += kWords[rng() % (sizeof kWords / sizeof kWords[0])];
    text += rng() % 12 == 0 ? ". " : " ";
  }
  text.resize(n);
  return text;
}

// Enough different texts that the branch predictor cannot learn them, at
// least 256 KiB of text per size (16384 texts of 16 bytes, 4096 of 64, 256
// of 4 KiB, 2 of 1 MiB): with 512 texts of 16 or 64 bytes, a processor here
// learned the branches of a byte-by-byte loop over all of them, which then
// ran two to five times as fast as on text it had not seen. And few enough
// that they stay in the cache between iterations: with more, how much of
// them the last-level cache keeps, which other tenants of this machine
// share, made equal calls differ by up to 3x.
std::size_t TextCount(std::size_t n) {
  return std::max(std::clamp<std::size_t>((1 << 20) / n, 2, 512), (1 << 18) / n);
}

// Caller-owned buffers: each text, its terminator and `extra` spare bytes,
// beside the text as it was, for restoring.
struct Texts {
  std::vector<std::string> original;
  std::vector<std::vector<char>> buffer;

  void Add(const std::string& text, std::size_t extra = 0) {
    original.push_back(text);
    buffer.emplace_back(text.size() + 1 + extra, '\0');
    std::memcpy(buffer.back().data(), text.c_str(), text.size() + 1);
  }
  std::size_t size() const { return buffer.size(); }
  char* data(std::size_t k) { return buffer[k].data(); }
  // Puts back bytes [from, from + count) of text k.
  void Restore(std::size_t k, std::size_t from, std::size_t count) {
    std::memcpy(buffer[k].data() + from, original[k].c_str() + from, count);
  }
};

Texts English(std::size_t n, std::uint32_t seed = 1, std::size_t extra = 0) {
  Texts texts;
  for (std::size_t k = 0; k < TextCount(n); ++k) {
    texts.Add(EnglishText(n, seed + static_cast<std::uint32_t>(k)), extra);
  }
  return texts;
}

// Runs op(k) once per iteration on text k, k rotating through the texts.
template <typename Op>
void Rotate(benchmark::State& state, std::size_t count, Op op) {
  std::size_t k = 0;
  for (auto _ : state) {
    op(k);
    k = k + 1 == count ? 0 : k + 1;
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}

using Body = std::function<void(benchmark::State&, std::size_t)>;

void Register(const std::string& name, const std::vector<std::size_t>& sizes, const Body& body) {
  for (std::size_t size : sizes) {
    benchmark::RegisterBenchmark(
        name.c_str(),
        [body](benchmark::State& state) { body(state, static_cast<std::size_t>(state.range(0))); })
        ->Arg(static_cast<std::int64_t>(size))
        ->Unit(benchmark::kMicrosecond);
  }
}

// --- Primitives ----------------------------------------------------------

void RegisterPrimitives() {
  Register("length/QuibStringLib", kSizes, [](benchmark::State& state, std::size_t n) {
    Texts a = English(n);
    Rotate(state, a.size(),
           [&](std::size_t k) { benchmark::DoNotOptimize(StringLenght(a.data(k))); });
  });
  Register("length/strlen", kSizes, [](benchmark::State& state, std::size_t n) {
    Texts a = English(n);
    Rotate(state, a.size(),
           [&](std::size_t k) { benchmark::DoNotOptimize(std::strlen(a.data(k))); });
  });

  // Equal texts in different buffers: the whole of both is compared.
  Register("compare/QuibStringLib", kSizes, [](benchmark::State& state, std::size_t n) {
    Texts a = English(n), b = English(n);
    Rotate(state, a.size(),
           [&](std::size_t k) { benchmark::DoNotOptimize(StringCompare(a.data(k), b.data(k))); });
  });
  Register("compare/strcmp", kSizes, [](benchmark::State& state, std::size_t n) {
    Texts a = English(n), b = English(n);
    Rotate(state, a.size(), [&](std::size_t k) {
      benchmark::DoNotOptimize(std::strcmp(a.data(k), b.data(k)) == 0);
    });
  });

  // Keep the quarter that starts halfway; the moved bytes are put back.
  const auto cut = [](const std::function<void(char*, std::size_t, std::size_t)>& op) {
    return [op](benchmark::State& state, std::size_t n) {
      Texts a = English(n);
      Rotate(state, a.size(), [&](std::size_t k) {
        op(a.data(k), n / 2, n / 4);
        benchmark::ClobberMemory();
        a.Restore(k, 0, n / 4 + 1);
      });
    };
  };
  Register("cut/QuibStringLib", kSizes, cut([](char* text, std::size_t start, std::size_t size) {
             CutString(text, static_cast<std::uint32_t>(start), static_cast<std::uint32_t>(size));
           }));
  Register("cut/memchr_memmove", kSizes, cut([](char* text, std::size_t start, std::size_t size) {
             if (std::memchr(text, 0, start) != nullptr) {
               text[0] = '\0';
               return;
             }
             const void* end = std::memchr(text + start, 0, size);
             const std::size_t kept =
                 end != nullptr
                     ? static_cast<std::size_t>(static_cast<const char*>(end) - (text + start))
                     : size;
             std::memmove(text, text + start, kept);
             text[kept] = '\0';
           }));
  Register("cut/strlen_memmove", kSizes, cut([](char* text, std::size_t start, std::size_t size) {
             const std::size_t length = std::strlen(text);
             const std::size_t kept = start > length ? 0 : std::min(size, length - start);
             std::memmove(text, text + std::min(start, length), kept);
             text[kept] = '\0';
           }));

  Register("copy/QuibStringLib", kSizes, [](benchmark::State& state, std::size_t n) {
    Texts source = English(n);
    std::vector<char> target(n + 1);
    Rotate(state, source.size(), [&](std::size_t k) {
      CopyString(target.data(), source.data(k), 0);
      benchmark::ClobberMemory();
    });
  });
  Register("copy/strcpy", kSizes, [](benchmark::State& state, std::size_t n) {
    Texts source = English(n);
    std::vector<char> target(n + 1);
    Rotate(state, source.size(), [&](std::size_t k) {
      std::strcpy(target.data(), source.data(k));
      benchmark::ClobberMemory();
    });
  });

  // Half a text appended to half a text; the old terminator is put back.
  const auto link = [](void (*op)(char*, char*)) {
    return [op](benchmark::State& state, std::size_t n) {
      Texts a = English(n / 2, 1, n - n / 2), b = English(n - n / 2, 7);
      Rotate(state, a.size(), [&](std::size_t k) {
        op(a.data(k), b.data(k));
        benchmark::ClobberMemory();
        a.data(k)[n / 2] = '\0';
      });
    };
  };
  Register("link/QuibStringLib", kSizes, link([](char* x, char* y) { LinkingString(x, y); }));
  Register("link/strcat", kSizes, link([](char* x, char* y) { std::strcat(x, y); }));
}

// --- Search and removal on English text -----------------------------------

// English text with `pattern`, which occurs nowhere else, planted at 90% of
// its length (or as late as it fits).
Texts EnglishWithPattern(std::size_t n, const std::string& pattern) {
  Texts texts;
  for (std::size_t k = 0; k < TextCount(n); ++k) {
    std::string text = EnglishText(n, 100 + static_cast<std::uint32_t>(k));
    const std::size_t at = std::min(n * 9 / 10, n - pattern.size() - 1);
    text.replace(at, pattern.size(), pattern);
    texts.Add(text);
  }
  return texts;
}

std::size_t FoundAt(const char* text, const char* pattern) {
  const char* found = std::strstr(text, pattern);
  return found != nullptr ? static_cast<std::size_t>(found - text) : std::strlen(text);
}

void RegisterEnglishSearch(const std::string& pattern) {
  const std::string length = std::to_string(pattern.size());
  std::vector<std::size_t> sizes;
  for (std::size_t size : kSizes) {
    if (size >= 2 * pattern.size()) sizes.push_back(size);
  }
  // p is a buffer holding the pattern.
  Register("occurs_" + length + "/QuibStringLib", sizes,
           [pattern](benchmark::State& state, std::size_t n) {
             Texts a = EnglishWithPattern(n, pattern);
             std::string p = pattern;
             Rotate(state, a.size(), [&](std::size_t k) {
               benchmark::DoNotOptimize(StringBInStringA(a.data(k), p.data()));
             });
           });
  Register("occurs_" + length + "/strstr", sizes,
           [pattern](benchmark::State& state, std::size_t n) {
             Texts a = EnglishWithPattern(n, pattern);
             Rotate(state, a.size(), [&](std::size_t k) {
               benchmark::DoNotOptimize(std::strstr(a.data(k), pattern.c_str()) != nullptr);
             });
           });
  Register("occurs_" + length + "/string_view_find", sizes,
           [pattern](benchmark::State& state, std::size_t n) {
             Texts a = EnglishWithPattern(n, pattern);
             Rotate(state, a.size(), [&](std::size_t k) {
               benchmark::DoNotOptimize(std::string_view(a.data(k)).find(pattern.c_str()) !=
                                        std::string_view::npos);
             });
           });
  Register("index_" + length + "/QuibStringLib", sizes,
           [pattern](benchmark::State& state, std::size_t n) {
             Texts a = EnglishWithPattern(n, pattern);
             std::string p = pattern;
             Rotate(state, a.size(), [&](std::size_t k) {
               benchmark::DoNotOptimize(IndexStringBInStringA(a.data(k), p.data()));
             });
           });
  Register("index_" + length + "/strstr", sizes, [pattern](benchmark::State& state, std::size_t n) {
    Texts a = EnglishWithPattern(n, pattern);
    Rotate(state, a.size(),
           [&](std::size_t k) { benchmark::DoNotOptimize(FoundAt(a.data(k), pattern.c_str())); });
  });
  Register("index_" + length + "/string_view_find", sizes,
           [pattern](benchmark::State& state, std::size_t n) {
             Texts a = EnglishWithPattern(n, pattern);
             Rotate(state, a.size(), [&](std::size_t k) {
               benchmark::DoNotOptimize(std::string_view(a.data(k)).find(pattern.c_str()));
             });
           });
  // The tail from the occurrence on is put back.
  const auto remove_first = [pattern](void (*op)(char*, char*)) {
    return [pattern, op](benchmark::State& state, std::size_t n) {
      Texts a = EnglishWithPattern(n, pattern);
      std::string p = pattern;
      const std::size_t at = FoundAt(a.data(0), p.c_str());
      Rotate(state, a.size(), [&](std::size_t k) {
        op(a.data(k), p.data());
        benchmark::ClobberMemory();
        a.Restore(k, at, n - at + 1);
      });
    };
  };
  Register("remove_first_" + length + "/QuibStringLib", sizes,
           remove_first([](char* x, char* y) { RemoveStringBFromStringA(x, y); }));
  Register("remove_first_" + length + "/strstr_memmove", sizes, remove_first([](char* x, char* y) {
             char* found = std::strstr(x, y);
             if (found == nullptr) return;
             const std::size_t length = std::strlen(y);
             std::memmove(found, found + length, std::strlen(found + length) + 1);
           }));
}

// Counting with strstr: every start position after an occurrence is tried
// again, so that overlapping occurrences count.
void RegisterEnglishCountAndRemoveAll() {
  Register("count_the/QuibStringLib", kSizes, [](benchmark::State& state, std::size_t n) {
    Texts a = English(n);
    char pattern[] = "the ";
    Rotate(state, a.size(), [&](std::size_t k) {
      benchmark::DoNotOptimize(CountStringBInStringA(a.data(k), pattern));
    });
  });
  Register("count_the/strstr_loop", kSizes, [](benchmark::State& state, std::size_t n) {
    Texts a = English(n);
    Rotate(state, a.size(),
           [&](std::size_t k) { benchmark::DoNotOptimize(StrstrCount(a.data(k), "the ")); });
  });
  // The whole text is put back after each removal.
  const auto remove_all = [](const char* pattern, void (*op)(char*, char*)) {
    return [pattern, op](benchmark::State& state, std::size_t n) {
      Texts a = English(n);
      std::string p = pattern;
      Rotate(state, a.size(), [&](std::size_t k) {
        op(a.data(k), p.data());
        benchmark::ClobberMemory();
        a.Restore(k, 0, n + 1);
      });
    };
  };
  Register("remove_all_the/QuibStringLib", kSizes,
           remove_all("the ", [](char* x, char* y) { RemoveAllStringBFromStringA(x, y); }));
  Register("remove_all_the/strstr_compact", kSizes,
           remove_all("the ", [](char* x, char* y) { StrstrRemoveAll(x, y); }));
  Register("remove_all_space/QuibStringLib", kSizes,
           remove_all(" ", [](char* x, char* y) { RemoveAllStringBFromStringA(x, y); }));
  Register("remove_all_space/erase_remove", kSizes, remove_all(" ", [](char* x, char* y) {
             char* end = std::remove(x, x + std::strlen(x), y[0]);
             *end = '\0';
           }));
}

// --- Character queries, joining and reversing -----------------------------

// English text with `c` planted at `places` evenly spread positions, the
// last one the text's last byte.
Texts EnglishWithChar(std::size_t n, char c, std::size_t places) {
  Texts texts;
  for (std::size_t k = 0; k < TextCount(n); ++k) {
    std::string text = EnglishText(n, 200 + static_cast<std::uint32_t>(k));
    for (std::size_t i = 1; i <= places; ++i) text[n * i / places - 1] = c;
    texts.Add(text);
  }
  return texts;
}

void RegisterCharacters() {
  Register("char_in/QuibStringLib", kSizes, [](benchmark::State& state, std::size_t n) {
    Texts a = EnglishWithChar(n, '#', 1);
    Rotate(state, a.size(),
           [&](std::size_t k) { benchmark::DoNotOptimize(CharInString(a.data(k), '#')); });
  });
  Register("char_in/strchr", kSizes, [](benchmark::State& state, std::size_t n) {
    Texts a = EnglishWithChar(n, '#', 1);
    Rotate(state, a.size(), [&](std::size_t k) {
      benchmark::DoNotOptimize(std::strchr(a.data(k), '#') != nullptr);
    });
  });
  Register("char_index/QuibStringLib", kSizes, [](benchmark::State& state, std::size_t n) {
    Texts a = EnglishWithChar(n, '#', 1);
    Rotate(state, a.size(),
           [&](std::size_t k) { benchmark::DoNotOptimize(IndexCharInString(a.data(k), '#')); });
  });
  Register("char_index/strchr", kSizes, [](benchmark::State& state, std::size_t n) {
    Texts a = EnglishWithChar(n, '#', 1);
    Rotate(state, a.size(), [&](std::size_t k) {
      benchmark::DoNotOptimize(std::strchr(a.data(k), '#') - a.data(k));
    });
  });
  // A byte the text lacks: the answer is the text's length, which strchr
  // alone does not give.
  Register("char_index_absent/QuibStringLib", kSizes, [](benchmark::State& state, std::size_t n) {
    Texts a = English(n, 200);
    Rotate(state, a.size(),
           [&](std::size_t k) { benchmark::DoNotOptimize(IndexCharInString(a.data(k), '#')); });
  });
  Register("char_index_absent/strchr_strlen", kSizes, [](benchmark::State& state, std::size_t n) {
    Texts a = English(n, 200);
    Rotate(state, a.size(), [&](std::size_t k) {
      const char* text = a.data(k);
      const char* found = std::strchr(text, '#');
      benchmark::DoNotOptimize(found != nullptr ? found - text
                                                : static_cast<std::ptrdiff_t>(std::strlen(text)));
    });
  });
#if defined(__GLIBC__) && defined(_GNU_SOURCE)
  Register("char_index_absent/strchrnul", kSizes, [](benchmark::State& state, std::size_t n) {
    Texts a = English(n, 200);
    Rotate(state, a.size(),
           [&](std::size_t k) { benchmark::DoNotOptimize(strchrnul(a.data(k), '#') - a.data(k)); });
  });
#endif

  // A rare byte (8 of them) and a frequent one (every space).
  for (const auto& counted :
       {std::make_pair(std::string("rare"), '#'), std::make_pair(std::string("frequent"), ' ')}) {
    const std::string group = "count_" + counted.first;
    const char c = counted.second;
    Register(group + "/QuibStringLib", kSizes, [c](benchmark::State& state, std::size_t n) {
      Texts a = EnglishWithChar(n, '#', 8);
      Rotate(state, a.size(),
             [&](std::size_t k) { benchmark::DoNotOptimize(CountCharInString(a.data(k), c)); });
    });
    Register(group + "/strlen_memchr", kSizes, [c](benchmark::State& state, std::size_t n) {
      Texts a = EnglishWithChar(n, '#', 8);
      Rotate(state, a.size(), [&](std::size_t k) {
        const char* p = a.data(k);
        const char* end = p + std::strlen(p);
        std::uint32_t count = 0;
        while ((p = static_cast<const char*>(
                    std::memchr(p, c, static_cast<std::size_t>(end - p)))) != nullptr) {
          ++count;
          ++p;
        }
        benchmark::DoNotOptimize(count);
      });
    });
    Register(group + "/strlen_count", kSizes, [c](benchmark::State& state, std::size_t n) {
      Texts a = EnglishWithChar(n, '#', 8);
      Rotate(state, a.size(), [&](std::size_t k) {
        const char* p = a.data(k);
        benchmark::DoNotOptimize(std::count(p, p + std::strlen(p), c));
      });
    });
  }

  // Reversing twice restores the text, so nothing is put back.
  Register("reverse/QuibStringLib", kSizes, [](benchmark::State& state, std::size_t n) {
    Texts a = English(n);
    Rotate(state, a.size(), [&](std::size_t k) {
      ReverseString(a.data(k));
      benchmark::ClobberMemory();
    });
  });
  Register("reverse/strlen_reverse", kSizes, [](benchmark::State& state, std::size_t n) {
    Texts a = English(n);
    Rotate(state, a.size(), [&](std::size_t k) {
      char* p = a.data(k);
      std::reverse(p, p + std::strlen(p));
      benchmark::ClobberMemory();
    });
  });
}

// --- Worst cases for search and removal ------------------------------------

// A text of kWorstSize bytes and a pattern of `length` bytes. Families:
//   start, middle, end: a run of one byte; the pattern is that run with one
//     other byte at its start, middle or end.
//   periodic: text and pattern repeat "xy": overlapping occurrences everywhere.
//   periodic_miss: the same text; the pattern repeats "xy" but ends "xx".
// The pattern is planted at the end of the text, and with `both_ends` at its
// start too. Each of two variants uses other bytes.
struct Worst {
  std::vector<std::string> pattern;
  Texts texts;
};

Worst MakeWorst(const std::string& family, std::size_t length, bool both_ends) {
  Worst worst;
  for (char run : {'a', 'c'}) {
    const char other = static_cast<char>(run + 1);
    std::string text;
    std::string pattern(length, run);
    if (family == "periodic" || family == "periodic_miss") {
      for (std::size_t i = 0; i < kWorstSize; ++i) text += i % 2 == 0 ? run : other;
      for (std::size_t i = 0; i < length; ++i) pattern[i] = i % 2 == 0 ? run : other;
      if (family == "periodic_miss") pattern[length - 1] = run;
    } else {
      text.assign(kWorstSize, run);
      const std::size_t at = family == "start" ? 0 : family == "middle" ? length / 2 : length - 1;
      pattern[at] = other;
    }
    if (family != "periodic") {
      text.replace(kWorstSize - length, length, pattern);
      if (both_ends) text.replace(0, length, pattern);
    }
    worst.pattern.push_back(pattern);
    worst.texts.Add(text);
  }
  return worst;
}

void RegisterWorstCases() {
  for (const char* family : {"start", "middle", "end", "periodic", "periodic_miss"}) {
    for (std::size_t length : {16, 4096}) {
      const std::string group = std::string(".") + family + "." + std::to_string(length);
      const std::vector<std::size_t> sizes = {kWorstSize};
      // First-occurrence searches make no sense where the text is all matches.
      if (std::string(family) != "periodic") {
        Register(
            "worst_occurs" + group + "/QuibStringLib", sizes,
            [=](benchmark::State& state, std::size_t) {
              Worst w = MakeWorst(family, length, false);
              Rotate(state, w.texts.size(), [&](std::size_t k) {
                benchmark::DoNotOptimize(StringBInStringA(w.texts.data(k), w.pattern[k].data()));
              });
            });
        Register("worst_occurs" + group + "/strstr", sizes,
                 [=](benchmark::State& state, std::size_t) {
                   Worst w = MakeWorst(family, length, false);
                   Rotate(state, w.texts.size(), [&](std::size_t k) {
                     benchmark::DoNotOptimize(std::strstr(w.texts.data(k), w.pattern[k].c_str()) !=
                                              nullptr);
                   });
                 });
        Register("worst_index" + group + "/QuibStringLib", sizes,
                 [=](benchmark::State& state, std::size_t) {
                   Worst w = MakeWorst(family, length, false);
                   Rotate(state, w.texts.size(), [&](std::size_t k) {
                     benchmark::DoNotOptimize(
                         IndexStringBInStringA(w.texts.data(k), w.pattern[k].data()));
                   });
                 });
        Register("worst_remove_first" + group + "/QuibStringLib", sizes,
                 [=](benchmark::State& state, std::size_t n) {
                   Worst w = MakeWorst(family, length, false);
                   Rotate(state, w.texts.size(), [&](std::size_t k) {
                     RemoveStringBFromStringA(w.texts.data(k), w.pattern[k].data());
                     benchmark::ClobberMemory();
                     w.texts.Restore(k, n - length, length + 1);
                   });
                 });
      }
      Register(
          "worst_count" + group + "/QuibStringLib", sizes,
          [=](benchmark::State& state, std::size_t) {
            Worst w = MakeWorst(family, length, true);
            Rotate(state, w.texts.size(), [&](std::size_t k) {
              benchmark::DoNotOptimize(CountStringBInStringA(w.texts.data(k), w.pattern[k].data()));
            });
          });
      Register("worst_remove_all" + group + "/QuibStringLib", sizes,
               [=](benchmark::State& state, std::size_t n) {
                 Worst w = MakeWorst(family, length, true);
                 Rotate(state, w.texts.size(), [&](std::size_t k) {
                   RemoveAllStringBFromStringA(w.texts.data(k), w.pattern[k].data());
                   benchmark::ClobberMemory();
                   w.texts.Restore(k, 0, n + 1);
                 });
               });
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  RegisterPrimitives();
  for (const char* pattern : {"zq", "xylem", "the lazy dog jumps over a river."}) {
    RegisterEnglishSearch(pattern);
  }
  RegisterEnglishCountAndRemoveAll();
  RegisterCharacters();
  RegisterWorstCases();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
