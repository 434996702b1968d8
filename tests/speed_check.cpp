// SPDX-License-Identifier: MIT
// Speed, checked by counting work: a fixed table of calls of the fourteen
// functions, each counted in instructions under callgrind and held against a
// committed baseline (tests/speed_baseline.txt), so that a change that only
// makes the library slower fails the test command.
//
// The texts are real prose (perldiag.pod, from Debian's perl-modules
// package) in slices of 16 B, 64 B, 4 KiB and 64 KiB, with needles cut from
// them at fixed seeded positions (a match in the first 16 bytes, one near
// the end, a long one near the end), an absent needle of rare bytes, one
// made of the text's commonest bytes and, in the larger slices, its
// commonest pair of bytes (an occurrence every few dozen bytes); and dense
// (`aa` in a^n) and periodic ((ab)^4 b in (ab)^n) texts.
//
// What a row counts, per call:
//   own        instructions executed in this program's own code (the
//              library, inlined or out of line, and the few instructions
//              of the call's wrapper): the same for the same binary on
//              every AVX2 machine, since valgrind hides AVX-512 and the
//              library's choice of scan width is thus the same everywhere;
//   C library  instructions executed in every other object (libc, the
//              dynamic loader): reported, never judged, since the C library
//              chooses its routines by processor and build;
//   calls      calls from this program's code into another object: judged,
//              since the library's own decisions set them.
// A row fails when `own` exceeds the baseline by more than 3% plus two
// instructions per call (the constant keeps a call of a few dozen
// instructions from failing over one instruction moved), or when it makes
// more calls into the C library. Rows at least 10% below the baseline are
// listed as faster, without failing.
//
// A build over the compiled engine (QUIB_SPEED_REFERENCE defined) has no
// rows of its own: it is held to the rows of the header-only path whose
// engine it runs (named by QUIB_SPEED_REFERENCE), with twelve instructions
// more per call for the call into the engine and its choice of width, so
// that a unit over the engine does the header-only work, not more.
//
// It guards the work a call does, not its time: caches, branch prediction,
// code placement and the C library's speed are the benchmarks' to measure.
//
// Run as
//   valgrind --tool=callgrind --collect-atstart=no --compress-strings=no
//            --compress-pos=no --callgrind-out-file=OUT
//            quib_speed_check OUT BASELINE [--write FILE]
// Each row is dumped to OUT.1, OUT.2, ..., which this program reads back.
// Outside callgrind it fails rather than pass unseen. With --write it
// writes this path's rows to FILE instead of checking them (see the target
// speed-baseline). The baseline holds for one compiler and set of flags,
// named in it: under any other build, or a different text, the check
// prints NOT CHECKED with the reason.
#include <valgrind/callgrind.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "QuibStringLib.h"

#if !defined(QUIB_SPEED_PATH) || !defined(QUIB_SPEED_BUILD)
#error \
    "QUIB_SPEED_PATH (the name of the path) and QUIB_SPEED_BUILD (compiler and flags) must be defined"
#endif

namespace {

const char* const kTextFile = "/usr/share/perl/5.36.0/pod/perldiag.pod";
const std::size_t kSizes[] = {16, 64, 4096, 65536};
constexpr double kTolerance = 0.03;  // of the baseline
constexpr double kPerCallSlack = 2;  // instructions per call
#if defined(QUIB_SPEED_REFERENCE)
const char* const kBaselinePath = QUIB_SPEED_REFERENCE;
constexpr double kEngineCallSlack = 12;  // instructions per call, more
#else
const char* const kBaselinePath = QUIB_SPEED_PATH;
constexpr double kEngineCallSlack = 0;
#endif
constexpr double kFasterBelow = 0.90;  // of the baseline

std::string ReadFile(const char* path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

// FNV-1a, 64 bits: tells whether the text is the one the baseline counted.
std::uint64_t Fingerprint(const std::string& bytes) {
  std::uint64_t hash = 14695981039346656037ull;
  for (const char byte : bytes) {
    hash = (hash ^ static_cast<unsigned char>(byte)) * 1099511628211ull;
  }
  return hash;
}

std::string Repeat(const std::string& piece, std::size_t length) {
  std::string text;
  while (text.size() < length) text += piece;
  text.resize(length);
  return text;
}

enum class Job {
  kStringLenght,
  kStringCompare,
  kCutString,
  kCopyString,
  kStringBInStringA,
  kIndexStringBInStringA,
  kCountStringBInStringA,
  kRemoveStringBFromStringA,
  kRemoveAllStringBFromStringA,
  kCharInString,
  kIndexCharInString,
  kCountCharInString,
  kLinkingString,
  kReverseString,
};

struct Row {
  std::string name;
  Job job;
  std::string text;     // the first parameter's text
  std::string pattern;  // the second text, or the byte looked for
  int calls;            // calls measured
};

// Every buffer a call reads or writes sits at the same offset from a page
// boundary on every run, so that no count depends on where memory lies.
constexpr std::size_t kArena = 4 * 65536 + 8192;
alignas(4096) char g_text[kArena];
alignas(4096) char g_second[kArena];
volatile std::uint32_t g_sink = 0;

// Puts the row's texts in place: the ones a call may change, before each
// call.
void Prepare(const Row& row) {
  std::memcpy(g_text, row.text.c_str(), row.text.size() + 1);
  std::memcpy(g_second, row.pattern.c_str(), row.pattern.size() + 1);
}

// Each job is a function of its own, out of line, so that the code around
// one function's call (its inlined part, the registers it needs) moves no
// other row's count.
#define QUIB_SPEED_JOB(name, ...)                                  \
  [[gnu::noinline]] void name(char* a, char* b, std::uint32_t n) { \
    static_cast<void>(a);                                          \
    static_cast<void>(b);                                          \
    static_cast<void>(n);                                          \
    __VA_ARGS__;                                                   \
  }
QUIB_SPEED_JOB(DoStringLenght, g_sink = StringLenght(a))
QUIB_SPEED_JOB(DoStringCompare, g_sink = StringCompare(a, b))
QUIB_SPEED_JOB(DoCutString, CutString(a, n / 4, n / 2))
QUIB_SPEED_JOB(DoCopyString, CopyString(a, b, 0))
QUIB_SPEED_JOB(DoStringBInStringA, g_sink = StringBInStringA(a, b))
QUIB_SPEED_JOB(DoIndexStringBInStringA, g_sink = IndexStringBInStringA(a, b))
QUIB_SPEED_JOB(DoCountStringBInStringA, g_sink = CountStringBInStringA(a, b))
QUIB_SPEED_JOB(DoRemoveStringBFromStringA, RemoveStringBFromStringA(a, b))
QUIB_SPEED_JOB(DoRemoveAllStringBFromStringA, RemoveAllStringBFromStringA(a, b))
QUIB_SPEED_JOB(DoCharInString, g_sink = CharInString(a, b[0]))
QUIB_SPEED_JOB(DoIndexCharInString, g_sink = IndexCharInString(a, b[0]))
QUIB_SPEED_JOB(DoCountCharInString, g_sink = CountCharInString(a, b[0]))
QUIB_SPEED_JOB(DoLinkingString, LinkingString(a, b))
QUIB_SPEED_JOB(DoReverseString, ReverseString(a))
#undef QUIB_SPEED_JOB

// In the order of Job.
void (*const kJobs[])(char*, char*, std::uint32_t) = {DoStringLenght,
                                                      DoStringCompare,
                                                      DoCutString,
                                                      DoCopyString,
                                                      DoStringBInStringA,
                                                      DoIndexStringBInStringA,
                                                      DoCountStringBInStringA,
                                                      DoRemoveStringBFromStringA,
                                                      DoRemoveAllStringBFromStringA,
                                                      DoCharInString,
                                                      DoIndexCharInString,
                                                      DoCountCharInString,
                                                      DoLinkingString,
                                                      DoReverseString};

void Call(const Row& row) {
  kJobs[static_cast<int>(row.job)](g_text, g_second, static_cast<std::uint32_t>(row.text.size()));
}

// Short texts are called many times, so that the call's own work, not the
// wrapper's, is what a row weighs.
int CallsFor(std::size_t size) { return size >= 4096 ? 1 : static_cast<int>(4096 / size / 4); }

// The byte values of `text`, commonest first.
std::vector<char> ByCount(const std::string& text) {
  std::array<std::size_t, 256> count{};
  for (const char byte : text) ++count[static_cast<unsigned char>(byte)];
  std::vector<char> bytes;
  for (int value = 1; value < 256; ++value) {
    if (count[static_cast<std::size_t>(value)] != 0) bytes.push_back(static_cast<char>(value));
  }
  std::stable_sort(bytes.begin(), bytes.end(), [&](char x, char y) {
    return count[static_cast<unsigned char>(x)] > count[static_cast<unsigned char>(y)];
  });
  return bytes;
}

// The text's most frequent pair of adjacent bytes (the first of equally
// frequent ones by value): a needle that occurs every few dozen bytes.
std::string CommonestPair(const std::string& text) {
  std::vector<std::size_t> count(65536);
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    ++count[static_cast<unsigned char>(text[i]) * 256U + static_cast<unsigned char>(text[i + 1])];
  }
  const std::size_t pair =
      static_cast<std::size_t>(std::max_element(count.begin(), count.end()) - count.begin());
  return {static_cast<char>(pair / 256), static_cast<char>(pair % 256)};
}

// The first needle of four of the three commonest bytes that `text` lacks,
// in an order that tries the commonest first.
std::string AbsentOfCommonest(const std::string& text) {
  const std::vector<char> common = ByCount(text);
  for (int code = 0; code < 81; ++code) {
    std::string needle;
    for (int k = 0, rest = code; k < 4; ++k, rest /= 3)
      needle += common[static_cast<std::size_t>(rest % 3)];
    if (text.find(needle) == std::string::npos) return needle;
  }
  std::fprintf(stderr, "every needle of the commonest bytes occurs\n");
  std::exit(2);
}

std::vector<Row> Rows(const std::string& prose) {
  std::vector<Row> rows;
  const std::pair<Job, const char*> searches[] = {
      {Job::kStringBInStringA, "StringBInStringA"},
      {Job::kIndexStringBInStringA, "IndexStringBInStringA"},
      {Job::kCountStringBInStringA, "CountStringBInStringA"},
      {Job::kRemoveStringBFromStringA, "RemoveStringBFromStringA"},
      {Job::kRemoveAllStringBFromStringA, "RemoveAllStringBFromStringA"},
  };
  // Seeded positions: the same slices and needles on every run and every
  // C++ library (the raw engine's output is fixed by the standard).
  std::mt19937 rng(2026);
  const auto draw = [&](std::size_t low, std::size_t high) {  // in [low, high]
    return low + static_cast<std::size_t>(rng()) % (high - low + 1);
  };
  const std::size_t largest = kSizes[3];
  const std::string whole = prose.substr(draw(0, prose.size() - largest), largest);
  const std::string absent_common = AbsentOfCommonest(whole);
  const std::string frequent = CommonestPair(whole);
  const std::string absent_rare = "ZQXJ";
  const char common_byte = ByCount(whole)[0];
  const char absent_byte = '\x7f';
  if (whole.find(absent_rare) != std::string::npos ||
      whole.find(absent_byte) != std::string::npos) {
    std::fprintf(stderr, "the absent needles occur in the text\n");
    std::exit(2);
  }
  for (const std::size_t size : kSizes) {
    const std::string text = whole.substr(0, size);
    const std::string at = "/" + std::to_string(size);
    const int calls = CallsFor(size);
    std::vector<std::pair<std::string, std::string>> needles = {
        {"early", text.substr(draw(0, 12), 4)},
        {"late", text.substr(draw(size - 20, size - 4), 4)},
        {"absent-rare", absent_rare},
        {"absent-common", absent_common},
    };
    if (size >= 4096) {
      needles.emplace_back("late-long", text.substr(draw(size - 200, size - 40), 40));
      needles.emplace_back("frequent", frequent);
    }
    for (const auto& search : searches) {
      for (const auto& needle : needles) {
        rows.push_back({std::string(search.second) + "/" + needle.first + at, search.first, text,
                        needle.second, calls});
      }
    }
    const std::string half = text.substr(0, size / 2);
    const std::string rest = text.substr(size / 2);
    const Row others[] = {
        {"StringLenght" + at, Job::kStringLenght, text, "", calls},
        {"StringCompare/equal" + at, Job::kStringCompare, text, text, calls},
        {"CutString/middle-half" + at, Job::kCutString, text, "", calls},
        {"CopyString" + at, Job::kCopyString, std::string(size, '-'), text, calls},
        {"LinkingString/halves" + at, Job::kLinkingString, half, rest, calls},
        {"ReverseString" + at, Job::kReverseString, text, "", calls},
        {"CharInString/absent" + at, Job::kCharInString, text, std::string(1, absent_byte), calls},
        {"IndexCharInString/absent" + at, Job::kIndexCharInString, text,
         std::string(1, absent_byte), calls},
        {"IndexCharInString/late" + at, Job::kIndexCharInString, text,
         std::string(1, text[size - 2]), calls},
        {"CountCharInString/commonest" + at, Job::kCountCharInString, text,
         std::string(1, common_byte), calls},
    };
    rows.insert(rows.end(), std::begin(others), std::end(others));
  }
  // The removal of all in 1 KiB, where a mask of the whole text's
  // candidates is gathered in words and compared a block at a time.
  {
    const std::string text = whole.substr(0, 1024);
    const std::pair<const char*, std::string> needles[] = {
        {"early", text.substr(draw(0, 12), 4)},
        {"late", text.substr(draw(1004, 1020), 4)},
        {"absent-rare", absent_rare},
        {"absent-common", absent_common},
        {"late-long", text.substr(draw(824, 984), 40)},
        {"frequent", frequent},
    };
    for (const auto& needle : needles) {
      rows.push_back({std::string("RemoveAllStringBFromStringA/") + needle.first + "/1024",
                      Job::kRemoveAllStringBFromStringA, text, needle.second, CallsFor(1024)});
    }
  }
  for (const std::size_t size : {std::size_t{64}, std::size_t{65536}}) {
    const std::string at = "/" + std::to_string(size);
    for (const auto& search : searches) {
      rows.push_back({std::string(search.second) + "/dense-aa" + at, search.first,
                      std::string(size, 'a'), "aa", CallsFor(size)});
      rows.push_back({std::string(search.second) + "/periodic-(ab)^4b" + at, search.first,
                      Repeat("ab", size), "ababababb", CallsFor(size)});
    }
  }
  return rows;
}

struct Cost {
  double own = 0, c_library = 0, calls = 0;
};

// Reads one dump of callgrind (uncompressed names and positions): the self
// cost of each object, and the calls from `own_object` into the others.
Cost ReadDump(const std::string& file, const std::string& own_object) {
  std::ifstream in(file);
  if (!in) {
    std::fprintf(stderr, "no dump %s\n", file.c_str());
    std::exit(2);
  }
  Cost cost;
  std::string line, object, callee_object;
  bool inclusive_next = false;
  bool seen_totals = false;
  while (std::getline(in, line)) {
    if (line.empty()) continue;
    if (line.compare(0, 3, "ob=") == 0) {
      object = line.substr(3);
      callee_object.clear();
    } else if (line.compare(0, 3, "fn=") == 0) {
      callee_object.clear();
    } else if (line.compare(0, 4, "cob=") == 0) {
      callee_object = line.substr(4);
    } else if (line.compare(0, 6, "calls=") == 0) {
      const std::string target = callee_object.empty() ? object : callee_object;
      if (object == own_object && target != own_object) {
        cost.calls += std::strtod(line.c_str() + 6, nullptr);
      }
      inclusive_next = true;
    } else if (line.compare(0, 8, "totals: ") == 0) {
      seen_totals = true;
    } else if ((line[0] >= '0' && line[0] <= '9') || line[0] == '+' || line[0] == '-' ||
               line[0] == '*') {
      // "position cost": the line after calls= is the call's inclusive
      // cost, already counted where it was spent.
      if (inclusive_next) {
        inclusive_next = false;
        callee_object.clear();
        continue;
      }
      const char* space = std::strchr(line.c_str(), ' ');
      const double ir = space != nullptr ? std::strtod(space + 1, nullptr) : 0;
      (object == own_object ? cost.own : cost.c_library) += ir;
    }
  }
  if (!seen_totals) {
    std::fprintf(stderr, "no totals in %s\n", file.c_str());
    std::exit(2);
  }
  return cost;
}

class Counter {
 public:
  Counter(std::string out, std::string own_object)
      : out_(std::move(out)), own_object_(std::move(own_object)) {}

  // Instructions of row.calls calls, the texts put back before each.
  Cost Measure(const Row& row) {
    CALLGRIND_ZERO_STATS;
    for (int k = 0; k < row.calls; ++k) {
      Prepare(row);
      CALLGRIND_TOGGLE_COLLECT;
      Call(row);
      CALLGRIND_TOGGLE_COLLECT;
    }
    CALLGRIND_DUMP_STATS;
    const Cost cost = ReadDump(out_ + "." + std::to_string(++dumps_), own_object_);
    if (std::getenv("QUIB_SPEED_KEEP_DUMPS") == nullptr)
      std::remove((out_ + "." + std::to_string(dumps_)).c_str());
    return cost;
  }

 private:
  std::string out_, own_object_;
  int dumps_ = 0;
};

struct Baseline {
  std::string build, text;
  std::map<std::string, std::pair<double, double>> rows;  // own, calls per row
};

// The baseline's lines: "# ..." comments, "build: ...", "text: ..." and
// "<row> <path> <own> <calls>" (totals over the row's calls).
bool ReadBaseline(const char* path, Baseline& baseline) {
  std::ifstream in(path);
  if (!in) return false;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    if (line.compare(0, 7, "build: ") == 0) {
      baseline.build = line.substr(7);
    } else if (line.compare(0, 6, "text: ") == 0) {
      baseline.text = line.substr(6);
    } else {
      std::istringstream fields(line);
      std::string row, path_name;
      double own = 0, calls = 0;
      if (fields >> row >> path_name >> own >> calls && path_name == kBaselinePath) {
        baseline.rows[row] = {own, calls};
      }
    }
  }
  return true;
}

bool NeedsAvx2() {
  const std::string path = QUIB_SPEED_PATH;
  return path == "v32" || path == "wide64";
}

}  // namespace

int main(int argc, char** argv) {
  const bool write = argc == 5 && std::string(argv[3]) == "--write";
  if ((argc != 3 && !write) || RUNNING_ON_VALGRIND == 0) {
    std::fprintf(stderr,
                 "usage: valgrind --tool=callgrind --collect-atstart=no --compress-strings=no "
                 "--compress-pos=no --callgrind-out-file=OUT %s OUT BASELINE [--write FILE]\n",
                 argv[0]);
    return 2;
  }
  const std::string build = QUIB_SPEED_BUILD;
  const std::string path_name = QUIB_SPEED_PATH;
  const std::string prose = ReadFile(kTextFile);
  if (prose.size() < 65536) {
    std::fprintf(stderr, "%s not found: install the Debian package perl-modules-5.36\n", kTextFile);
    return 2;
  }
  char fingerprint[17];
  std::snprintf(fingerprint, sizeof fingerprint, "%016llx",
                static_cast<unsigned long long>(Fingerprint(prose)));
  const std::string text_id =
      std::string(kTextFile) + " " + std::to_string(prose.size()) + " bytes, fnv1a " + fingerprint;
#if defined(__x86_64__) && defined(__GNUC__)
  if (NeedsAvx2() && !__builtin_cpu_supports("avx2")) {
    std::printf("NOT CHECKED: the %s path needs a processor with AVX2\n", path_name.c_str());
    return 0;
  }
#endif
  Baseline baseline;
  if (!write) {
    if (!ReadBaseline(argv[2], baseline)) {
      std::fprintf(stderr, "cannot read the baseline %s\n", argv[2]);
      return 2;
    }
    if (baseline.build != build) {
      std::printf("NOT CHECKED: the baseline counts the build '%s'; this is '%s'\n",
                  baseline.build.c_str(), build.c_str());
      return 0;
    }
    if (baseline.text != text_id) {
      std::printf("NOT CHECKED: the baseline counts the text '%s'; here it is '%s'\n",
                  baseline.text.c_str(), text_id.c_str());
      return 0;
    }
  }
  char own_object[PATH_MAX];
  if (realpath("/proc/self/exe", own_object) == nullptr) {
    std::fprintf(stderr, "cannot resolve /proc/self/exe\n");
    return 2;
  }
  Counter counter(argv[1], own_object);
  const std::vector<Row> rows = Rows(prose);
  std::ostringstream written;
  int failures = 0, faster = 0;
  std::printf("path %s (baseline rows of %s), build %s\n", path_name.c_str(), kBaselinePath,
              build.c_str());
  std::printf("%-48s %6s %12s %12s %7s %12s %7s  %s\n", "row", "calls", "own", "baseline", "ratio",
              "C library", "C calls", "");
  for (const Row& row : rows) {
    const Cost cost = counter.Measure(row);
    written << row.name << ' ' << path_name << ' ' << static_cast<long long>(cost.own) << ' '
            << static_cast<long long>(cost.calls) << '\n';
    if (write) continue;
    std::printf("%-48s %6d %12.0f", row.name.c_str(), row.calls, cost.own);
    const auto found = baseline.rows.find(row.name);
    if (found == baseline.rows.end()) {
      std::printf("  FAIL: not in the baseline (refresh it)\n");
      ++failures;
      continue;
    }
    const double base = found->second.first;
    const double base_calls = found->second.second;
    const double ratio = base > 0 ? cost.own / base : 1;
    std::printf(" %12.0f %7.3f %12.0f %7.0f", base, ratio, cost.c_library, cost.calls);
    const bool slower =
        cost.own > base * (1 + kTolerance) + (kPerCallSlack + kEngineCallSlack) * row.calls;
    const bool more_calls = cost.calls > base_calls;
    if (slower || more_calls) {
      std::printf("  FAIL:%s%s", slower ? " slower" : "",
                  more_calls ? " more C-library calls" : "");
      if (more_calls) std::printf(" (%.0f, baseline %.0f)", cost.calls, base_calls);
      ++failures;
    } else if (cost.own < base * kFasterBelow || cost.calls < base_calls) {
      std::printf("  faster: refresh the baseline");
      ++faster;
    }
    std::printf("\n");
  }
  if (write) {
    std::ofstream out(argv[4]);
    out << "build: " << build << "\ntext: " << text_id << '\n' << written.str();
    std::printf("%zu rows of the %s path written to %s\n", rows.size(), path_name.c_str(), argv[4]);
    return out ? 0 : 2;
  }
  std::printf("%zu rows: %d failed, %d faster than the baseline\n", rows.size(), failures, faster);
  return failures == 0 ? 0 : 1;
}
