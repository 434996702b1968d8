// SPDX-License-Identifier: MIT
// Seeded random texts over small alphabets, so that matches, overlaps and
// near-misses are frequent. Every alphabet mixes in bytes 0x80..0xFF.
#ifndef QUIB_TESTS_RANDOM_TEXTS_H
#define QUIB_TESTS_RANDOM_TEXTS_H

#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

class RandomTexts {
 public:
  explicit RandomTexts(std::uint32_t seed) : engine_(seed) {}

  std::uint32_t Number(std::uint32_t low, std::uint32_t high) {
    return std::uniform_int_distribution<std::uint32_t>(low, high)(engine_);
  }

  // A text of up to max_length bytes over one of the alphabets.
  std::string Text(std::size_t max_length) {
    static const std::vector<std::string> alphabets = {"a\x80",       "ab\xFF", "ab",
                                                       "abc\x80\xFF", "a",      "\x80\xFF\x7F a"};
    const std::string& alphabet = alphabets[Number(0, alphabets.size() - 1)];
    std::string text(Number(0, static_cast<std::uint32_t>(max_length)), ' ');
    for (char& byte : text) byte = alphabet[Number(0, alphabet.size() - 1)];
    return text;
  }

  // A pattern for `text`: often a piece of it, otherwise random.
  std::string Pattern(const std::string& text, std::size_t max_length) {
    if (!text.empty() && Number(0, 1) == 0) {
      const std::uint32_t start = Number(0, static_cast<std::uint32_t>(text.size() - 1));
      return text.substr(start, Number(0, static_cast<std::uint32_t>(max_length)));
    }
    return Text(max_length);
  }

  // `count` arbitrary non-zero or zero bytes, to fill buffer space after a text.
  std::string Filler(std::size_t count) {
    std::string filler(count, '\0');
    for (char& byte : filler) byte = static_cast<char>(Number(0, 255));
    return filler;
  }

 private:
  std::mt19937 engine_;
};

#endif  // QUIB_TESTS_RANDOM_TEXTS_H
