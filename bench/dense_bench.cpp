// SPDX-License-Identifier: MIT
// Dense matches: counting and removing every occurrence where occurrences
// are everywhere ("aa" and "aaa" in a run of 'a', "ab", "aba" and "abab" in
// "abab…"), at 1 MiB and 16 MiB, on the run-time path beside the portable
// path of the same build (dense_portable.cpp) and a strstr loop: for
// counting, one that counts (linear on these texts: each call returns at
// once); for removing, a compaction loop, which does another job where
// occurrences overlap or form across a removal (its counter other_job says
// where its result differs).
//
// Names: dense/<job>/<implementation>/<text>/<pattern>/<MiB>; and the
// count in a short text, dense/count_short/<implementation>/a127/a<m>.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "QuibStringLib.h"
#include "peers.h"

std::uint32_t PortableCount(char* text, char* pattern);
void PortableRemoveAll(char* text, char* pattern);

namespace {

enum class Implementation { kLibrary, kPortable, kStrstr };

void Run(benchmark::State& state, const std::string& text, const std::string& pattern, bool count,
         Implementation implementation) {
  std::vector<char> original(text.c_str(), text.c_str() + text.size() + 1);
  std::vector<char> buffer = original;
  std::vector<char> needle(pattern.c_str(), pattern.c_str() + pattern.size() + 1);
  for (auto _ : state) {
    if (count) {
      benchmark::DoNotOptimize(implementation == Implementation::kLibrary
                                   ? CountStringBInStringA(buffer.data(), needle.data())
                               : implementation == Implementation::kPortable
                                   ? PortableCount(buffer.data(), needle.data())
                                   : StrstrCount(buffer.data(), needle.data()));
    } else {
      if (implementation == Implementation::kLibrary) {
        RemoveAllStringBFromStringA(buffer.data(), needle.data());
      } else if (implementation == Implementation::kPortable) {
        PortableRemoveAll(buffer.data(), needle.data());
      } else {
        StrstrRemoveAll(buffer.data(), needle.data());
      }
      benchmark::ClobberMemory();
      state.PauseTiming();
      std::memcpy(buffer.data(), original.data(), original.size());
      state.ResumeTiming();
    }
  }
  if (!count && implementation == Implementation::kStrstr) {
    std::vector<char> mine = original;
    std::vector<char> theirs = original;
    RemoveAllStringBFromStringA(mine.data(), needle.data());
    StrstrRemoveAll(theirs.data(), needle.data());
    state.counters["other_job"] = std::strcmp(mine.data(), theirs.data()) != 0 ? 1 : 0;
  }
}

}  // namespace

int main(int argc, char** argv) {
  struct Case {
    const char* name;
    const char* unit;
    std::vector<const char*> patterns;
  };
  for (const Case& c :
       {Case{"a_run", "a", {"aa", "aaa"}}, Case{"ab_run", "ab", {"ab", "aba", "abab"}}}) {
    for (std::size_t mib : {1U, 16U}) {
      std::string text;
      while (text.size() < (mib << 20)) text += c.unit;
      for (const char* pattern : c.patterns) {
        for (bool count : {true, false}) {
          for (Implementation implementation :
               {Implementation::kLibrary, Implementation::kPortable, Implementation::kStrstr}) {
            const char* name = implementation == Implementation::kLibrary    ? "QuibStringLib"
                               : implementation == Implementation::kPortable ? "portable"
                               : count                                       ? "strstr_loop"
                                                                             : "strstr_compact";
            const std::string full = std::string("dense/") + (count ? "count/" : "remove_all/") +
                                     name + "/" + c.name + "/" + pattern + "/" +
                                     std::to_string(mib);
            benchmark::RegisterBenchmark(full.c_str(), [text, pattern, count,
                                                        implementation](benchmark::State& state) {
              Run(state, text, pattern, count, implementation);
            })->Unit(benchmark::kMillisecond);
          }
        }
      }
    }
  }
  // Counting in a text under 128 bytes, where each occurrence of a long
  // periodic pattern is the costliest to check anew: a^16 and a^64 in a^127.
  for (std::size_t m : {16U, 64U}) {
    const std::string text(127, 'a');
    const std::string pattern(m, 'a');
    for (Implementation implementation :
         {Implementation::kLibrary, Implementation::kPortable, Implementation::kStrstr}) {
      const char* name = implementation == Implementation::kLibrary    ? "QuibStringLib"
                         : implementation == Implementation::kPortable ? "portable"
                                                                       : "strstr_loop";
      const std::string full =
          std::string("dense/count_short/") + name + "/a127/a" + std::to_string(m);
      benchmark::RegisterBenchmark(full.c_str(), [text, pattern,
                                                  implementation](benchmark::State& state) {
        Run(state, text, pattern, true, implementation);
      })->Unit(benchmark::kNanosecond);
    }
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
