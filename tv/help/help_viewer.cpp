/*
 * Shows a help topic, scrolls it and follows its cross references. Load is the single way a topic
 * comes in, whether from the constructor, SwitchToTopic or GoBack: it fetches the topic, lays it
 * out, then settles scroll position and selection. Relayout rebuilds the lines when the text width
 * has changed, and ScrollTo keeps top_ in range and the scroll bar in step. Selection and history
 * hold indexes into the current topic's references, so they are meaningful just together with its
 * context.
 */
#include "help_viewer.h"

#include <algorithm>
#include <cctype>

#include "tv/core/scroll_bar.h"
#include "tv/core/draw_buffer.h"

namespace {
// History is bounded so that endless following cannot grow memory for ever.
constexpr std::size_t kMaxHistory = 100;
}  // namespace

// onTopicChanged is still empty during this first Load, so an owner must read the first title from
// Topic().
THelpViewer::THelpViewer(const TRect& bounds, TScrollBar* vScrollBar, THelpFile* file, std::uint16_t context)
    : TView(bounds), vScrollBar_(vScrollBar), file_(file) {
  options |= ofSelectable;
  growMode = gfGrowHiX | gfGrowHiY;
  eventMask |= evBroadcast | evMouseWheel;
  Load(context, 0, -1);
}

const TPalette* THelpViewer::GetPalette() const {
  static const TPalette palette{6, 7, 8};
  return &palette;
}

void THelpViewer::Load(std::uint16_t context, int top, int selected) {
  context_ = context;
  search_.clear();
  topic_ = file_ ? file_->GetTopic(context) : THelpTopic::Message("Help", kNoHelpText);
  // No real width is 0, as TextWidth returns at least 1, so this forces Relayout to lay out the
  // new topic even at an unchanged width.
  layoutWidth_ = 0;
  Relayout();
  top_ = std::clamp(top, 0, LastTop());
  // A remembered index may come from a longer reference list; one past the end becomes no
  // selection.
  selected_ = selected < static_cast<int>(topic_.crossRefs.size()) ? selected : -1;
  if (selected_ < 0 && !topic_.crossRefs.empty()) {
    // Start on the first reference when it is on the first page, so Enter
    // follows something the reader can see.
    THelpPoint p = FindCrossRef(lines_, 0);
    if (p.line >= top_ && p.line < top_ + size.y) selected_ = 0;
  }
  ScrollTo(top_);
  if (onTopicChanged) onTopicChanged(topic_.title);
  DrawView();
}

int THelpViewer::TextWidth() const { return std::max(size.x - 2 * kMargin, 1); }

void THelpViewer::Relayout() {
  int width = TextWidth();
  if (width == layoutWidth_) return;
  layoutWidth_ = width;
  lines_ = LayoutTopic(topic_, width);
}

// The last page is kept full: 30 lines in a height of 10 give 20, and a topic shorter than the
// view gives 0.
int THelpViewer::LastTop() const { return std::max(0, static_cast<int>(lines_.size()) - std::max(size.y, 1)); }

void THelpViewer::ScrollTo(int top) {
  top_ = std::clamp(top, 0, LastTop());
  // top_ is already set here, so if the bar reports the change by broadcast, HandleEvent finds its
  // value equal to top_ and does nothing.
  if (vScrollBar_) vScrollBar_->SetParams(top_, 0, LastTop(), std::max(size.y - 1, 1), 1);
  DrawView();
}

void THelpViewer::SelectCrossRef(int crossRef) {
  selected_ = crossRef;
  THelpPoint p = FindCrossRef(lines_, crossRef);
  if (p.line >= 0 && (p.line < top_ || p.line >= top_ + size.y))
    ScrollTo(p.line < top_ ? p.line : p.line - size.y + 1);
  DrawView();
}

void THelpViewer::SwitchToTopic(std::uint16_t context) {
  // The place must be saved before Load overwrites all three values. Once there are 101 entries
  // the oldest is dropped.
  history_.push_back({context_, top_, selected_});
  if (history_.size() > kMaxHistory) history_.erase(history_.begin());
  Load(context, 0, -1);
}

bool THelpViewer::GoBack() {
  if (history_.empty()) return false;
  Place p = history_.back();
  history_.pop_back();
  // Load does not touch the history, so going back adds no entry, and there is no way forward
  // again.
  Load(p.context, p.top, p.selected);
  return true;
}

void THelpViewer::ChangeBounds(const TRect& bounds) {
  // Keep the first line shown roughly in place across a new wrap width.
  double fraction = lines_.empty() ? 0.0 : static_cast<double>(top_) / static_cast<double>(lines_.size());
  TView::ChangeBounds(bounds);
  Relayout();
  ScrollTo(static_cast<int>(fraction * static_cast<double>(lines_.size())));
}

void THelpViewer::Draw() {
  Relayout();
  const std::uint8_t normal = MapColor(1), ref = MapColor(2), chosen = MapColor(3);
  for (int y = 0; y < size.y; ++y) {
    TDrawBuffer b;
    b.MoveChar(0, U' ', normal, size.x);
    std::size_t index = static_cast<std::size_t>(top_ + y);
    if (index < lines_.size()) {
      const THelpLine& line = lines_[index];
      b.MoveStr(kMargin, line.text, normal, TextWidth());
      // Character 0 keeps the text already in the buffer and changes its colour alone, so the
      // spans must be drawn after the line.
      for (const auto& s : line.spans)
        b.MoveChar(kMargin + s.column, 0, s.crossRef == selected_ ? chosen : ref, s.length);
    }
    WriteLine(0, y, size.x, 1, b);
  }
}

int THelpViewer::CrossRefAt(TPoint local) const {
  std::size_t index = static_cast<std::size_t>(top_ + local.y);
  if (local.y < 0 || index >= lines_.size()) return -1;
  const int x = local.x - kMargin;
  for (const auto& s : lines_[index].spans)
    if (x >= s.column && x < s.column + s.length) return s.crossRef;
  return -1;
}

std::string THelpViewer::CrossRefText(int crossRef) const {
  const THelpCrossRef& ref = topic_.crossRefs[static_cast<std::size_t>(crossRef)];
  if (ref.paragraph >= topic_.paragraphs.size()) return {};
  const std::string& text = topic_.paragraphs[ref.paragraph].text;
  if (ref.offset >= text.size()) return {};
  return text.substr(ref.offset, ref.length);
}

int THelpViewer::CrossRefStartingWith(const std::string& prefix, int from) const {
  const int refs = static_cast<int>(topic_.crossRefs.size());
  for (int step = 0; step < refs; ++step) {
    // The remainder lets callers pass one past the last reference: with 5 references, from 5
    // starts at 0. The starting reference is tried first and the one before it last.
    const int i = (from + step) % refs;
    const std::string text = CrossRefText(i);
    if (text.size() < prefix.size()) continue;
    bool same = true;
    for (std::size_t k = 0; k < prefix.size() && same; ++k)
      same = std::toupper(static_cast<unsigned char>(text[k])) == std::toupper(static_cast<unsigned char>(prefix[k]));
    if (same) return i;
  }
  return -1;
}

// Returns true when the key was used up by the search, even if nothing matched; then the prefix
// and the selection stay as they were. Blanks are not printable here, so they never extend a
// search.
bool THelpViewer::SearchTyped(const TEvent::KeyDown& key) {
  if (topic_.crossRefs.empty()) return false;
  if (key.keyCode == kbBack && !search_.empty()) {
    search_.pop_back();
    return true;
  }
  const bool printable = key.charCode > 0x20 && key.charCode < 0x7F &&
                         (key.keyCode == kbUnicodeChar || key.keyCode == key.charCode) &&
                         !(key.controlKeyState & (kbCtrlShift | kbAltShift));
  if (!printable) return false;
  const int current = std::max(selected_, 0);
  // A longer prefix may still fit the reference that is selected; a new
  // search starts after it, so the same letter again moves on.
  std::string longer = search_ + static_cast<char>(key.charCode);
  // With "Copy", "Cut" and "Paste" and the first selected, 'c' searches from 1 and finds "Cut";
  // 'u' then searches "cu" from 1 and stays there. A following 'p' finds no "cup", so the search
  // restarts as "p" and moves to "Paste".
  int found = CrossRefStartingWith(longer, search_.empty() ? current + 1 : current);
  if (found < 0 && !search_.empty()) {
    longer = std::string(1, static_cast<char>(key.charCode));
    found = CrossRefStartingWith(longer, current + 1);
  }
  if (found >= 0) {
    search_ = longer;
    SelectCrossRef(found);
  }
  return true;
}

void THelpViewer::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  const int refs = static_cast<int>(topic_.crossRefs.size());
  switch (event.what) {
    case evMouseWheel:
      WheelScrollThrough(*this, vScrollBar_, event);
      break;
    case evKeyDown: {
      if (SearchTyped(event.keyDown)) {
        ClearEvent(event);
        break;
      }
      search_.clear();
      // One line less than the height, so a line of the old page stays visible after paging.
      const int page = std::max(size.y - 1, 1);
      switch (event.keyDown.keyCode) {
        case kbTab:
          if (refs) SelectCrossRef((selected_ + 1) % refs);
          break;
        case kbShiftTab:
          // Both no selection (-1) and the first reference wrap to the last one.
          if (refs) SelectCrossRef(selected_ <= 0 ? refs - 1 : selected_ - 1);
          break;
        case kbEnter:
          if (selected_ >= 0) SwitchToTopic(topic_.crossRefs[static_cast<std::size_t>(selected_)].target);
          break;
        case kbAltF1: GoBack(); break;
        case kbUp: ScrollTo(top_ - 1); break;
        case kbDown: ScrollTo(top_ + 1); break;
        case kbPgUp: ScrollTo(top_ - page); break;
        case kbPgDn: ScrollTo(top_ + page); break;
        case kbHome:
        case kbCtrlHome:
        case kbCtrlPgUp: ScrollTo(0); break;
        case kbEnd:
        case kbCtrlEnd:
        case kbCtrlPgDn: ScrollTo(LastTop()); break;
        // Leaves the event uncleared so that other views can still handle the key.
        default: return;
      }
      ClearEvent(event);
      break;
    }
    case evMouseDown: {
      int hit = CrossRefAt(MakeLocal(event.mouse.where));
      if (hit >= 0) {
        // Selected before switching, so the history entry records the clicked reference and GoBack
        // highlights it again.
        selected_ = hit;
        DrawView();
        SwitchToTopic(topic_.crossRefs[static_cast<std::size_t>(hit)].target);
      }
      ClearEvent(event);
      break;
    }
    case evBroadcast:
      // The null test matters when there is no bar: a broadcast with a null infoPtr would match,
      // and the value read after it would go through a null pointer.
      if (event.message.command == cmScrollBarChanged && event.message.infoPtr == vScrollBar_ && vScrollBar_ &&
          vScrollBar_->value != top_) {
        top_ = std::clamp(vScrollBar_->value, 0, LastTop());
        DrawView();
      }
      break;
    default: break;
  }
}
