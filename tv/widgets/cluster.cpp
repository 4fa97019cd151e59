/*
 * Lays item texts out in columns and turns clicks and keys into two hooks for the subclasses:
 * Press changes `value` for an item, MovedTo reacts when the current item changes. Drawing and hit
 * testing both take their horizontal positions from Column, so a click lands on the item shown
 * there. The base class keeps the current item in `sel` and the data word in `value`. Check boxes
 * let the two vary independently; radio buttons make `value` follow `sel` as it moves.
 */
#include "tv/widgets/cluster.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "tv/core/group.h"
#include "tv/widgets/dialog_palette.h"
#include "tv/widgets/hot_key.h"

TSItem::TSItem(std::string value_, TSItem* next_) : value(std::move(value_)), next(next_) {}

// Unlinks the chain in a loop. Left to the nested unique_ptr members, destruction would recurse
// once per item, and a long chain could exhaust the stack.
TSItem::~TSItem() {
  std::unique_ptr<TSItem> rest = std::move(next);
  while (rest) rest = std::move(rest->next);
}

TSItem* NewSItem(std::string value, TSItem* next) { return new TSItem(std::move(value), next); }

TCluster::TCluster(const TRect& bounds, TSItem* chain) : TView(bounds) {
  options |= ofSelectable | ofFirstClick | ofPreProcess | ofPostProcess;
  state |= sfCursorVis;
  // Owning the chain here frees it on return, also when a push_back throws. The texts are copied,
  // so the caller must not use the chain afterwards.
  std::unique_ptr<TSItem> owned(chain);
  for (const TSItem* item = owned.get(); item; item = item->next.get()) strings.push_back(item->value);
}

const TPalette* TCluster::GetPalette() const { return &ClusterPalette(); }

void TCluster::GetData(void* record) { std::memcpy(record, &value, sizeof value); }

void TCluster::SetData(const void* record) {
  // A byte copy, because the word may sit at an odd address in a packed record.
  std::memcpy(&value, record, sizeof value);
  DrawView();
}

// Adds up the columns completed before `item`, each being its widest text plus 6: five cells of
// box and one blank. With 2 rows and texts 3, 5 and 4 cells wide, items 0 and 1 start at 0 and
// item 2 at 5 + 6 = 11.
int TCluster::Column(int item) const {
  if (size.y <= 0) return 0;
  int x = 0;
  int width = 0;
  for (int i = 0; i < item && i < Count(); ++i) {
    width = std::max(width, CStrLen(strings[static_cast<size_t>(i)]));
    if (i % size.y == size.y - 1) {
      x += width + 6;
      width = 0;
    }
  }
  return x;
}

int TCluster::FindSel(TPoint local) const {
  if (!GetExtent().contains(local) || size.y <= 0) return -1;
  // Steps one column at a time while the next one starts at or left of the click, so the gap after
  // a column belongs to that column. An empty place below the last item gives -1.
  int first = 0;
  while (first + size.y < Count() && local.x >= Column(first + size.y)) first += size.y;
  int item = first + local.y;
  return item < Count() ? item : -1;
}

void TCluster::DrawBox(const char* icon, char32_t marker) {
  // Each value packs two colours: the low byte for plain text, the high byte for the highlighted
  // letter. The box and marker take the low byte.
  const uint16_t normal = GetColor(0x0301);
  const uint16_t selected = GetColor(0x0402);
  const bool focused = (state & sfFocused) != 0;
  TDrawBuffer b;
  for (int row = 0; row < size.y; ++row) {
    b.moveChar(0, U' ', static_cast<uint8_t>(normal), size.x);
    for (int item = row; item < Count(); item += size.y) {
      int col = Column(item);
      // Later columns start further right, so nothing more of this row can show.
      if (col >= size.x) break;
      uint16_t color = (focused && item == sel) ? selected : normal;
      b.moveStr(col, icon, static_cast<uint8_t>(color), size.x - col);
      if (Mark(item)) b.moveChar(col + 2, marker, static_cast<uint8_t>(color), 1);
      b.moveCStr(col + 5, strings[static_cast<size_t>(item)], color, size.x - col - 5);
    }
    WriteLine(0, row, size.x, 1, b);
  }
  SetCursor(Column(sel) + 2, Row(sel));
}

void TCluster::SetState(uint16_t flags, bool enable) {
  TView::SetState(flags, enable);
  if (flags & (sfSelected | sfFocused)) DrawView();
}

void TCluster::MoveSel(int to) {
  if (Count() == 0) return;
  // std::clamp needs its lower bound not above the upper, hence the return on an empty cluster
  // first. MovedTo runs before the redraw so that a radio button's mark moves with the cursor.
  sel = std::clamp(to, 0, Count() - 1);
  MovedTo(sel);
  DrawView();
}

void TCluster::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  if (event.what == evMouseDown) {
    int item = FindSel(MakeLocal(event.mouse.where));
    if (item < 0) {
      ClearEvent(event);
      return;
    }
    // Swallows moves until the button is released; the item is pressed only if the release falls
    // on the one first hit.
    while (MouseEvent(event, evMouseMove)) {
    }
    if (FindSel(MakeLocal(event.mouse.where)) == item) {
      sel = item;
      Press(item);
      DrawView();
    }
    ClearEvent(event);
    return;
  }
  // Pasted text picks no item (see TEvent::KeyDown::pasted).
  if (event.what != evKeyDown || Count() == 0 || event.keyDown.pasted) return;
  const bool focused = (state & sfFocused) != 0;
  if (focused) {
    // Left and Right step by a column's height: with 3 rows, Right goes from item 1 to item 4, or
    // stays put when there is no item 4. The minimum of 1 keeps the step from being zero.
    int rows = std::max(1, size.y);
    switch (event.keyDown.keyCode) {
      case kbUp: MoveSel(sel > 0 ? sel - 1 : Count() - 1); ClearEvent(event); return;
      case kbDown: MoveSel(sel + 1 < Count() ? sel + 1 : 0); ClearEvent(event); return;
      case kbRight:
        if (sel + rows < Count()) MoveSel(sel + rows);
        ClearEvent(event);
        return;
      case kbLeft:
        if (sel - rows >= 0) MoveSel(sel - rows);
        ClearEvent(event);
        return;
      default:
        break;
    }
    if (event.keyDown.charCode == U' ') {
      Press(sel);
      DrawView();
      ClearEvent(event);
      return;
    }
  }
  char32_t typed = event.keyDown.charCode;
  // A plain letter counts while the cluster has the focus or in the post-process phase, when the
  // focused control has already passed it up. Alt with the letter counts in either phase.
  bool letterCounts = focused || (owner && owner->phase == TGroup::phPostProcess);
  for (int i = 0; i < Count(); ++i) {
    char hot = HotKey(strings[static_cast<size_t>(i)]);
    if (!hot) continue;
    bool alt = event.keyDown.keyCode == GetAltCode(static_cast<unsigned char>(hot));
    bool letter = letterCounts && typed < 0x80 && std::toupper(static_cast<int>(typed)) == hot;
    if (alt || letter) {
      // Focus can be refused; then nothing is pressed, yet the key is still consumed.
      if (Focus()) {
        sel = i;
        MovedTo(sel);
        Press(sel);
        DrawView();
      }
      ClearEvent(event);
      return;
    }
  }
}

void TCheckBoxes::Draw() { DrawBox(" [ ] ", U'X'); }
// Item n is bit n, so a value of 5 marks items 0 and 2. The word has 16 bits, so items from 16 on
// can be neither marked nor pressed.
bool TCheckBoxes::Mark(int item) const { return item >= 0 && item < 16 && (value & (1u << item)) != 0; }
void TCheckBoxes::Press(int item) {
  if (item >= 0 && item < 16) value = static_cast<uint16_t>(value ^ (1u << item));
}

void TRadioButtons::Draw() { DrawBox(" ( ) ", U'•'); }
bool TRadioButtons::Mark(int item) const { return item == value; }
void TRadioButtons::Press(int item) { value = static_cast<uint16_t>(item); }
void TRadioButtons::MovedTo(int item) { value = static_cast<uint16_t>(item); }
// Puts the cursor on the chosen button as well. A word beyond the last item is kept in `value`,
// while `sel` is clamped to stay a usable index.
void TRadioButtons::SetData(const void* record) {
  TCluster::SetData(record);
  sel = std::clamp(static_cast<int>(value), 0, std::max(0, Count() - 1));
}
