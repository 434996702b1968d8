// SPDX-License-Identifier: MIT
// Needles at the two ends of byte frequency.
//
// Frequent: needles made of a text's most frequent bytes, where every
// position passes a filter of two or three bytes: runs of spaces in
// indented source code, near misses of spaces and one letter, and short
// frequent needles removed. Text: Python sources from Debian's
// libpython3.11-minimal and -stdlib (argparse.py, inspect.py, typing.py,
// dataclasses.py, subprocess.py, concatenated), sliced at a third of the way
// in to 4 KiB and 64 KiB. Jobs, each beside the C library's way of doing it:
//   count        occurrences of 4, 6, 8 and 16 spaces       (a strstr loop)
//   near_miss    first occurrence of an absent needle of frequent bytes
//                                                            (strstr)
//   remove_all   every occurrence of ", " and ":\n" + 8 spaces removed
//                                    (a std::string_view::find compaction)
// Names: frequent/<job>/<needle>/<implementation>/<size>.
//
// Rare: absent needles whose first byte the text lacks, 1 MiB, beside
// strstr (which skips to that byte at strchr's speed): "b" + 600 'a' in a
// run of 'a', and "__" in the GNU GPL version 3 (Debian's
// /usr/share/common-licenses/GPL-3, repeated, its "__" broken). Names:
// rare/first/<needle>/<implementation>/1MiB.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "QuibStringLib.h"

namespace {

std::string Corpus() {
  std::string text;
  for (const char* name : {"argparse", "inspect", "typing", "dataclasses", "subprocess"}) {
    std::ifstream file(std::string("/usr/lib/python3.11/") + name + ".py", std::ios::binary);
    std::stringstream bytes;
    bytes << file.rdbuf();
    text += bytes.str();
  }
  return text;
}

unsigned CountWithStrstr(const char* text, const char* needle) {
  unsigned count = 0;
  for (const char* at = std::strstr(text, needle); at != nullptr; at = std::strstr(at + 1, needle))
    ++count;
  return count;
}

void RemoveAllWithFind(std::string& text, std::string_view needle) {
  const std::string_view view(text);
  char* out = &text[0];
  std::size_t from = 0;
  for (;;) {
    const std::size_t at = view.find(needle, from);
    if (at == std::string_view::npos) {
      std::memmove(out, text.data() + from, text.size() - from + 1);
      return;
    }
    std::memmove(out, text.data() + from, at - from);
    out += at - from;
    from = at + needle.size();
  }
}

struct Job {
  const char* name;
  const char* label;
  const char* needle;
};

}  // namespace

int main(int argc, char** argv) {
  const std::string corpus = Corpus();
  if (corpus.size() < (256U << 10)) {
    std::fprintf(stderr,
                 "frequent bytes: the Python sources are missing (libpython3.11-minimal, "
                 "libpython3.11-stdlib)\n");
    return 1;
  }
  static const Job kJobs[] = {
      {"count", "4sp", "    "},         {"count", "6sp", "      "},
      {"count", "8sp", "        "},     {"count", "16sp", "                "},
      {"near_miss", "sp_o_sp", " o  "}, {"near_miss", "8sp_x", "        x"},
      {"remove_all", "comma_sp", ", "}, {"remove_all", "colon_nl_8sp", ":\n        "},
  };
  for (const std::size_t size : {std::size_t{4096}, std::size_t{65536}}) {
    const std::string text = corpus.substr(corpus.size() / 3, size);
    for (const Job& job : kJobs) {
      const std::string job_name = job.name;
      const char* needle = job.needle;
      const std::string tail = "/" + std::to_string(size);
      const std::string head = "frequent/" + job_name + "/" + job.label + "/";
      if (job_name == "count") {
        benchmark::RegisterBenchmark(
            (head + "QuibStringLib" + tail).c_str(), [text, needle](benchmark::State& state) {
              for (auto _ : state)
                benchmark::DoNotOptimize(CountStringBInStringA(text.c_str(), needle));
            });
        benchmark::RegisterBenchmark(
            (head + "strstr_loop" + tail).c_str(), [text, needle](benchmark::State& state) {
              for (auto _ : state) benchmark::DoNotOptimize(CountWithStrstr(text.c_str(), needle));
            });
      } else if (job_name == "near_miss") {
        benchmark::RegisterBenchmark(
            (head + "QuibStringLib" + tail).c_str(), [text, needle](benchmark::State& state) {
              for (auto _ : state)
                benchmark::DoNotOptimize(IndexStringBInStringA(text.c_str(), needle));
            });
        benchmark::RegisterBenchmark(
            (head + "strstr" + tail).c_str(), [text, needle](benchmark::State& state) {
              for (auto _ : state) benchmark::DoNotOptimize(std::strstr(text.c_str(), needle));
            });
      } else {
        // Both restore the text on every iteration, with the same copy.
        benchmark::RegisterBenchmark((head + "QuibStringLib" + tail).c_str(),
                                     [text, needle](benchmark::State& state) {
                                       std::string work = text;
                                       for (auto _ : state) {
                                         std::memcpy(&work[0], text.c_str(), text.size() + 1);
                                         RemoveAllStringBFromStringA(&work[0], needle);
                                         benchmark::DoNotOptimize(work.data());
                                       }
                                     });
        benchmark::RegisterBenchmark((head + "find_compact" + tail).c_str(),
                                     [text, needle](benchmark::State& state) {
                                       std::string work = text;
                                       for (auto _ : state) {
                                         std::memcpy(&work[0], text.c_str(), text.size() + 1);
                                         RemoveAllWithFind(work, needle);
                                         benchmark::DoNotOptimize(work.data());
                                       }
                                     });
      }
    }
  }
  static std::string license;
  {
    std::ifstream file("/usr/share/common-licenses/GPL-3", std::ios::binary);
    std::stringstream bytes;
    bytes << file.rdbuf();
    const std::string once = bytes.str();
    while (!once.empty() && license.size() < (1U << 20)) license += once;
    for (std::size_t at = license.find("__"); at != std::string::npos; at = license.find("__"))
      license[at] = '-';
  }
  static const std::string run(1U << 20, 'a');
  static const std::string b_run = "b" + std::string(600, 'a');
  struct Rare {
    const char* label;
    const std::string* text;
    const std::string* needle;
  };
  static const std::string underscores = "__";
  for (const Rare& rare : {Rare{"b_a600_in_a_run", &run, &b_run},
                           Rare{"underscores_in_GPL-3", &license, &underscores}}) {
    if (rare.text->empty()) continue;
    const std::string head = std::string("rare/first/") + rare.label + "/";
    const std::string* text = rare.text;
    const std::string* needle = rare.needle;
    benchmark::RegisterBenchmark(
        (head + "QuibStringLib/1MiB").c_str(), [text, needle](benchmark::State& state) {
          for (auto _ : state)
            benchmark::DoNotOptimize(IndexStringBInStringA(text->c_str(), needle->c_str()));
        });
    benchmark::RegisterBenchmark(
        (head + "strstr/1MiB").c_str(), [text, needle](benchmark::State& state) {
          for (auto _ : state)
            benchmark::DoNotOptimize(std::strstr(text->c_str(), needle->c_str()));
        });
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
