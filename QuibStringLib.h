// QuibStringLib: in-place routines over caller-owned, zero-terminated char
// buffers.
//
// Every function works only on the buffers it is handed and on its own
// locals: the library keeps no state, does no I/O, allocates nothing and
// reports no errors. Stack use is fixed; it does not grow with the input.
//
// Conventions that hold for every function below:
//   * A text is every byte of a buffer before its first zero byte (the
//     terminator). Every pointer must designate such a text; a text's length
//     must be below 2^32 - 1 so that lengths and positions fit std::uint32_t.
//   * Bytes are compared by exact equality: no case folding, no locale, no
//     multi-byte decoding. Bytes 0x80 to 0xFF are ordinary bytes.
//   * Lengths, positions and counts are std::uint32_t; yes/no answers are
//     std::uint16_t holding 1 or 0.
//   * Only the first parameter is ever written, and only by the functions
//     that exist to change a text. Parameters are plain char* even where a
//     function only reads through them.
//   * Every function is constexpr (usable in constant expressions from C++14
//     on) and noexcept.
#ifndef QUIB_STRING_LIB_H
#define QUIB_STRING_LIB_H

#include <cstdint>

// ===========================================================================
// Primitives
// ===========================================================================

namespace quib_detail {

// Position of the first byte of `text` that equals `c` or is the terminator;
// nothing after that byte is read. Unrolled by four: a scan that may stop at
// any byte cannot be vectorized, so its speed is bound by the loop's branches.
inline constexpr std::uint32_t FindByteOrEnd(const char* text, char c) noexcept {
  std::uint32_t counter = 0;
  for (;;) {
    if (text[counter] == c || text[counter] == '\0') {
      return counter;
    }
    if (text[counter + 1U] == c || text[counter + 1U] == '\0') {
      return counter + 1U;
    }
    if (text[counter + 2U] == c || text[counter + 2U] == '\0') {
      return counter + 2U;
    }
    if (text[counter + 3U] == c || text[counter + 3U] == '\0') {
      return counter + 3U;
    }
    counter += 4U;
  }
}

// Copies `count` bytes from `source` to `destination`, front to back, so
// that it is also correct when the ranges overlap with destination first.
// A loop over a known range, which compilers vectorize.
inline constexpr void CopyForward(char* destination, const char* source,
                                  std::uint32_t count) noexcept {
  const char* const end = source + count;
  while (source != end) {
    *destination++ = *source++;
  }
}

}  // namespace quib_detail

// Number of bytes of `text` before its terminator. An empty text gives 0.
inline constexpr std::uint32_t StringLenght(char* text) noexcept {
  return quib_detail::FindByteOrEnd(text, '\0');
}

// 1 when `text1` and `text2` have the same length and the same bytes, else 0.
// Neither text is read past its own terminator. No ordering is reported.
inline constexpr std::uint16_t StringCompare(char* text1, char* text2) noexcept {
  // Scan while the bytes agree and are not the terminator; the texts are
  // equal exactly when the scan stops on equal bytes, which are then both
  // terminators.
  std::uint32_t counter = 0;
  for (;;) {
    if (text1[counter] != text2[counter] || text1[counter] == '\0') {
      break;
    }
    if (text1[counter + 1U] != text2[counter + 1U] || text1[counter + 1U] == '\0') {
      counter += 1U;
      break;
    }
    if (text1[counter + 2U] != text2[counter + 2U] || text1[counter + 2U] == '\0') {
      counter += 2U;
      break;
    }
    if (text1[counter + 3U] != text2[counter + 3U] || text1[counter + 3U] == '\0') {
      counter += 3U;
      break;
    }
    counter += 4U;
  }
  return text1[counter] == text2[counter] ? 1U : 0U;
}

// Keeps, in place, at most `size` bytes of `text` starting at position
// `start`, moved to the front of the buffer and terminated there. The new
// length is min(size, length - start). When `start` is past the terminator
// the result is an empty text; nothing past the terminator is ever read.
// Bytes after the new terminator keep their old values.
inline constexpr void CutString(char* text, std::uint32_t start, std::uint32_t size) noexcept {
  for (std::uint32_t counter = 0; counter < start; ++counter) {
    if (text[counter] == '\0') {
      text[0] = '\0';
      return;
    }
  }
  std::uint32_t kept = 0;
  while (kept < size && text[start + kept] != '\0') {
    ++kept;
  }
  quib_detail::CopyForward(text, text + start, kept);
  text[kept] = '\0';
}

// Writes the text of `copy` into `text` from position `start` and a
// terminator after it. The bytes of `text` before `start` are neither read
// nor changed, and its current length plays no part: `start` 0 replaces the
// text, `start` equal to its length appends, and a `start` past its
// terminator leaves the bytes in between as they were.
// Requires: the buffer of `text` holds start + StringLenght(copy) + 1 bytes,
// and `copy` does not overlap the bytes being written.
inline constexpr void CopyString(char* text, char* copy, std::uint32_t start) noexcept {
  const std::uint32_t length = StringLenght(copy);
  quib_detail::CopyForward(text + start, copy, length);
  text[start + length] = '\0';
}

// ===========================================================================
// Substring search and removal
//
// A start position is a position of textA at which a window of lenB bytes
// fits: 0 .. lenA - lenB when lenB <= lenA, none when textB is longer. An
// empty textB matches at every one of the lenA + 1 start positions.
// Windows are tested in place; no scratch copy is made.
// ===========================================================================

namespace quib_detail {

// Number of start positions of a window of lenB bytes in a text of lenA.
inline constexpr std::uint32_t StartPositions(std::uint32_t lenA, std::uint32_t lenB) noexcept {
  return lenB <= lenA ? lenA - lenB + 1U : 0U;
}

// true when the lenB bytes at `window` equal those of `textB`.
inline constexpr bool WindowMatches(const char* window, const char* textB,
                                    std::uint32_t lenB) noexcept {
  for (std::uint32_t counter = 0; counter < lenB; ++counter) {
    if (window[counter] != textB[counter]) {
      return false;
    }
  }
  return true;
}

inline constexpr unsigned char Byte(char c) noexcept { return static_cast<unsigned char>(c); }

// Start of the maximal suffix of x[0..m) (m >= 1) under the byte order, or
// under its reverse when `reversed`; `period` receives that suffix's period.
inline constexpr std::uint32_t MaximalSuffix(const char* x, std::uint32_t m, bool reversed,
                                             std::uint32_t& period) noexcept {
  std::uint32_t suffix = 0;     // start of the best suffix so far
  std::uint32_t candidate = 1;  // start of the suffix compared with it
  std::uint32_t offset = 1;     // bytes of the candidate compared so far, plus one
  period = 1;
  while (candidate + offset <= m) {
    const unsigned char a = Byte(x[candidate + offset - 1U]);
    const unsigned char b = Byte(x[suffix + offset - 1U]);
    if (a == b) {
      if (offset == period) {
        candidate += period;
        offset = 1;
      } else {
        ++offset;
      }
    } else if ((a < b) != reversed) {
      // The candidate is smaller: everything up to it lies in the period.
      candidate += offset;
      offset = 1;
      period = candidate - suffix;
    } else {
      // The candidate is larger: it becomes the best suffix.
      suffix = candidate;
      candidate = suffix + 1U;
      offset = 1;
      period = 1;
    }
  }
  return suffix;
}

// First position in [from, end) of `text` that holds `c`, or `end`.
inline constexpr std::uint32_t FindByteBefore(const char* text, std::uint32_t from,
                                              std::uint32_t end, char c) noexcept {
  while (end - from >= 4U) {
    if (text[from] == c) {
      return from;
    }
    if (text[from + 1U] == c) {
      return from + 1U;
    }
    if (text[from + 2U] == c) {
      return from + 2U;
    }
    if (text[from + 3U] == c) {
      return from + 3U;
    }
    from += 4U;
  }
  while (from < end && text[from] != c) {
    ++from;
  }
  return from;
}

// Two-way string matching (Crochemore and Perrin): occurrences of x[0..m)
// in y[0..n), 1 <= m <= n, in linear time and constant space.
//
// x is split at a critical factorization x = x[0..ell) x[ell..m), taken
// from the later of the two maximal suffixes (one per byte order); the
// factorization theorem makes `period`, the period of that suffix, the
// local period there. Each window is checked right part first, left to
// right; a mismatch at x[i] shifts by i - ell + 1, because no occurrence
// can start earlier without contradicting the local period. After the right
// part matches, the left part is checked right to left, and the window
// moves on by the period of x: when x[0..ell) recurs at `period`, x is
// periodic with that period and the `memory` of the m - period bytes that
// the next window shares with this one saves checking them again; otherwise
// x's period exceeds max(ell, m - ell), so that plus one is a safe shift.
// Overlapping occurrences are all found, since two occurrences can never be
// closer than x's period.
//
// Where no memory is carried, windows whose last byte differs from x's are
// skipped first by a plain scan for that byte. It only passes over windows
// that cannot match, so the results and the linear bound stand, and on
// ordinary text it leaves most positions at one comparison each.
//
// Returns the first start position (or n - m + 1 when there is none); when
// `all` is set it goes on to the end and `count` receives the number of
// start positions matched, otherwise `count` is 0 or 1.
inline constexpr std::uint32_t TwoWay(const char* y, std::uint32_t n, const char* x,
                                      std::uint32_t m, bool all, std::uint32_t& count) noexcept {
  std::uint32_t period_less = 1;
  std::uint32_t period_greater = 1;
  const std::uint32_t suffix_less = MaximalSuffix(x, m, false, period_less);
  const std::uint32_t suffix_greater = MaximalSuffix(x, m, true, period_greater);
  const std::uint32_t ell = suffix_less >= suffix_greater ? suffix_less : suffix_greater;
  std::uint32_t period = suffix_less >= suffix_greater ? period_less : period_greater;
  const bool periodic = WindowMatches(x, x + period, ell);
  if (!periodic) {
    period = (ell > m - ell ? ell : m - ell) + 1U;
  }

  const char last = x[m - 1U];

  const std::uint32_t last_start = n - m;
  const std::uint32_t none = last_start + 1U;
  std::uint32_t first = none;
  count = 0;
  std::uint32_t memory = 0;
  std::uint32_t j = 0;
  while (j <= last_start) {
    if (memory == 0) {
      j = FindByteBefore(y, j + m - 1U, n, last) - (m - 1U);
      if (j > last_start) {
        break;
      }
    }
    std::uint32_t i = ell > memory ? ell : memory;
    while (i < m && x[i] == y[j + i]) {
      ++i;
    }
    if (i < m) {
      j += i - ell + 1U;
      memory = 0;
      continue;
    }
    const std::uint32_t floor = periodic ? memory : 0U;
    i = ell;
    while (i > floor && x[i - 1U] == y[j + i - 1U]) {
      --i;
    }
    if (i <= floor) {
      if (first == none) {
        first = j;
      }
      ++count;
      if (!all) {
        return first;
      }
    }
    j += period;
    memory = periodic ? m - period : 0U;
  }
  return first;
}

// First start position of textB in textA, or StartPositions(lenA, lenB)
// when there is none.
inline constexpr std::uint32_t FindFirst(const char* textA, std::uint32_t lenA, const char* textB,
                                         std::uint32_t lenB) noexcept {
  if (lenB == 0) {
    return 0;
  }
  if (lenB > lenA) {
    return 0;  // no start positions
  }
  std::uint32_t count = 0;
  return TwoWay(textA, lenA, textB, lenB, false, count);
}

// Number of start positions at which textB occurs, overlaps included.
inline constexpr std::uint32_t CountAll(const char* textA, std::uint32_t lenA, const char* textB,
                                        std::uint32_t lenB) noexcept {
  if (lenB > lenA) {
    return 0;
  }
  if (lenB == 0) {
    return lenA + 1U;
  }
  std::uint32_t count = 0;
  TwoWay(textA, lenA, textB, lenB, true, count);
  return count;
}

}  // namespace quib_detail

// 1 when `textB` occurs in `textA`, else 0. An empty `textB` occurs in every
// text; a `textB` longer than `textA` never does.
inline constexpr std::uint16_t StringBInStringA(char* textA, char* textB) noexcept {
  const std::uint32_t lenA = StringLenght(textA);
  const std::uint32_t lenB = StringLenght(textB);
  return quib_detail::FindFirst(textA, lenA, textB, lenB) < quib_detail::StartPositions(lenA, lenB)
             ? 1U
             : 0U;
}

// Position of the first occurrence of `textB` in `textA` (0 for an empty
// `textB`). When there is none the result is NOT distinguishable on its own:
//   * lenB <= lenA: lenA - lenB, the last start position examined, which is
//     also what a match there gives (ask StringBInStringA to tell them apart);
//   * lenB >  lenA: 0xFFFFFFFF (all 32 bits set).
inline constexpr std::uint32_t IndexStringBInStringA(char* textA, char* textB) noexcept {
  const std::uint32_t lenA = StringLenght(textA);
  const std::uint32_t lenB = StringLenght(textB);
  const std::uint32_t first = quib_detail::FindFirst(textA, lenA, textB, lenB);
  return first < quib_detail::StartPositions(lenA, lenB) ? first : first - 1U;
}

// Number of start positions at which `textB` occurs in `textA`. Overlapping
// occurrences each count ('aa' occurs twice in 'aaa'); an empty `textB` is
// counted lenA + 1 times; a `textB` longer than `textA` gives 0.
inline constexpr std::uint32_t CountStringBInStringA(char* textA, char* textB) noexcept {
  return quib_detail::CountAll(textA, StringLenght(textA), textB, StringLenght(textB));
}

// Removes the first occurrence of `textB` from `textA`, in place: the bytes
// before it are untouched, the tail after it moves down and the length drops
// by lenB. When `textB` does not occur, or is empty, `textA` is left as it
// is. Bytes after the new terminator keep their old values.
inline constexpr void RemoveStringBFromStringA(char* textA, char* textB) noexcept {
  const std::uint32_t textA_lenght = StringLenght(textA);
  const std::uint32_t textB_lenght = StringLenght(textB);
  const std::uint32_t index_textB_in_textA =
      quib_detail::FindFirst(textA, textA_lenght, textB, textB_lenght);
  if (textB_lenght == 0 ||
      index_textB_in_textA >= quib_detail::StartPositions(textA_lenght, textB_lenght)) {
    return;
  }
  // Move the tail and its terminator down over the occurrence.
  const std::uint32_t tail = index_textB_in_textA + textB_lenght;
  quib_detail::CopyForward(textA + index_textB_in_textA, textA + tail, textA_lenght - tail + 1U);
}

// Counts the occurrences of `textB` in `textA` once (as CountStringBInStringA
// does) and then removes, that many times, the occurrence that is first at
// that moment. There is no recount: an occurrence that forms only when the
// bytes around a removal close up is removed only while counted removals
// remain ('ab' from 'aabb' leaves 'ab'), and a counted removal that finds no
// occurrence ('aa' from 'aaa' leaves 'a') changes nothing. An empty `textB`
// leaves `textA` unchanged. The bytes between the new terminator and the
// old one are left over from the text; those after the old one are kept.
inline constexpr void RemoveAllStringBFromStringA(char* textA, char* textB) noexcept {
  const std::uint32_t textA_lenght = StringLenght(textA);
  const std::uint32_t textB_lenght = StringLenght(textB);
  if (textB_lenght == 0 || textB_lenght > textA_lenght) {
    return;
  }
  if (textB_lenght == 1) {
    // A single byte: closing a gap never forms a new occurrence, so the
    // counted removals are exactly every occurrence.
    const char c = textB[0];
    std::uint32_t kept = 0;
    for (std::uint32_t counter = 0; counter < textA_lenght; ++counter) {
      textA[kept] = textA[counter];
      kept += textA[counter] != c ? 1U : 0U;
    }
    textA[kept] = '\0';
    return;
  }
  std::uint32_t loop_lenght = 0;
  const std::uint32_t first =
      quib_detail::TwoWay(textA, textA_lenght, textB, textB_lenght, true, loop_lenght);
  if (loop_lenght == 0) {
    return;
  }
  // One pass that keeps textA[0..kept) free of occurrences: each byte is
  // appended to the kept part, and when the kept part then ends with textB
  // that is the first occurrence of the whole current text, so it is
  // removed. The bytes before the first occurrence stay where they are.
  const char last = textB[textB_lenght - 1U];
  std::uint32_t kept = first;
  std::uint32_t counter = first + textB_lenght;
  std::uint32_t removed = 1;
  for (; removed < loop_lenght && counter < textA_lenght; ++counter) {
    const char c = textA[counter];
    textA[kept] = c;
    ++kept;
    if (c == last && kept >= textB_lenght &&
        quib_detail::WindowMatches(textA + kept - textB_lenght, textB, textB_lenght)) {
      kept -= textB_lenght;
      ++removed;
    }
  }
  // The counted removals are used up: the rest and its terminator move down.
  quib_detail::CopyForward(textA + kept, textA + counter, textA_lenght - counter + 1U);
}

// ===========================================================================
// Character queries
//
// None reads past the terminator of `text`. The zero byte is a
// legal `c`: it matches the terminator in CharInString and
// IndexCharInString, and CountCharInString never counts the terminator.
// ===========================================================================

// 1 when `c` occurs in `text`, else 0. A zero `c` gives 1.
inline constexpr std::uint16_t CharInString(char* text, char c) noexcept {
  return text[quib_detail::FindByteOrEnd(text, c)] == c ? 1U : 0U;
}

// Position of the first `c` in `text`. A zero `c`, or a `c` that does not
// occur, gives the text's length: the position of its terminator. So
// text[IndexCharInString(text, c)] is always a valid read, and a miss shows
// as text[result] != c.
inline constexpr std::uint32_t IndexCharInString(char* text, char c) noexcept {
  return quib_detail::FindByteOrEnd(text, c);
}

// Number of bytes of `text` equal to `c`. A zero `c` gives 0.
inline constexpr std::uint32_t CountCharInString(char* text, char c) noexcept {
  // Measured first so that the counting loop runs over a known range.
  const std::uint32_t length = StringLenght(text);
  std::uint32_t count = 0;
  for (std::uint32_t loop_counter = 0; loop_counter < length; ++loop_counter) {
    count += text[loop_counter] == c ? 1U : 0U;
  }
  return count;
}

// ===========================================================================
// Joining and reversing
// ===========================================================================

// Appends `textB` to `textA` in place; the new length is the sum of both.
// An empty `textB` only rewrites the terminator.
// Requires: the buffer of `textA` holds lenA + lenB + 1 bytes, and `textB`
// does not overlap the bytes being written.
inline constexpr void LinkingString(char* textA, char* textB) noexcept {
  CopyString(textA, textB, StringLenght(textA));
}

// Reverses the bytes of `textA` in place. The terminator is not touched, nor
// is the middle byte of a text of odd length; an empty text stays empty.
inline constexpr void ReverseString(char* textA) noexcept {
  char* front = textA;
  char* back = textA + StringLenght(textA);
  // Sixteen bytes from each end at a time, through fixed-size locals that
  // compilers can keep in vector registers.
  while (back - front >= 32) {
    back -= 16;
    char head[16] = {};
    char tail[16] = {};
    for (int counter = 0; counter < 16; ++counter) {
      head[counter] = front[counter];
    }
    for (int counter = 0; counter < 16; ++counter) {
      tail[counter] = back[counter];
    }
    for (int counter = 0; counter < 16; ++counter) {
      front[counter] = tail[15 - counter];
    }
    for (int counter = 0; counter < 16; ++counter) {
      back[counter] = head[15 - counter];
    }
    front += 16;
  }
  while (back - front >= 2) {
    --back;
    const char temp_char = *front;
    *front = *back;
    *back = temp_char;
    ++front;
  }
}

#endif  // QUIB_STRING_LIB_H
