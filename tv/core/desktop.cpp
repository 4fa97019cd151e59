/*
 * Manages a stack of windows over a patterned backdrop: switches between them, refits them when
 * the area changes size, and lays them out as tiles or a cascade. The backdrop is the first
 * subview, so windows inserted later lie in front of it. A resize notes where each view was last
 * put, asks Rescaled for new bounds and applies them, so placements_ carries state from one resize
 * to the next. Tile and Cascade take their windows from TileableViews, back to front, and move
 * them with Locate.
 */
#include "tv/core/desktop.h"

#include <algorithm>
#include <cmath>

#include "tv/core/window.h"

char32_t TDesktop::defaultBackgroundPattern = U'░';

TBackground::TBackground(const TRect& bounds, char32_t backgroundPattern)
    : TView(bounds), pattern(backgroundPattern) {
  growMode = gfGrowHiX | gfGrowHiY;
}

const TPalette* TBackground::GetPalette() const {
  static const TPalette palette{1};
  return &palette;
}

void TBackground::Draw() {
  TDrawBuffer buffer;
  buffer.moveChar(0, pattern, static_cast<uint8_t>(GetColor(1)), size.x);
  WriteLine(0, 0, size.x, size.y, buffer);
}

TDesktop::TDesktop(const TRect& bounds) : TGroup(bounds) {
  growMode = gfGrowHiX | gfGrowHiY;
  background = new TBackground(GetExtent(), defaultBackgroundPattern);
  Insert(background);
}

std::vector<TView*> TDesktop::TileableViews() const {
  std::vector<TView*> views;
  for (TView* view : Subviews()) {
    if ((view->options & ofTileable) && (view->state & sfVisible)) views.push_back(view);
  }
  return views;
}

void TDesktop::HandleEvent(TEvent& event) {
  TGroup::HandleEvent(event);
  if (event.what != evCommand) return;
  switch (event.message.command) {
    case cmNext:
      // cmReleasedFocus asks the current window whether it may lose the focus; a refusal leaves
      // the order alone, and the event is cleared all the same.
      if (Valid(cmReleasedFocus)) SelectNext(false);
      ClearEvent(event);
      break;
    case cmPrev:
      if (Valid(cmReleasedFocus) && current) current->PutInFrontOf(background);
      ClearEvent(event);
      break;
    default:
      break;
  }
}

void TDesktop::ChangeBounds(const TRect& bounds) {
  const TPoint oldSize = size;
  if (bounds.width() == oldSize.x && bounds.height() == oldSize.y) {
    TGroup::ChangeBounds(bounds);
    return;
  }
  // Drops the records of views that have left the desktop; IndexOf compares addresses without
  // looking into the view.
  std::erase_if(placements_, [this](const auto& entry) { return IndexOf(const_cast<TView*>(entry.first)) < 0; });
  for (TView* view : Subviews()) {
    if (view == background) continue;
    auto found = placements_.find(view);
    // Bounds that differ from what the last resize gave mean that something else moved the view,
    // so its present place and the old desktop size become the new starting point.
    if (found == placements_.end() || !(found->second.given == view->GetBounds()))
      placements_[view] = Placement{view->GetBounds(), view->GetBounds(), oldSize};
  }
  // Rescaled reads the new size, so it must be set before the views are placed.
  SetBounds(bounds);
  background->ChangeBounds(GetExtent());
  for (TView* view : std::vector<TView*>(Subviews())) {
    if (view == background) continue;
    Placement& placement = placements_[view];
    placement.given = Rescaled(view, placement);
    if (!(placement.given == view->GetBounds())) view->ChangeBounds(placement.given);
  }
  DrawView();
}

TRect TDesktop::Rescaled(TView* view, const Placement& placement) {
  TRect r = placement.original;
  if (view->growMode & gfGrowAll) {
    // The difference is taken from the recorded desktop size, not from the previous resize, so
    // rounding does not add up.
    view->CalcBounds(r, size - placement.desktopSize);
  } else {
    // Centred again on an axis where it was centred; elsewhere its centre
    // keeps its place in proportion.
    auto place = [](int& from, int& to, int extent, int oldExtent, bool centred) {
      const int length = to - from;
      const int wasCentred = (oldExtent - length) / 2;
      // A view larger than the desktop is inserted at 0, not at its negative centre: 80 wide on 60
      // gives -10, yet finding it at 0 still counts as centred.
      if (centred || from == wasCentred || from == std::max(0, wasCentred)) {
        from = (extent - length) / 2;
      } else if (oldExtent > 0) {
        // Uses the doubled centre to stay in whole numbers: from 10, length 20, extent 80 growing
        // to 160 gives 40 * 160 / 80 = 80, then (80 - 20) / 2 = 30, so the centre moves from 20 to
        // 40.
        from = ((2 * from + length) * extent / oldExtent - length) / 2;
      }
      to = from + length;
    };
    place(r.a.x, r.b.x, size.x, placement.desktopSize.x, (view->options & ofCenterX) != 0);
    place(r.a.y, r.b.y, size.y, placement.desktopSize.y, (view->options & ofCenterY) != 0);
  }
  // Scaling rounds, and minimum sizes can make a window outgrow a small
  // desktop: slide it back in where there is room, shrink it where there is
  // not (only windows that can be sized; a dialog keeps its layout), and
  // always keep its top-left corner on the desktop.
  TPoint min, max;
  view->SizeLimits(min, max);
  auto* window = dynamic_cast<TWindow*>(view);
  bool mayShrink = window && (window->flags & wfGrow);
  int width = mayShrink ? std::max(std::min(r.width(), size.x), min.x) : r.width();
  int height = mayShrink ? std::max(std::min(r.height(), size.y), min.y) : r.height();
  // The inner max keeps the clamp range valid when the view is wider than the desktop; it then
  // sits at 0.
  int x = std::clamp(r.a.x, 0, std::max(0, size.x - width));
  int y = std::clamp(r.a.y, 0, std::max(0, size.y - height));
  return TRect(x, y, x + width, y + height);
}

void TDesktop::TileError() {}

void TDesktop::Tile(const TRect& area) {
  std::vector<TView*> views = TileableViews();
  int count = static_cast<int>(views.size());
  if (count == 0) return;
  // As many columns as rows, or one more column.
  int columns = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
  int rows = (count + columns - 1) / columns;
  if (!tileColumnsFirst) std::swap(columns, rows);
  int width = area.width();
  int height = area.height();
  if (width / columns < minTileWidth || height / rows < minTileHeight) {
    TileError();
    return;
  }
  // Windows fill the columns from the left; when the count does not divide
  // evenly, the columns on the left hold one window fewer.
  int placed = 0;
  for (int column = 0; column < columns; ++column) {
    // 5 windows in 3 columns: 5 % 3 = 2, so column 0 gets one window and columns 1 and 2 get two.
    int inColumn = count / columns + (column >= columns - count % columns ? 1 : 0);
    // Edges computed from the whole width leave no gaps: 80 cells in 3 columns split at 0, 26, 53
    // and 80.
    int x1 = area.a.x + width * column / columns;
    int x2 = area.a.x + width * (column + 1) / columns;
    for (int row = 0; row < inColumn; ++row) {
      int y1 = area.a.y + height * row / inColumn;
      int y2 = area.a.y + height * (row + 1) / inColumn;
      // The front window takes the first place.
      views[static_cast<size_t>(count - 1 - placed)]->Locate(TRect(x1, y1, x2, y2));
      ++placed;
    }
  }
}

void TDesktop::Cascade(const TRect& area) {
  std::vector<TView*> views = TileableViews();
  int count = static_cast<int>(views.size());
  if (count == 0) return;
  TPoint min, max;
  views.back()->SizeLimits(min, max);
  // The front window is offset furthest and has the least room: the last of 4 in an 80 by 23 area
  // gets 77 by 20.
  if (area.width() - (count - 1) < min.x || area.height() - (count - 1) < min.y) {
    TileError();
    return;
  }
  for (int i = 0; i < count; ++i) {
    views[static_cast<size_t>(i)]->Locate(TRect(area.a.x + i, area.a.y + i, area.b.x, area.b.y));
  }
}
