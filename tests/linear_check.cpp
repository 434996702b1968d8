// SPDX-License-Identifier: MIT
// Linear time, checked by counting work: every search, count and removal,
// and CountCharInString, run on the inputs that are hardest for a matcher
// (repetitive texts and patterns, dense matches, filters that pass at every
// position, occurrences that form across removals), at two text lengths a
// factor 4 apart and two pattern lengths a factor 16 apart, for long texts
// (the vector scan, its hand-over to the two-way matcher, or the matcher
// alone) and short ones (the short-text path).
//
// The work of a call is the number of instructions it executes, C library
// included, counted by callgrind: the same on every run of the same binary,
// however busy the machine. Run as
//   valgrind --tool=callgrind --collect-atstart=no --callgrind-out-file=OUT
//            quib_linear_check OUT
// Each call is measured alone and dumped to OUT.1, OUT.2, ..., which this
// program reads back. Outside callgrind it fails rather than pass unseen.
//
// A case passes when, for each pattern length,
//   * the work grows at most 5x when the text grows 4x, and
//   * work <= slope * (text length + pattern length) + kFixed,
// with the slope from the table below. A matcher that is quadratic in the
// pattern (it shifts too little, or never hands over to the linear matcher)
// exceeds the slope at the longer pattern by far.
#include <valgrind/callgrind.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "QuibStringLib.h"

namespace {

// Instructions a call may take whatever its inputs: the call, the length
// measurements and the set-up of the matcher.
constexpr double kFixed = 4000;

std::string Repeat(const std::string& piece, std::size_t length) {
  std::string text;
  text.reserve(length + piece.size());
  while (text.size() < length) text += piece;
  text.resize(length);
  return text;
}

// Instructions per byte of text and pattern that a call on long texts may
// take, for each function in the order of kFunctions: on the run-time paths
// and on the portable path. Each is about twice the most that g++ 12 and
// clang++ 14 builds take at any scan width (x86-64, glibc 2.36).
struct Slope {
  double run_time, portable;
};
constexpr int kFunctionCount = 6;

struct Family {
  const char* name;
  // The text of length n and the pattern of length m.
  std::function<std::string(std::size_t n, std::size_t m)> text;
  std::function<std::string(std::size_t m)> pattern;
  Slope slopes[kFunctionCount];
};

// Short texts go to the C library's strstr, whose work is bounded by the
// product of the two lengths; the text's bound (128 bytes) keeps it linear.
constexpr Slope kShortSlope = {400, 320};

// The families. `a^k` is k bytes 'a'.
std::vector<Family> Families() {
  const auto a_run = [](std::size_t n, std::size_t) { return std::string(n, 'a'); };
  const auto ab_run = [](std::size_t n, std::size_t) { return Repeat("ab", n); };
  return {
      {"a^n / b a^k",
       a_run,
       [](std::size_t m) { return "b" + std::string(m - 1, 'a'); },
       {{12, 18}, {12, 18}, {12, 18}, {12, 18}, {12, 18}, {16, 16}}},
      {"a^n / a^k b",
       a_run,
       [](std::size_t m) { return std::string(m - 1, 'a') + "b"; },
       {{16, 16}, {16, 16}, {16, 16}, {16, 16}, {16, 16}, {16, 16}}},
      {"a^n / a^k b a^k",
       a_run,
       [](std::size_t m) {
         return std::string(m / 2, 'a') + "b" + std::string(m - 1 - m / 2, 'a');
       },
       {{12, 50}, {12, 55}, {12, 55}, {12, 50}, {12, 50}, {16, 16}}},
      {"(ab)^n / (ab)^k b",
       ab_run,
       [](std::size_t m) { return Repeat("ab", m - 1) + "b"; },
       {{4, 8}, {4, 8}, {40, 50}, {4, 20}, {105, 115}, {16, 16}}},
      {"(ab)^n / (ab)^k a",
       ab_run,
       [](std::size_t m) { return Repeat("ab", m); },
       {{4, 8}, {4, 8}, {40, 50}, {4, 20}, {105, 115}, {16, 16}}},
      {"a^n / a^k (dense)",
       a_run,
       [](std::size_t m) { return std::string(m, 'a'); },
       {{4, 8}, {4, 8}, {65, 75}, {4, 20}, {130, 140}, {16, 16}}},
      // The scan's two filter bytes ('b', the pattern's rarest and last byte,
      // and 'a') match at every fourth position, and each candidate differs
      // from the pattern only near its end.
      {"(aaab)^n / near miss",
       [](std::size_t n, std::size_t) { return Repeat("aaab", n); },
       [](std::size_t m) {
         std::string p = Repeat("aaab", m - 1) + "b";
         p[m >= 4 ? m - 3 : 0] = ' ';
         return p;
       },
       {{40, 30}, {40, 30}, {35, 30}, {40, 30}, {40, 30}, {16, 16}}},
      // Each removal closes a gap across which the next occurrence forms.
      {"(a^k b^k)^n / a^k b^k (forming)",
       [](std::size_t n, std::size_t m) {
         return Repeat(std::string(m, 'a') + std::string(m, 'b'), n);
       },
       [](std::size_t m) { return std::string(m / 2, 'a') + std::string(m - m / 2, 'b'); },
       {{4, 8}, {4, 8}, {20, 30}, {6, 20}, {40, 65}, {16, 16}}},
  };
}

struct Function {
  const char* name;
  // Runs the function on a writable copy of the text.
  void (*run)(char* text, const char* pattern);
};

volatile std::uint32_t g_sink = 0;

const Function kFunctions[kFunctionCount] = {
    {"StringBInStringA", [](char* a, const char* b) { g_sink = StringBInStringA(a, b); }},
    {"IndexStringBInStringA", [](char* a, const char* b) { g_sink = IndexStringBInStringA(a, b); }},
    {"CountStringBInStringA", [](char* a, const char* b) { g_sink = CountStringBInStringA(a, b); }},
    {"RemoveStringBFromStringA", [](char* a, const char* b) { RemoveStringBFromStringA(a, b); }},
    {"RemoveAllStringBFromStringA",
     [](char* a, const char* b) { RemoveAllStringBFromStringA(a, b); }},
    {"CountCharInString", [](char* a, const char* b) { g_sink = CountCharInString(a, b[0]); }},
};

class Counter {
 public:
  explicit Counter(std::string out) : out_(std::move(out)) {}

  // Instructions executed by fn().
  template <class Fn>
  double Measure(Fn fn) {
    CALLGRIND_ZERO_STATS;
    CALLGRIND_TOGGLE_COLLECT;
    fn();
    CALLGRIND_TOGGLE_COLLECT;
    CALLGRIND_DUMP_STATS;
    const std::string file = out_ + "." + std::to_string(++dumps_);
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
      if (line.compare(0, 8, "totals: ") == 0) return std::strtod(line.c_str() + 8, nullptr);
    }
    std::fprintf(stderr, "no totals in %s\n", file.c_str());
    std::exit(2);
  }

 private:
  std::string out_;
  int dumps_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 || RUNNING_ON_VALGRIND == 0) {
    std::fprintf(stderr,
                 "usage: valgrind --tool=callgrind --collect-atstart=no --callgrind-out-file=OUT "
                 "%s OUT\n",
                 argv[0]);
    return 2;
  }
  Counter counter(argv[1]);
  struct Sizes {
    const char* kind;
    std::size_t n, m;    // the smaller text and pattern; each also 4x and 16x
    const char* family;  // the one family to run, or every family
    const char* only;    // the one function to run, or every function
  };
  // Short texts twice: every family with 2- and 32-byte patterns, and the
  // dense one with 16-byte patterns, whose occurrences in a short text cost
  // a pattern's length each if each is checked anew. The removal of all on
  // texts of 500 and 2000 bytes, too: below 2048 it finds its candidates for
  // the whole text at once and compares each whole.
  const Sizes sizes[] = {{"long", 65536, 64, nullptr, nullptr},
                         {"medium", 500, 4, nullptr, "RemoveAllStringBFromStringA"},
                         {"short", 31, 2, nullptr, nullptr},
                         {"short", 31, 16, "a^n / a^k (dense)", nullptr}};
  int passes = 0;
  int failures = 0;
  std::printf("%-6s %-32s %-28s %6s %8s %12s %8s %8s %s\n", "texts", "family", "function", "m", "n",
              "work", "per byte", "bound", "growth 4n/n");
  for (const Sizes& size : sizes) {
    for (const Family& family : Families()) {
      if (size.family != nullptr && std::string(size.family) != family.name) continue;
      for (int index = 0; index < kFunctionCount; ++index) {
        const Function& function = kFunctions[index];
        if (size.only != nullptr && std::string(size.only) != function.name) continue;
        const bool by_char = std::string(function.name) == "CountCharInString";
        for (std::size_t m : {size.m, 16 * size.m}) {
          // A pattern longer than either text makes every call trivial.
          if ((by_char && m != size.m) || m > 4 * size.n) continue;
          double work[2] = {};
          for (int step = 0; step < 2; ++step) {
            const std::size_t n = step == 0 ? size.n : 4 * size.n;
            std::string text = family.text(n, m);
            const std::string pattern = family.pattern(m);
            const char* b = by_char ? pattern.c_str() + pattern.size() - 1 : pattern.c_str();
            work[step] = counter.Measure([&] { function.run(&text[0], b); });
            const double bytes = static_cast<double>(n + (by_char ? 1 : m));
            const Slope slope = size.n < 128 ? kShortSlope : family.slopes[index];
#if defined(QUIB_STRING_LIB_PORTABLE)
            const double bound = slope.portable * bytes + kFixed;
#else
            const double bound = slope.run_time * bytes + kFixed;
#endif
            const bool over = work[step] > bound;
            // A pattern longer than the smaller text makes that call trivial.
            const bool steep = step == 1 && m <= size.n && work[1] > 5 * work[0];
            std::printf("%-6s %-32s %-28s %6zu %8zu %12.0f %8.2f %8.0f", size.kind, family.name,
                        function.name, by_char ? std::size_t{1} : m, n, work[step],
                        work[step] / bytes, bound);
            if (step == 1) std::printf(" %.2f", work[1] / work[0]);
            if (over || steep) {
              std::printf("  FAIL:%s%s", over ? " over the bound" : "",
                          steep ? " grows more than 5x" : "");
              ++failures;
            } else {
              ++passes;
            }
            std::printf("\n");
          }
        }
      }
    }
  }
  std::printf("%d passed, %d failed\n", passes, failures);
  return failures == 0 ? 0 : 1;
}
