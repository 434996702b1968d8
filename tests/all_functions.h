// SPDX-License-Identifier: MIT
// Runs all fourteen functions on one set of inputs and compares every result
// and every resulting buffer with the reference model. Shared by the fuzz
// target and the boundary tests, which differ only in the buffers they use.
#ifndef QUIB_TESTS_ALL_FUNCTIONS_H
#define QUIB_TESTS_ALL_FUNCTIONS_H

#include <cstdint>
#include <cstdio>
#include <string>

#include "QuibStringLib.h"
#include "reference_model.h"

namespace all_functions {

struct Inputs {
  std::string a, b;  // texts without zero bytes
  char c = '\0';
  std::uint32_t start = 0, size = 0;
};

inline std::string Hex(const std::string& bytes) {
  std::string out;
  char cell[4] = {};
  for (unsigned char byte : bytes) {
    std::snprintf(cell, sizeof cell, "%02X ", byte);
    out += cell;
  }
  return out;
}

inline std::string Describe(const Inputs& in, const char* what, const std::string& got,
                            const std::string& expected) {
  return std::string("MISMATCH in ") + what + "\n  textA: " + Hex(in.a) +
         "\n  textB: " + Hex(in.b) + "\n  c: " + Hex(std::string(1, in.c)) +
         " start: " + std::to_string(in.start) + " size: " + std::to_string(in.size) +
         "\n  got:      " + Hex(got) + "\n  expected: " + Hex(expected) + "\n";
}

// `make(bytes)` returns a buffer holding exactly `bytes`, with data(),
// bytes() (every byte of the buffer) and text(); `make_input(bytes)` the
// same for the texts that are only read (textA of the searches and queries,
// textB and copy of every function), which may be read-only. Returns "" when
// everything matches the model, otherwise a description of the first
// difference.
template <typename Make, typename MakeInput>
std::string Check(const Inputs& in, Make make, MakeInput make_input) {
  const std::string& a = in.a;
  const std::string& b = in.b;
  const std::uint32_t lenA = reference::Length(a);
  auto bufA = make_input(a + '\0');
  auto bufB = make_input(b + '\0');
  std::string failure;
  const auto same = [&](const char* what, std::uint64_t got, std::uint64_t expected) {
    if (failure.empty() && got != expected) {
      failure = Describe(in, what, std::to_string(got), std::to_string(expected));
    }
  };
  const auto same_bytes = [&](const char* what, const std::string& got,
                              const std::string& expected) {
    if (failure.empty() && got != expected) failure = Describe(in, what, got, expected);
  };

  // Primitives.
  same("StringLenght", StringLenght(bufA.data()), lenA);
  same("StringCompare", StringCompare(bufA.data(), bufB.data()), reference::Compare(a, b));
  same("StringCompare reversed", StringCompare(bufB.data(), bufA.data()), reference::Compare(b, a));
  {
    auto cut = make(a + '\0');
    CutString(cut.data(), in.start, in.size);
    same_bytes("CutString", cut.bytes(), reference::Cut(a + '\0', in.start, in.size));
  }
  {
    // A start up to a few bytes past the terminator, in a buffer of exactly
    // the bytes the call writes.
    const std::uint32_t at = in.start % (lenA + 4U);
    std::string bytes = a + '\0';
    if (bytes.size() < at + b.size() + 1) bytes.resize(at + b.size() + 1, '#');
    auto copy = make(bytes);
    CopyString(copy.data(), bufB.data(), at);
    same_bytes("CopyString", copy.bytes(), reference::Copy(bytes, b, at));
  }

  // Search and removal.
  same("StringBInStringA", StringBInStringA(bufA.data(), bufB.data()), reference::Occurs(a, b));
  same("IndexStringBInStringA", IndexStringBInStringA(bufA.data(), bufB.data()),
       reference::Index(a, b));
  same("CountStringBInStringA", CountStringBInStringA(bufA.data(), bufB.data()),
       reference::Count(a, b));
  {
    auto removed = make(a + '\0');
    RemoveStringBFromStringA(removed.data(), bufB.data());
    same_bytes("RemoveStringBFromStringA", removed.bytes(), reference::RemoveFirst(a + '\0', b));
  }
  {
    auto removed = make(a + '\0');
    RemoveAllStringBFromStringA(removed.data(), bufB.data());
    same_bytes("RemoveAllStringBFromStringA", removed.text(), reference::RemoveAll(a, b));
    same_bytes("RemoveAllStringBFromStringA old terminator", removed.bytes().substr(lenA),
               std::string(1, '\0'));
  }

  // Character queries.
  same("CharInString", CharInString(bufA.data(), in.c), reference::CharIn(a, in.c));
  same("IndexCharInString", IndexCharInString(bufA.data(), in.c), reference::IndexChar(a, in.c));
  same("CountCharInString", CountCharInString(bufA.data(), in.c), reference::CountChar(a, in.c));

  // Joining and reversing.
  {
    std::string bytes = a + '\0';
    bytes.resize(a.size() + b.size() + 1, '#');
    auto linked = make(bytes);
    LinkingString(linked.data(), bufB.data());
    same_bytes("LinkingString", linked.bytes(), reference::Link(bytes, b));
  }
  {
    auto reversed = make(a + '\0');
    ReverseString(reversed.data());
    same_bytes("ReverseString", reversed.bytes(), reference::Reverse(a + '\0'));
  }

  // Nothing above may have written through textA's or textB's buffer.
  same_bytes("read-only textA", bufA.bytes(), a + '\0');
  same_bytes("read-only textB", bufB.bytes(), b + '\0');
  return failure;
}

template <typename Make>
std::string Check(const Inputs& in, Make make) {
  return Check(in, make, make);
}

}  // namespace all_functions

#endif  // QUIB_TESTS_ALL_FUNCTIONS_H
