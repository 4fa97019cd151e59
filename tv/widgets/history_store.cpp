/*
 * Holds one list for each of the 256 values of the 8-bit id, so indexing by id needs no range
 * check.
 */
#include "tv/widgets/history_store.h"

#include <algorithm>
#include <array>
#include <deque>

namespace {
using HistoryList = std::deque<std::string>;

// Built on first use, so that it exists even for callers that run during static initialisation.
std::array<HistoryList, 256>& Lists() {
  static std::array<HistoryList, 256> lists;
  return lists;
}
}  // namespace

void HistoryAdd(uint8_t id, std::string_view text) {
  if (text.empty()) return;
  HistoryList& list = Lists()[id];
  // Removing the older copy first means that repeating a text reorders the list without
  // lengthening it.
  auto same = std::find(list.begin(), list.end(), text);
  if (same != list.end()) list.erase(same);
  list.emplace_front(text);
  while (static_cast<int>(list.size()) > kMaxHistoryEntries) list.pop_back();
}

int HistoryCount(uint8_t id) { return static_cast<int>(Lists()[id].size()); }

std::string HistoryStr(uint8_t id, int index) {
  const HistoryList& list = Lists()[id];
  if (index < 0 || index >= static_cast<int>(list.size())) return {};
  return list[static_cast<size_t>(index)];
}

void ClearHistory() {
  for (HistoryList& list : Lists()) list.clear();
}
