// SPDX-License-Identifier: MIT
// The search and removal functions on real text, with the needles users
// search for: pieces cut from the text itself at seeded random positions.
//
// Texts: English prose (perldiag.pod, from Debian's perl-modules package)
// and C++ source (the libstdc++ headers of the host's g++, concatenated), each
// whole (at least 256 KiB) and as 4 KiB slices rotated on every iteration.
// For each needle length, kNeedles needles; for a slice, each slice has its
// needle cut from itself at the same seeded position.
//
// Jobs, each beside the C library's way of doing it:
//   near_miss     first occurrence of a needle with one byte changed to one
//                 the text lacks, so that the whole text is read
//                                     (strstr, std::string_view::find)
//   near_miss_common  the same with the middle byte changed to the commonest
//                 byte of the text that makes the needle absent, so that
//                 every byte of it is common there
//                                     (strstr, std::string_view::find)
//   first         first occurrence of the needle as cut
//                                     (strstr, std::string_view::find)
//   count         occurrences of the needle              (a strstr loop)
//   remove_first  the first occurrence removed       (strstr + memmove)
//   remove_all    every occurrence removed     (a strstr compaction loop)
// and strlen of each text, the limit a scan of it can reach. The removal of
// all also in slices of 16 to 2048 bytes (the sizes 16B ... 2048B, with
// 127B and 511B just below the removal's thresholds), the needles cut from
// each slice as above.
//
// Names: real/<text>/<job>/<implementation>/<size>/<length>/<needle>.
//
// And the fixed cost of a search: first_at, the first occurrence of needles
// of 2, 4 and 8 bytes cut from the text whose first occurrence in a window of
// the text lies at byte 0, 8, 16, 32, ... 4096 of it (the window goes on
// 4 KiB past it), beside strstr and std::string_view::find. Names:
// real/<text>/first_at/<implementation>/<position>/<length>.
// And short texts from real programs, each its own text with a needle of
// 2, 3 or 4 bytes cut from it: words (Debian's wamerican word list),
// identifiers cut from the libstdc++ headers, and the paths of installed
// files (dpkg's lists); the first occurrence beside strstr and
// std::string_view::find. Names: real/<words|identifiers|paths>/first/
// <implementation>/short/<length>/<needle>.
// bench/real_text_report.py turns a JSON run into geometric means and worst
// needles.
#include <benchmark/benchmark.h>
#include <dirent.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "QuibStringLib.h"
#include "peers.h"

namespace {

constexpr std::size_t kSlice = 4096;
constexpr std::size_t kMinWhole = 256 << 10;
constexpr int kNeedles = 20;
const std::size_t kLengths[] = {2, 3, 4, 5, 6, 8, 12, 16, 24, 32, 64};

std::string ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

// The first readable file of `paths`, or of `paths` concatenated until the
// text holds kMinWhole bytes; zero bytes become spaces.
std::string Corpus(const std::vector<std::string>& paths, bool concatenate) {
  std::string text;
  for (const std::string& path : paths) {
    text += ReadFile(path);
    if (!text.empty() && !concatenate) break;
    if (text.size() >= kMinWhole) break;
  }
  for (char& byte : text) {
    if (byte == '\0') byte = ' ';
  }
  return text;
}

struct Workload {
  std::vector<std::string> texts;  // the whole text, or its slices
  std::vector<std::vector<char>> buffers;
};

// The whole text (slice 0), or up to 64 slices of `slice` bytes, one at
// the start of each 4 KiB of it.
Workload Split(const std::string& text, std::size_t slice) {
  Workload w;
  if (slice == 0) {
    w.texts.push_back(text);
  } else {
    for (std::size_t at = 0; at + kSlice <= text.size() && w.texts.size() < 64; at += kSlice) {
      w.texts.push_back(text.substr(at, slice));
    }
  }
  for (const std::string& t : w.texts) w.buffers.emplace_back(t.c_str(), t.c_str() + t.size() + 1);
  return w;
}

enum class Job { kNearMiss, kNearMissCommon, kFirst, kCount, kRemoveFirst, kRemoveAll };

// The needle of `length` bytes for text t and needle number j; for the near
// miss, its middle byte is changed to one the text lacks, and for the common
// near miss to the commonest byte of t that leaves the needle absent from it
// (the needle as cut where none does).
std::string Needle(const std::string& t, std::size_t length, int j, Job job) {
  std::mt19937 rng(static_cast<std::uint32_t>(1000 * length + static_cast<std::size_t>(j)));
  const std::size_t at = std::uniform_int_distribution<std::size_t>(0, t.size() - length)(rng);
  std::string needle = t.substr(at, length);
  if (job == Job::kNearMiss) {
    char absent = 1;
    while (t.find(absent) != std::string::npos) ++absent;
    needle[length / 2] = absent;
  } else if (job == Job::kNearMissCommon) {
    std::vector<std::size_t> counts(256);
    for (char byte : t) ++counts[static_cast<unsigned char>(byte)];
    std::vector<int> bytes(256);
    for (int b = 0; b < 256; ++b) bytes[static_cast<std::size_t>(b)] = b;
    std::stable_sort(bytes.begin(), bytes.end(), [&counts](int x, int y) {
      return counts[static_cast<std::size_t>(x)] > counts[static_cast<std::size_t>(y)];
    });
    for (int b : bytes) {
      if (counts[static_cast<std::size_t>(b)] == 0) break;
      std::string changed = needle;
      changed[length / 2] = static_cast<char>(b);
      if (t.find(changed) == std::string::npos) return changed;
    }
  }
  return needle;
}
// The library, the C library's way, or (for the first occurrence)
// std::string_view::find, the views made from the zero-terminated buffers.
enum class Peer { kLibrary, kCLibrary, kStringView };

void Run(benchmark::State& state, Workload& w, const std::vector<std::string>& needles, Job job,
         Peer peer) {
  const bool library = peer == Peer::kLibrary;
  std::vector<std::vector<char>> patterns;
  for (const std::string& n : needles) patterns.emplace_back(n.c_str(), n.c_str() + n.size() + 1);
  // A removal's text is put back from the first byte that either way of
  // removing changes: the library's removal of all may rewrite bytes before
  // the first occurrence (where one forms across a removal). And where the
  // library's result differs from the compaction loop's (occurrences that
  // overlap or form across a removal: the two do different jobs), the row
  // says so in its counter other_job.
  std::vector<std::size_t> restore_from;
  bool other_job = false;
  for (std::size_t k = 0; k < w.texts.size(); ++k) {
    std::size_t from = w.texts[k].size();
    if (job == Job::kRemoveFirst || job == Job::kRemoveAll) {
      std::string mine = w.texts[k];
      std::string theirs = w.texts[k];
      if (job == Job::kRemoveFirst) {
        RemoveStringBFromStringA(&mine[0], patterns[k].data());
      } else {
        RemoveAllStringBFromStringA(&mine[0], patterns[k].data());
        StrstrRemoveAll(&theirs[0], patterns[k].data());
        other_job = other_job || std::strcmp(mine.c_str(), theirs.c_str()) != 0;
      }
      for (const std::string& changed : {mine, theirs}) {
        const auto first = std::mismatch(changed.begin(), changed.end(), w.texts[k].begin());
        from = std::min(from, static_cast<std::size_t>(first.first - changed.begin()));
      }
    }
    restore_from.push_back(from);
  }
  state.counters["other_job"] = other_job ? 1 : 0;
  std::size_t k = 0;
  const std::size_t count = w.texts.size();
  for (auto _ : state) {
    char* text = w.buffers[k].data();
    char* pattern = patterns[k].data();
    switch (job) {
      case Job::kNearMiss:
      case Job::kNearMissCommon:
      case Job::kFirst:
        if (library) {
          benchmark::DoNotOptimize(IndexStringBInStringA(text, pattern));
        } else if (peer == Peer::kStringView) {
          benchmark::DoNotOptimize(std::string_view(text).find(std::string_view(pattern)));
        } else {
          benchmark::DoNotOptimize(std::strstr(text, pattern));
        }
        break;
      case Job::kCount:
        benchmark::DoNotOptimize(library ? CountStringBInStringA(text, pattern)
                                         : StrstrCount(text, pattern));
        break;
      case Job::kRemoveFirst:
      case Job::kRemoveAll:
        if (library && job == Job::kRemoveFirst) {
          RemoveStringBFromStringA(text, pattern);
        } else if (library) {
          RemoveAllStringBFromStringA(text, pattern);
        } else if (job == Job::kRemoveFirst) {
          char* found = std::strstr(text, pattern);
          if (found != nullptr) {
            const std::size_t length = std::strlen(pattern);
            std::memmove(found, found + length, std::strlen(found + length) + 1);
          }
        } else {
          StrstrRemoveAll(text, pattern);
        }
        benchmark::ClobberMemory();
        std::memcpy(text + restore_from[k], w.texts[k].c_str() + restore_from[k],
                    w.texts[k].size() + 1 - restore_from[k]);
        break;
    }
    k = k + 1 == count ? 0 : k + 1;
  }
}

void RegisterText(const std::string& name, const std::string& text) {
  static const char* const kJobNames[] = {"near_miss", "near_miss_common", "first",
                                          "count",     "remove_first",     "remove_all"};
  static const char* const kPeerNames[] = {"strstr",      "strstr",         "strstr",
                                           "strstr_loop", "strstr_memmove", "strstr_compact"};
  for (std::size_t slice :
       {kSlice, std::size_t{0}, std::size_t{16}, std::size_t{32}, std::size_t{64}, std::size_t{127},
        std::size_t{128}, std::size_t{256}, std::size_t{511}, std::size_t{512}, std::size_t{1024},
        std::size_t{2048}}) {
    const bool sized = slice != 0 && slice != kSlice;
    const std::string size = slice == 0        ? "whole"
                             : slice == kSlice ? "4KiB"
                                               : std::to_string(slice) + "B";
    auto* w = new Workload(Split(text, slice));  // lives as long as the benchmarks
    benchmark::RegisterBenchmark(("real/" + name + "/strlen/strlen/" + size).c_str(),
                                 [w](benchmark::State& state) {
                                   std::size_t k = 0;
                                   for (auto _ : state) {
                                     benchmark::DoNotOptimize(std::strlen(w->buffers[k].data()));
                                     k = k + 1 == w->buffers.size() ? 0 : k + 1;
                                   }
                                 })
        ->Unit(benchmark::kMicrosecond);
    for (int job = 0; job < 6; ++job) {
      if (sized && job != static_cast<int>(Job::kRemoveAll)) continue;
      for (std::size_t length : kLengths) {
        if (length > slice && slice != 0) continue;
        for (int j = 0; j < kNeedles; ++j) {
          std::vector<std::string> needles;
          for (const std::string& t : w->texts) {
            needles.push_back(Needle(t, length, j, static_cast<Job>(job)));
          }
          for (Peer peer : {Peer::kLibrary, Peer::kCLibrary, Peer::kStringView}) {
            if (peer == Peer::kStringView && job > static_cast<int>(Job::kFirst)) continue;
            const std::string implementation = peer == Peer::kLibrary      ? "QuibStringLib"
                                               : peer == Peer::kStringView ? "string_view_find"
                                                                           : kPeerNames[job];
            const std::string full = "real/" + name + "/" + kJobNames[job] + "/" + implementation +
                                     "/" + size + "/" + std::to_string(length) + "/" +
                                     std::to_string(j);
            benchmark::RegisterBenchmark(full.c_str(), [w, needles, job,
                                                        peer](benchmark::State& state) {
              Run(state, *w, needles, static_cast<Job>(job), peer);
            })->Unit(benchmark::kMicrosecond);
          }
        }
      }
    }
  }
}

}  // namespace

// The name of a first-occurrence row's implementation.
std::string SearchPeerName(Peer peer) {
  return peer == Peer::kLibrary      ? "QuibStringLib"
         : peer == Peer::kStringView ? "string_view_find"
                                     : "strstr";
}

// Windows of `text` whose first occurrence of a needle cut from it lies at
// `position`, and those needles: up to kNeedles pairs, from seeded random
// cuts.
struct Placed {
  std::vector<std::vector<char>> windows;
  std::vector<std::string> needles;
};

Placed PlaceNeedles(const std::string& text, std::size_t position, std::size_t length) {
  Placed placed;
  std::mt19937 rng(static_cast<std::uint32_t>(7919 * position + length));
  const std::size_t span = position + kSlice;
  std::uniform_int_distribution<std::size_t> cut(position, text.size() - kSlice);
  for (int tries = 0; tries < 200000 && placed.needles.size() < kNeedles; ++tries) {
    const std::size_t at = cut(rng);
    const std::string needle = text.substr(at, length);
    const std::string window = text.substr(at - position, span);
    if (window.find(needle) != position) continue;
    placed.windows.emplace_back(window.c_str(), window.c_str() + window.size() + 1);
    placed.needles.push_back(needle);
  }
  return placed;
}

void RegisterFirstAt(const std::string& name, const std::string& text) {
  for (std::size_t position : {0, 8, 16, 32, 64, 128, 256, 512, 1024, 2048, 4096}) {
    for (std::size_t length : {2, 4, 8}) {
      auto* placed =
          new Placed(PlaceNeedles(text, position, length));  // lives as long as the benchmarks
      if (placed->needles.empty()) continue;
      for (Peer peer : {Peer::kLibrary, Peer::kCLibrary, Peer::kStringView}) {
        const std::string implementation = SearchPeerName(peer);
        const std::string full = "real/" + name + "/first_at/" + implementation + "/" +
                                 std::to_string(position) + "/" + std::to_string(length);
        benchmark::RegisterBenchmark(full.c_str(), [placed, peer](benchmark::State& state) {
          std::size_t k = 0;
          const std::size_t count = placed->needles.size();
          for (auto _ : state) {
            const char* text = placed->windows[k].data();
            const char* needle = placed->needles[k].c_str();
            if (peer == Peer::kLibrary) {
              benchmark::DoNotOptimize(IndexStringBInStringA(text, needle));
            } else if (peer == Peer::kStringView) {
              benchmark::DoNotOptimize(std::string_view(text).find(std::string_view(needle)));
            } else {
              benchmark::DoNotOptimize(std::strstr(text, needle));
            }
            k = k + 1 == count ? 0 : k + 1;
          }
        });
      }
    }
  }
}

// Up to kShortTexts texts of 5 bytes or more drawn (seeded) from `pool`:
// more than the branch predictor learns (with 512, a processor here learned
// the branches of the searches of all of them, and ran them up to 2.5 times
// as fast as on texts it had not seen).
constexpr std::size_t kShortTexts = 16384;

std::vector<std::string> Draw(const std::vector<std::string>& pool, std::uint32_t seed) {
  std::vector<std::string> texts;
  for (const std::string& t : pool) {
    if (t.size() >= 5) texts.push_back(t);
  }
  std::mt19937 rng(seed);
  std::shuffle(texts.begin(), texts.end(), rng);
  if (texts.size() > kShortTexts) texts.resize(kShortTexts);
  return texts;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::stringstream stream(text);
  for (std::string line; std::getline(stream, line);) lines.push_back(line);
  return lines;
}

std::vector<std::string> Identifiers(const std::string& code) {
  std::vector<std::string> names;
  std::size_t k = 0;
  const auto word = [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
  };
  while (k < code.size()) {
    if (!word(code[k]) || (code[k] >= '0' && code[k] <= '9')) {
      ++k;
      continue;
    }
    std::size_t end = k;
    while (end < code.size() && word(code[end])) ++end;
    names.push_back(code.substr(k, end - k));
    k = end;
  }
  return names;
}

std::vector<std::string> InstalledPaths() {
  std::string all;
  if (DIR* dir = opendir("/var/lib/dpkg/info")) {
    while (const dirent* entry = readdir(dir)) {
      const std::string name = entry->d_name;
      if (name.size() > 5 && name.compare(name.size() - 5, 5, ".list") == 0) {
        all += ReadFile("/var/lib/dpkg/info/" + name);
      }
    }
    closedir(dir);
  }
  return Lines(all);
}

void RegisterShort(const std::string& name, const std::vector<std::string>& texts) {
  if (texts.empty()) {
    std::fprintf(stderr, "no %s found: its rows are left out\n", name.c_str());
    return;
  }
  auto* w = new Workload;  // lives as long as the benchmarks
  w->texts = texts;
  for (const std::string& t : w->texts)
    w->buffers.emplace_back(t.c_str(), t.c_str() + t.size() + 1);
  for (std::size_t length : {2, 3, 4}) {
    for (int j = 0; j < kNeedles; ++j) {
      std::vector<std::string> needles;
      std::uint32_t seed = static_cast<std::uint32_t>(1000 * length + static_cast<std::size_t>(j));
      for (const std::string& t : w->texts) {
        std::mt19937 rng(seed++);
        const std::size_t at =
            std::uniform_int_distribution<std::size_t>(0, t.size() - length)(rng);
        needles.push_back(t.substr(at, length));
      }
      for (Peer peer : {Peer::kLibrary, Peer::kCLibrary, Peer::kStringView}) {
        const std::string implementation = SearchPeerName(peer);
        const std::string full = "real/" + name + "/first/" + implementation + "/short/" +
                                 std::to_string(length) + "/" + std::to_string(j);
        benchmark::RegisterBenchmark(full.c_str(), [w, needles, peer](benchmark::State& state) {
          Run(state, *w, needles, Job::kFirst, peer);
        });
      }
    }
  }
}

int main(int argc, char** argv) {
  const std::string prose = Corpus({"/usr/share/perl/5.36.0/pod/perldiag.pod"}, false);
  std::vector<std::string> headers;
  for (const char* header :
       {"stl_algo.h", "stl_tree.h", "basic_string.h", "stl_vector.h", "hashtable.h", "stl_deque.h",
        "regex_compiler.tcc", "stl_list.h", "shared_ptr_base.h", "stl_algobase.h",
        "locale_facets.tcc", "stl_bvector.h", "unordered_map.h", "stl_map.h"}) {
    headers.push_back(std::string("/usr/include/c++/12/bits/") + header);
  }
  const std::string code = Corpus(headers, true);
  if (prose.size() < kMinWhole / 2 || code.size() < kMinWhole) {
    std::fprintf(stderr, "real text not found (perl-modules-5.36, libstdc++-12-dev)\n");
    return 1;
  }
  RegisterText("prose", prose);
  RegisterText("code", code);
  RegisterFirstAt("prose", prose);
  RegisterFirstAt("code", code);
  RegisterShort("words", Draw(Lines(ReadFile("/usr/share/dict/words")), 1));
  RegisterShort("identifiers", Draw(Identifiers(code), 2));
  RegisterShort("paths", Draw(InstalledPaths(), 3));
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
