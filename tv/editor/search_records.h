#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

// The data records of the Find and Replace dialogs, laid out as the dialogs'
// controls transfer them: each input line (80 bytes of UTF-8 at most) as a
// NUL-terminated array of kSearchTextSize bytes, then the check boxes' word,
// with no padding.
inline constexpr std::size_t kSearchTextMax = 80;
inline constexpr std::size_t kSearchTextSize = kSearchTextMax + 1;

#pragma pack(push, 1)
struct FindDialogRecord {
  char find[kSearchTextSize];
  std::uint16_t options;
};

struct ReplaceDialogRecord {
  char find[kSearchTextSize];
  char replace[kSearchTextSize];
  std::uint16_t options;
};
#pragma pack(pop)

// Copies `text` into a record field, cut on a character boundary to fit.
void SetSearchText(char (&field)[kSearchTextSize], std::string_view text);
inline std::string SearchText(const char (&field)[kSearchTextSize]) {
  return std::string(field, strnlen(field, kSearchTextSize));
}
