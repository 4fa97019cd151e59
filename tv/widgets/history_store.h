#pragma once
// The global store of history lists.  Each input line that has a THistory
// button records its accepted texts under the button's list id; every dialog
// that uses the same id sees the same list (the find texts of the Find and
// Replace dialogs, the file names of several file dialogs).
//
// Invariants: a list never holds an empty text nor the same text twice; the
// newest entry is at index 0; a list keeps at most kMaxHistoryEntries texts,
// dropping the oldest.  The store lives for the whole program.
#include <cstdint>
#include <string>
#include <string_view>

inline constexpr int kMaxHistoryEntries = 30;

// Records `text` as the newest entry of list `id` (moving it to the front
// when it is already there).  Empty texts are ignored.
void HistoryAdd(uint8_t id, std::string_view text);

// Number of entries in list `id` (0 for a list never used).
int HistoryCount(uint8_t id);

// Entry `index` of list `id`, 0 being the newest; empty when out of range.
std::string HistoryStr(uint8_t id, int index);

// Forgets every list (for tests and for a fresh start).
void ClearHistory();
