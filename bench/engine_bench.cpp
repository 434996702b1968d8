// SPDX-License-Identifier: MIT
// The header-only build beside a unit over the compiled engine, by text
// size: the first occurrence of a needle near the end and of an absent one,
// the count and the removal of all of the first, in texts of 16 to 4096
// bytes of English prose (perldiag.pod, from Debian's perl-modules package),
// around the short-text bound of 128 bytes, with strstr (and a strstr loop
// for the count) beside them. Each build's functions are called out of line
// (engine_unit.cpp, compiled once for each), so both pay the same call.
//
// Names: engine/<job>/<header_only|separate|strstr>/<size>.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

namespace header_only {
std::uint32_t Index(const char* text, const char* pattern);
std::uint32_t Count(const char* text, const char* pattern);
void RemoveAll(char* text, const char* pattern);
}  // namespace header_only
namespace separate {
std::uint32_t Index(const char* text, const char* pattern);
std::uint32_t Count(const char* text, const char* pattern);
void RemoveAll(char* text, const char* pattern);
}  // namespace separate

namespace {

struct Build {
  const char* name;
  std::uint32_t (*index)(const char*, const char*);
  std::uint32_t (*count)(const char*, const char*);
  void (*remove_all)(char*, const char*);
};

std::uint32_t StrstrIndex(const char* text, const char* pattern) {
  const char* at = std::strstr(text, pattern);
  return at != nullptr ? static_cast<std::uint32_t>(at - text) : 0U;
}

std::uint32_t StrstrCount(const char* text, const char* pattern) {
  std::uint32_t count = 0;
  for (const char* at = std::strstr(text, pattern); at != nullptr;
       at = std::strstr(at + 1, pattern))
    ++count;
  return count;
}

}  // namespace

int main(int argc, char** argv) {
  std::ifstream file("/usr/share/perl/5.36.0/pod/perldiag.pod", std::ios::binary);
  std::stringstream bytes;
  bytes << file.rdbuf();
  const std::string prose = bytes.str();
  if (prose.size() < 65536) {
    std::fprintf(stderr, "engine: perldiag.pod is missing (perl-modules-5.36)\n");
    return 1;
  }
  static const Build kBuilds[] = {
      {"header_only", header_only::Index, header_only::Count, header_only::RemoveAll},
      {"separate", separate::Index, separate::Count, separate::RemoveAll},
      {"strstr", StrstrIndex, StrstrCount, nullptr},
  };
  for (const std::size_t size : {16U, 32U, 64U, 100U, 127U, 128U, 256U, 1024U, 4096U}) {
    const std::string text = prose.substr(20000, size);
    const std::string late = text.substr(size - 4, 3);
    for (const Build& build : kBuilds) {
      const std::string tail = std::string("/") + build.name + "/" + std::to_string(size);
      benchmark::RegisterBenchmark(
          ("engine/index_late" + tail).c_str(), [text, late, build](benchmark::State& state) {
            for (auto _ : state) benchmark::DoNotOptimize(build.index(text.c_str(), late.c_str()));
          });
      benchmark::RegisterBenchmark(("engine/index_absent" + tail).c_str(),
                                   [text, build](benchmark::State& state) {
                                     for (auto _ : state)
                                       benchmark::DoNotOptimize(build.index(text.c_str(), "ZQX"));
                                   });
      benchmark::RegisterBenchmark(
          ("engine/count_late" + tail).c_str(), [text, late, build](benchmark::State& state) {
            for (auto _ : state) benchmark::DoNotOptimize(build.count(text.c_str(), late.c_str()));
          });
      if (build.remove_all == nullptr) continue;
      benchmark::RegisterBenchmark(("engine/remove_all_late" + tail).c_str(),
                                   [text, late, build](benchmark::State& state) {
                                     std::string work = text;
                                     for (auto _ : state) {
                                       std::memcpy(&work[0], text.c_str(), text.size() + 1);
                                       build.remove_all(&work[0], late.c_str());
                                       benchmark::DoNotOptimize(work.data());
                                     }
                                   });
    }
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
