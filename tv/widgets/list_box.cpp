/*
 * Keeps a vector of texts and feeds it to the list viewer, which asks for each row through GetText
 * and learns the count from SetRange. The sorted variant orders the texts before storing them and
 * turns typed characters into a prefix search that moves the focus. Events the search does not
 * consume go on to the viewer.
 */
#include "tv/widgets/list_box.h"

#include <algorithm>
#include <cctype>

#include "tv/driver/unicode.h"
#include "tv/widgets/text_layout.h"

namespace {
// A text that has ended yields -1, below every byte, so "ab" sorts before "abc". Stopping after
// `count` bytes lets FindPrefix ignore the rest of an item.
int FoldedCompare(const std::string& a, const std::string& b, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    int ca = i < a.size() ? std::tolower(static_cast<unsigned char>(a[i])) : -1;
    int cb = i < b.size() ? std::tolower(static_cast<unsigned char>(b[i])) : -1;
    if (ca != cb) return ca < cb ? -1 : 1;
    if (ca == -1) return 0;
  }
  return 0;
}
}  // namespace

bool ListTextLess(const std::string& a, const std::string& b) {
  int folded = FoldedCompare(a, b, std::max(a.size(), b.size()));
  // Without the byte comparison "Apple" and "apple" would count as equal and std::sort could leave
  // them in either order.
  return folded != 0 ? folded < 0 : a < b;
}

TListBox::TListBox(const TRect& bounds, int numCols_, TScrollBar* vScrollBar_)
    : TListViewer(bounds, numCols_, nullptr, vScrollBar_) {}

std::string TListBox::GetText(int item, int maxLen) {
  if (item < 0 || item >= static_cast<int>(items_.size())) return {};
  return std::string(PrefixFitting(items_[static_cast<size_t>(item)], maxLen));
}

void TListBox::NewList(std::vector<std::string> items) {
  items_ = std::move(items);
  focused = topItem = 0;
  SetRange(static_cast<int>(items_.size()));
  if (range > 0) FocusItem(0);
  DrawView();
}

std::string TListBox::FocusedText() const {
  if (focused < 0 || focused >= static_cast<int>(items_.size())) return {};
  return items_[static_cast<size_t>(focused)];
}

TSortedListBox::TSortedListBox(const TRect& bounds, int numCols_, TScrollBar* vScrollBar_)
    : TListBox(bounds, numCols_, vScrollBar_) {}

void TSortedListBox::NewList(std::vector<std::string> items) {
  std::sort(items.begin(), items.end(), ListTextLess);
  search_.clear();
  TListBox::NewList(std::move(items));
}

int TSortedListBox::FindPrefix(const std::string& prefix) const {
  for (size_t i = 0; i < items_.size(); ++i)
    if (items_[i].size() >= prefix.size() && FoldedCompare(items_[i], prefix, prefix.size()) == 0)
      return static_cast<int>(i);
  return -1;
}

void TSortedListBox::HandleEvent(TEvent& event) {
  if (event.what == evKeyDown && (state & sfSelected)) {
    char32_t c = event.keyDown.charCode;
    if (event.keyDown.keyCode == kbBack && !search_.empty()) {
      // Cutting at a cluster start removes a multi-byte character whole. An emptied search matches
      // item 0, so the focus returns to the top.
      search_.resize(PreviousClusterStart(search_, search_.size()));
      int found = FindPrefix(search_);
      if (found >= 0) FocusItemNum(found);
      ClearEvent(event);
      return;
    }
    if (c > U' ' && c != 0x7F && !(event.keyDown.controlKeyState & (kbCtrlShift | kbAltShift))) {
      std::string longer = search_;
      AppendUtf8(longer, c);
      int found = FindPrefix(longer);
      if (found >= 0) {
        search_ = longer;
        FocusItemNum(found);
      }
      // A character that matches nothing is still consumed, and the prefix stays as it was.
      ClearEvent(event);
      return;
    }
    if (event.keyDown.charCode != U' ') search_.clear();
  }
  TListBox::HandleEvent(event);
}
