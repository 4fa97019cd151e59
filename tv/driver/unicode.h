#pragma once
// Text as every part of tv/ reads it: UTF-8 decoded by one strict rule, and
// the cells a text takes on a terminal.
//
// Decoding. A character is the shortest UTF-8 form of a code point in
// U+0000..U+10FFFF that is not a surrogate. Every other byte is invalid on
// its own (a stray continuation, a lead byte without its continuations, an
// overlong form such as C0 80, a surrogate such as ED A0 80, anything past
// U+10FFFF such as F4 90 80 80 or F5..FF): it decodes as one U+FFFD of
// length 1 and the next character starts at the next byte. Decoding never
// changes text: whoever keeps text keeps its bytes.
//
// Cells. A character takes 2 cells when East Asian wide or full width, 0 when
// it is a combining mark or another zero-width character, otherwise 1. Text
// is laid out in clusters: a character that can carry marks (a printable,
// valid character of one or two cells) together with the combining marks
// that follow it. A cluster is drawn in its base's cells with its marks on
// the first one (a cell keeps kCellMarks of them; further marks still belong
// to the cluster but are not drawn). Anything else is a cluster alone, shown
// in one cell: an invalid byte as U+FFFD, a combining mark with nothing to
// sit on as that mark on U+25CC, another zero-width character as U+25CC.
#include <algorithm>
#include <array>
#include <concepts>
#include <cstddef>
#include <string>
#include <string_view>

inline constexpr char32_t kReplacementChar = U'\uFFFD';
// What a mark without a base, or a zero-width character, is shown on.
inline constexpr char32_t kMarkHolder = U'\u25CC';
// What the cell after a wide character holds (in the character's attribute).
inline constexpr char32_t kWideTail = U' ';

// The combining marks drawn over one cell's character, zeros after the last.
inline constexpr int kCellMarks = 2;
using CellMarks = std::array<char32_t, kCellMarks>;

// One decoded character: `length` bytes (1..4; 0 only past the text's end),
// `code` U+FFFD when the byte is invalid.
struct DecodedChar {
  char32_t code = kReplacementChar;
  std::size_t length = 0;
  bool valid = false;
};

// The one decoder: the character that `bytes` begin with, looking at most at
// the first four of the `available` ones. REQUIRES: available >= 1.
DecodedChar DecodeUtf8(const unsigned char* bytes, std::size_t available);
// The character that starts at byte `at` of a text (past the end: length 0).
DecodedChar DecodeUtf8Char(std::string_view text, std::size_t at);
// The characters of a text, each invalid byte as one U+FFFD.
std::u32string DecodeUtf8(std::string_view text);

// A code point that UTF-8 can hold: U+0000..U+10FFFF, no surrogate.
constexpr bool IsUnicodeScalar(char32_t ch) { return ch <= 0x10FFFF && (ch < 0xD800 || ch > 0xDFFF); }
// The bytes of a character's UTF-8 form; AppendUtf8 writes that form. A
// surrogate or a value past U+10FFFF is written as U+FFFD.
int Utf8Length(char32_t ch);
void AppendUtf8(std::string& out, char32_t ch);
std::string EncodeUtf8(std::u32string_view text);

// The cells one character takes by itself (0, 1 or 2; see above).
int CharCells(char32_t ch);
// A combining mark: joins the character before it.
bool IsCombiningMark(char32_t ch);
// A character that combining marks after it join.
bool CarriesMarks(const DecodedChar& c);

// One cluster of a text, as it is drawn.
struct TextCluster {
  DecodedChar base;        // the first character
  std::size_t length = 0;  // bytes of the base and all its marks
  char32_t shown = U' ';   // what its first cell shows
  CellMarks marks{};       // the marks drawn over it
  int cells = 1;           // 1 or 2
};

// The functions below that take `byteAt` read a text of `size` bytes through
// `byteAt(i)` (an unsigned char), so that a text not held in one piece (the
// editor's gap buffer) is read in place.

// The character that starts at byte `at`. REQUIRES: at < size.
template <typename ByteAt>
DecodedChar DecodeUtf8At(const ByteAt& byteAt, std::size_t size, std::size_t at) {
  const unsigned char lead = static_cast<unsigned char>(byteAt(at));
  if (lead < 0x80) return {lead, 1, true};
  unsigned char window[4];
  std::size_t available = std::min<std::size_t>(4, size - at);
  for (std::size_t i = 0; i < available; ++i) window[i] = static_cast<unsigned char>(byteAt(at + i));
  return DecodeUtf8(window, available);
}

// The cluster of a character that carries no marks.
TextCluster LoneCluster(const DecodedChar& c);

// The cluster that starts at byte `at`. REQUIRES: at < size.
template <typename ByteAt>
TextCluster ClusterAt(const ByteAt& byteAt, std::size_t size, std::size_t at) {
  DecodedChar base = DecodeUtf8At(byteAt, size, at);
  if (!CarriesMarks(base)) return LoneCluster(base);
  TextCluster cluster;
  cluster.base = base;
  cluster.length = base.length;
  cluster.shown = base.code;
  cluster.cells = CharCells(base.code);
  int kept = 0;
  // Every combining mark starts with a byte of at least 0xCC.
  while (at + cluster.length < size && static_cast<unsigned char>(byteAt(at + cluster.length)) >= 0xCC) {
    DecodedChar next = DecodeUtf8At(byteAt, size, at + cluster.length);
    if (!next.valid || !IsCombiningMark(next.code)) break;
    if (kept < kCellMarks) cluster.marks[static_cast<std::size_t>(kept++)] = next.code;
    cluster.length += next.length;
  }
  return cluster;
}

// The start of the cluster that ends at `pos` (0 at 0): back over one
// character, and over a run of marks to the character carrying them.
template <typename ByteAt>
  requires std::invocable<const ByteAt&, std::size_t>
std::size_t PreviousClusterStart(const ByteAt& byteAt, std::size_t pos) {
  auto previousChar = [&](std::size_t end, DecodedChar& c) {
    for (std::size_t back = 1; back <= 4 && back <= end; ++back) {
      if ((static_cast<unsigned char>(byteAt(end - back)) & 0xC0) == 0x80) continue;
      c = DecodeUtf8At(byteAt, end, end - back);
      if (c.valid && c.length == back) return end - back;
      break;
    }
    c = DecodedChar{kReplacementChar, 1, false};
    return end - 1;
  };
  if (pos == 0) return 0;
  DecodedChar c;
  std::size_t last = previousChar(pos, c);
  if (!c.valid || !IsCombiningMark(c.code)) return last;
  for (std::size_t start = last; start > 0;) {
    start = previousChar(start, c);
    if (c.valid && IsCombiningMark(c.code)) continue;
    return CarriesMarks(c) ? start : last;
  }
  return last;
}

TextCluster ClusterAt(std::string_view text, std::size_t at);
std::size_t PreviousClusterStart(std::string_view text, std::size_t pos);
// The cells that the character at `i` of a decoded text adds to its layout:
// its cluster's cells when it starts one, 0 for a mark joined to the
// character before it. Summed over a text, the same as StrWidth of its
// UTF-8 form.
int CellsAt(std::u32string_view text, std::size_t i);

// The cells a text takes.
int StrWidth(std::string_view utf8);
// The longest start of a text that fits in `cells` cells, never splitting a
// cluster.
std::string_view PrefixFitting(std::string_view utf8, int cells);
// The longest end of a text that fits in `cells` cells, never splitting a
// cluster.
std::string_view SuffixFitting(std::string_view utf8, int cells);
// The text itself when it fits in `cells`, otherwise "…" and as much of its
// end as fits after it (a path keeps its file name).
std::string KeepingEnd(std::string_view utf8, int cells);
