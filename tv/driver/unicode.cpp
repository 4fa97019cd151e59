/*
 * Turns UTF-8 bytes into characters, characters into clusters, and clusters into terminal cells.
 * One function judges the bytes; the loops over a text advance by the length it reports, which is
 * at least 1 inside the text, so they end even on broken input. Widths come from the range tables
 * by way of CharCells, and the fitting functions add up whole clusters, so they cut only between
 * clusters. No state is kept between calls.
 */
#include "tv/driver/unicode.h"

#include <string>
#include <string_view>
#include <vector>

namespace {

struct Range {
  char32_t first;
  char32_t last;
};

// Scans linearly with both ends inclusive, so a single character is written {x, x} and the order
// of the ranges has no effect on the result.
template <std::size_t N>
bool InRanges(const Range (&ranges)[N], char32_t c) {
  for (const Range& r : ranges)
    if (c >= r.first && c <= r.last) return true;
  return false;
}

// The nonspacing and enclosing marks of the scripts a terminal draws
// combined, and the variation selectors; the terminal's own tables
// (wcwidth) give all of them no width.
constexpr Range kCombiningMarks[] = {
    {0x0300, 0x036F}, {0x0483, 0x0489}, {0x0591, 0x05BD}, {0x05BF, 0x05BF}, {0x05C1, 0x05C2},
    {0x05C4, 0x05C5}, {0x05C7, 0x05C7}, {0x0610, 0x061A}, {0x064B, 0x065F}, {0x0670, 0x0670},
    {0x06D6, 0x06DC}, {0x06DF, 0x06E4}, {0x06E7, 0x06E8}, {0x06EA, 0x06ED}, {0x0900, 0x0902},
    {0x093A, 0x093A}, {0x093C, 0x093C}, {0x0941, 0x0948}, {0x094D, 0x094D}, {0x0951, 0x0957},
    {0x0962, 0x0963}, {0x0E31, 0x0E31}, {0x0E34, 0x0E3A}, {0x0E47, 0x0E4E}, {0x1AB0, 0x1AFF},
    {0x1DC0, 0x1DFF}, {0x20D0, 0x20FF}, {0x3099, 0x309A}, {0xFE00, 0xFE0F}, {0xFE20, 0xFE2F},
    {0xE0100, 0xE01EF},
};

// Characters that take no cell and carry nothing: spaces and joiners of
// zero width, direction marks, the byte order mark, the soft hyphen.
constexpr Range kZeroWidth[] = {
    {0x00AD, 0x00AD}, {0x200B, 0x200F}, {0x2028, 0x202E}, {0x2060, 0x2064}, {0xFEFF, 0xFEFF},
};

// East Asian wide and full-width characters: CJK ideographs, kana, hangul,
// full-width forms, the wide emoji blocks.
constexpr Range kWide[] = {
    {0x1100, 0x115F}, {0x2E80, 0x303E}, {0x3041, 0x33FF}, {0x3400, 0x4DBF}, {0x4E00, 0x9FFF},
    {0xA000, 0xA4CF}, {0xAC00, 0xD7A3}, {0xF900, 0xFAFF}, {0xFE30, 0xFE4F}, {0xFF00, 0xFF60},
    {0xFFE0, 0xFFE6}, {0x1F300, 0x1F64F}, {0x1F900, 0x1F9FF}, {0x20000, 0x3FFFD},
};

// Bytes of the sequence a lead byte announces; 0 for a byte that cannot
// lead (a continuation, C0, C1, F5..FF). C0 and C1 could only start overlong
// forms of ASCII.
std::size_t SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  // F4 can also begin values past U+10FFFF (F4 90 80 80); those pass here and are turned down by
  // IsUnicodeScalar in DecodeUtf8.
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

const unsigned char* Bytes(std::string_view text) { return reinterpret_cast<const unsigned char*>(text.data()); }

}  // namespace

DecodedChar DecodeUtf8(const unsigned char* bytes, std::size_t available) {
  // Length 1 whatever the lead announced: E2 41 gives one U+FFFD, and the 41 is then read as 'A'
  // instead of being swallowed.
  const DecodedChar invalid{kReplacementChar, 1, false};
  std::size_t length = SequenceLength(bytes[0]);
  if (length == 1) return {bytes[0], 1, true};
  if (length == 0 || length > available) return invalid;
  // The shift leaves only the lead's payload bits: for length 3 the mask is 0x0F, so E2 97 8C
  // starts as 0x2, becomes 0x97, then 0x25CC.
  char32_t code = bytes[0] & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) {
    if ((bytes[i] & 0xC0) != 0x80) return invalid;
    code = (code << 6) | (bytes[i] & 0x3F);
  }
  // Two-byte forms need no test, since SequenceLength already refuses C0 and C1. E0 80 80 adds up
  // to 0, below 0x800, and is refused here.
  bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
  if (overlong || !IsUnicodeScalar(code)) return invalid;
  return {code, length, true};
}

DecodedChar DecodeUtf8Char(std::string_view text, std::size_t at) {
  // The default value has length 0, so a caller that steps by length must check for the end itself
  // or it would stay in place.
  if (at >= text.size()) return {};
  return DecodeUtf8(Bytes(text) + at, text.size() - at);
}

std::u32string DecodeUtf8(std::string_view text) {
  std::u32string out;
  for (std::size_t i = 0; i < text.size();) {
    DecodedChar c = DecodeUtf8Char(text, i);
    out += c.code;
    i += c.length;
  }
  return out;
}

int Utf8Length(char32_t ch) {
  if (ch < 0x80) return 1;
  if (ch < 0x800) return 2;
  // Past U+10FFFF the answer is 3 because U+FFFD, written in its place, takes three bytes;
  // surrogates lie below 0x10000 and get 3 as well.
  if (ch < 0x10000 || ch > 0x10FFFF) return 3;
  return 4;
}

void AppendUtf8(std::string& out, char32_t ch) {
  // Replaced before the switch, so that the length chosen and the bits written belong to the same
  // character.
  if (!IsUnicodeScalar(ch)) ch = kReplacementChar;
  auto put = [&](unsigned bits) { out += static_cast<char>(bits); };
  switch (Utf8Length(ch)) {
    case 1:
      put(ch);
      break;
    case 2:
      put(0xC0 | (ch >> 6));
      put(0x80 | (ch & 0x3F));
      break;
    case 3:
      put(0xE0 | (ch >> 12));
      put(0x80 | ((ch >> 6) & 0x3F));
      put(0x80 | (ch & 0x3F));
      break;
    default:
      put(0xF0 | (ch >> 18));
      put(0x80 | ((ch >> 12) & 0x3F));
      put(0x80 | ((ch >> 6) & 0x3F));
      put(0x80 | (ch & 0x3F));
  }
}

std::string EncodeUtf8(std::u32string_view text) {
  std::string out;
  for (char32_t c : text) AppendUtf8(out, c);
  return out;
}

bool IsCombiningMark(char32_t ch) { return ch >= 0x0300 && InRanges(kCombiningMarks, ch); }

int CharCells(char32_t ch) {
  // A shortcut that must stay at or below the first entry of kZeroWidth (0x00AD); the marks only
  // begin at 0x0300. Control characters also count 1 here.
  if (ch < 0x00AD) return 1;
  // Must come before the wide test: the marks U+3099 and U+309A also lie inside the wide range
  // 0x3041..0x33FF and would otherwise take two cells.
  if (IsCombiningMark(ch) || InRanges(kZeroWidth, ch)) return 0;
  return InRanges(kWide, ch) ? 2 : 1;
}

bool CarriesMarks(const DecodedChar& c) {
  // The flag is needed because an invalid byte's code is U+FFFD, which has a width of 1 and would
  // otherwise collect the marks after it.
  if (!c.valid || c.code < 0x20 || (c.code >= 0x7F && c.code < 0xA0)) return false;
  return CharCells(c.code) > 0;
}

TextCluster LoneCluster(const DecodedChar& c) {
  TextCluster cluster;
  cluster.base = c;
  cluster.length = c.length;
  // One cell even for a character of no width, so that it can be seen and the cursor has a column
  // for it.
  cluster.cells = 1;
  if (!c.valid) {
    cluster.shown = kReplacementChar;
  } else if (CharCells(c.code) > 0) {
    cluster.shown = c.code;  // a control character, drawn as it is
  } else {
    cluster.shown = kMarkHolder;
    if (IsCombiningMark(c.code)) cluster.marks[0] = c.code;
  }
  return cluster;
}

TextCluster ClusterAt(std::string_view text, std::size_t at) {
  // Wraps the string as a byte reader, so strings and texts read in pieces follow the same cluster
  // rule in the template.
  return ClusterAt([text](std::size_t i) { return static_cast<unsigned char>(text[i]); }, text.size(), at);
}

std::size_t PreviousClusterStart(std::string_view text, std::size_t pos) {
  return PreviousClusterStart([text](std::size_t i) { return static_cast<unsigned char>(text[i]); }, pos);
}

int CellsAt(std::u32string_view text, std::size_t i) {
  const DecodedChar c{text[i], 1, IsUnicodeScalar(text[i])};
  if (!c.valid || !IsCombiningMark(c.code)) return CarriesMarks(c) ? CharCells(c.code) : 1;
  // Walks back over the whole run of marks to its base. In 'a' U+0301 U+0302 both marks find 'a'
  // and add 0; after a line feed each mark stands alone and adds 1.
  std::size_t base = i;
  while (base > 0 && IsCombiningMark(text[base - 1])) --base;
  if (base == 0) return 1;
  const DecodedChar before{text[base - 1], 1, IsUnicodeScalar(text[base - 1])};
  return CarriesMarks(before) ? 0 : 1;
}

int StrWidth(std::string_view utf8) {
  int width = 0;
  for (std::size_t i = 0; i < utf8.size();) {
    TextCluster c = ClusterAt(utf8, i);
    width += c.cells;
    i += c.length;
  }
  return width;
}

std::string_view PrefixFitting(std::string_view utf8, int cells) {
  int width = 0;
  std::size_t end = 0;
  while (end < utf8.size()) {
    TextCluster c = ClusterAt(utf8, end);
    width += c.cells;
    // Tested before `end` moves, so a wide character that would straddle the limit is left out:
    // one narrow and one wide character in 2 cells give just the narrow one.
    if (width > cells) break;
    end += c.length;
  }
  return utf8.substr(0, end);
}

std::string_view SuffixFitting(std::string_view utf8, int cells) {
  // Clusters are found from the front, then taken from the back while they fit. If none fits,
  // `begin` stays at the size and the view is empty.
  std::vector<std::size_t> starts;
  std::vector<int> widths;
  for (std::size_t i = 0; i < utf8.size();) {
    TextCluster c = ClusterAt(utf8, i);
    starts.push_back(i);
    widths.push_back(c.cells);
    i += c.length;
  }
  std::size_t begin = utf8.size();
  int width = 0;
  for (std::size_t k = starts.size(); k-- > 0;) {
    width += widths[k];
    if (width > cells) break;
    begin = starts[k];
  }
  return utf8.substr(begin);
}

std::string KeepingEnd(std::string_view utf8, int cells) {
  if (cells <= 0) return {};
  if (StrWidth(utf8) <= cells) return std::string(utf8);
  // One cell is kept for the ellipsis: "abcdef" in 4 cells becomes "…def", and in 1 cell just "…".
  return "…" + std::string(SuffixFitting(utf8, cells - 1));
}
