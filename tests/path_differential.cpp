// SPDX-License-Identifier: MIT
// The run-time path against the portable path (built in another translation
// unit) on many seeded random cases: texts up to 700 bytes on small
// alphabets, so that the short-text bound, the measuring chunks, the
// vector steps and the hand-over to the linear matcher are all crossed, and
// some of 1900 to 2400 bytes, across the removal's 2048-byte bound. Every
// result and every byte of every buffer, to 72 bytes past the texts, must
// agree. Uses C headers only, so that it runs over any C library. Prints
// "N passed, M failed".
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "QuibStringLib.h"
#include "path_inputs.h"

namespace run_time_path {
#include "path_apply.inc"
}  // namespace run_time_path
namespace portable_path {
void Apply(const PathInputs& in, PathResults& out);
}  // namespace portable_path

namespace {

std::uint64_t state = 0x9E3779B97F4A7C15ULL;

std::uint32_t Random(std::uint32_t bound) {  // xorshift64*, in [0, bound)
  state ^= state >> 12;
  state ^= state << 25;
  state ^= state >> 27;
  return static_cast<std::uint32_t>(((state * 0x2545F4914F6CDD1DULL) >> 32) % bound);
}

void RandomText(char* text, std::size_t length, const char* alphabet) {
  const std::size_t letters = std::strlen(alphabet);
  for (std::size_t i = 0; i < length; ++i)
    text[i] = alphabet[Random(static_cast<std::uint32_t>(letters))];
  text[length] = '\0';
}

}  // namespace

int main(int argc, char** argv) {
  const long cases = argc > 1 ? std::atol(argv[1]) : 100000;
  static const char* const kAlphabets[] = {"ab", "a", "abc", "a\x80", "ab\xFF ", "xyz the"};
  static PathInputs in;
  static PathResults run_time;
  static PathResults portable;
  long passed = 0;
  long failed = 0;
  for (long round = 0; round < cases; ++round) {
    const char* alphabet = kAlphabets[Random(6)];
    const std::uint32_t kind = Random(8);
    const std::size_t lengthA = kind < 2   ? Random(128)
                                : kind < 7 ? Random(701)
                                           : 1900 + Random(501);
    RandomText(in.a, lengthA, alphabet);
    // textB: often a piece of textA (so that it occurs), otherwise random.
    static const std::uint32_t kLengthsB[] = {2, 5, 17, 40, 130, 200};
    std::size_t lengthB = Random(kLengthsB[Random(6)] + 1);
    if (lengthA != 0 && Random(2) == 0) {
      const std::size_t from = Random(static_cast<std::uint32_t>(lengthA));
      if (lengthB > lengthA - from) lengthB = lengthA - from;
      std::memcpy(in.b, in.a + from, lengthB);
      in.b[lengthB] = '\0';
      if (lengthB != 0 && Random(3) == 0) in.b[Random(static_cast<std::uint32_t>(lengthB))] = 'q';
    } else {
      RandomText(in.b, lengthB, alphabet);
    }
    in.c =
        Random(8) == 0 ? '\0' : alphabet[Random(static_cast<std::uint32_t>(std::strlen(alphabet)))];
    in.start = Random(static_cast<std::uint32_t>(lengthA) + 3);
    in.size = Random(4) == 0 ? 0xFFFFFFFFU : Random(701);
    run_time_path::ApplyAll(in, run_time);
    portable_path::Apply(in, portable);
    bool same = std::memcmp(run_time.numbers, portable.numbers, sizeof run_time.numbers) == 0;
    for (int k = 0; k < 7; ++k) {
      same = same && std::memcmp(run_time.buffers[k], portable.buffers[k], UsedRoom(in)) == 0;
    }
    if (same) {
      ++passed;
    } else {
      if (failed < 5) {
        std::printf("MISMATCH: textA [%s] textB [%s] c %d start %u size %u\n", in.a, in.b, in.c,
                    static_cast<unsigned>(in.start), static_cast<unsigned>(in.size));
      }
      ++failed;
    }
  }
  std::printf("%ld passed, %ld failed\n", passed, failed);
  return failed == 0 ? 0 : 1;
}
