/*
 * Manages an ordered list of subviews: it draws them, chooses the current one, routes events and
 * runs modal loops. subviews_ runs from back to front, so drawing walks it forwards and the search
 * for a view under the mouse walks it backwards. Output goes up the owner chain: WriteSpan clips a
 * span to a view, ClipBySiblings cuts away what views in front cover, and the root group puts the
 * rest on its screen. Events go down the other way, by kind. ExecView runs a view's Execute, which
 * in a group loops until endState is set and Valid agrees.
 */
#include "tv/core/group.h"

#include <algorithm>

#include "tv/core/view_internal.h"

namespace {

void ClipBySiblings(const TGroup* owner, size_t from, int y, int x1, int x2, const TCell* cells, int xBase,
                    bool shadowed);

// The columns [x1, x2) of row y that the shadow of `view` covers, in the
// owner's coordinates: two columns right of it from its second row down, and
// the row below it from its third column on.
bool ShadowColumns(const TView* view, int y, int& x1, int& x2) {
  // A view from (10,5) to (30,10) shades columns 30 and 31 on rows 6 to 9, and columns 12 to 31 on
  // row 10.
  TRect r = view->GetBounds();
  if (y > r.a.y && y < r.b.y) {
    x1 = r.b.x;
    x2 = r.b.x + 2;
    return true;
  }
  if (y == r.b.y) {
    x1 = r.a.x + 2;
    x2 = r.b.x + 2;
    return true;
  }
  return false;
}

void ClipBySiblings(const TGroup* owner, size_t from, int y, int x1, int x2, const TCell* cells, int xBase,
                    bool shadowed) {
  // Walks the siblings from index `from` towards the front and splits the span where one covers or
  // shades it; pieces that get past the last sibling go on to the owner.
  const auto& views = owner->Subviews();
  for (size_t i = from; i < views.size() && x1 < x2; ++i) {
    const TView* sibling = views[i];
    if (!(sibling->state & sfVisible)) continue;
    TRect r = sibling->GetBounds();
    if (y >= r.a.y && y < r.b.y && x1 < r.b.x && x2 > r.a.x) {
      // The parts beside it may still lie under its own shadow.
      if (x1 < r.a.x) ClipBySiblings(owner, i, y, x1, r.a.x, cells, xBase, shadowed);
      if (x2 > r.b.x) ClipBySiblings(owner, i, y, r.b.x, x2, cells, xBase, shadowed);
      return;
    }
    int s1 = 0;
    int s2 = 0;
    if ((sibling->state & sfShadow) && ShadowColumns(sibling, y, s1, s2) && x1 < s2 && x2 > s1) {
      // The sibling's body is already ruled out here, so the search goes on at i + 1; a piece once
      // shaded stays shaded.
      if (x1 < s1) ClipBySiblings(owner, i + 1, y, x1, s1, cells, xBase, shadowed);
      ClipBySiblings(owner, i + 1, y, std::max(x1, s1), std::min(x2, s2), cells, xBase, true);
      if (x2 > s2) ClipBySiblings(owner, i + 1, y, s2, x2, cells, xBase, shadowed);
      return;
    }
  }
  if (x1 < x2) WriteSpan(owner, y, x1, x2, cells, xBase, shadowed);
}

}  // namespace

// Coordinates are the view's own, and cells[0] belongs to column xBase. Each step up adds the
// origin to both, so x - xBase stays the same index: column 0 of a view at x 5 becomes the owner's
// column 5 with xBase 5, still cells[0].
void WriteSpan(const TView* view, int y, int x1, int x2, const TCell* cells, int xBase, bool shadowed) {
  if (!(view->state & sfVisible) || y < 0 || y >= view->size.y) return;
  x1 = std::max(x1, 0);
  x2 = std::min(x2, view->size.x);
  if (x1 >= x2) return;
  const TGroup* owner = view->owner;
  if (owner) {
    ClipBySiblings(owner, static_cast<size_t>(owner->IndexOf(view) + 1), y + view->origin.y, x1 + view->origin.x,
                   x2 + view->origin.x, cells, xBase + view->origin.x, shadowed);
    return;
  }
  auto* root = dynamic_cast<const TGroup*>(view);
  TScreenBuffer* screen = root ? root->AttachedScreen() : nullptr;
  if (!screen) return;
  for (int x = x1; x < x2; ++x) {
    TCell cell = cells[x - xBase];
    if (shadowed) cell.attr = shadowAttr;
    screen->put(x + view->origin.x, y + view->origin.y, cell);
  }
}

void TGroup::Reorder(TView* view, TView* target) {
  subviews_.erase(std::find(subviews_.begin(), subviews_.end(), view));
  // Looked up after the erase, which shifts later views down by one; without a target the view
  // goes to the back.
  size_t index = target ? static_cast<size_t>(IndexOf(target) + 1) : 0;
  subviews_.insert(subviews_.begin() + static_cast<ptrdiff_t>(index), view);
}

TGroup::TGroup(const TRect& bounds) : TView(bounds) {
  options |= ofSelectable;
  eventMask = 0xFFFF;
}

TGroup::~TGroup() {
  current = nullptr;
  // The group owns its subviews and deletes them front to back, each unlinked first so that its
  // destructor finds no owner.
  while (!subviews_.empty()) {
    TView* view = subviews_.back();
    subviews_.pop_back();
    view->owner = nullptr;
    delete view;
  }
}

void TGroup::Insert(TView* view) { InsertBefore(view, nullptr); }

void TGroup::InsertBefore(TView* view, TView* target) {
  if (!view || view->owner) return;
  size_t index = subviews_.size();
  if (target && target->owner == this) index = static_cast<size_t>(IndexOf(target));
  InsertAt(view, index);
}

void TGroup::InsertAt(TView* view, size_t index) {
  // Centred, but never above or left of the group: on a small screen the
  // title and the first controls of a large dialog stay in sight.
  if (view->options & ofCenterX) view->origin.x = std::max(0, (size.x - view->size.x) / 2);
  if (view->options & ofCenterY) view->origin.y = std::max(0, (size.y - view->size.y) / 2);
  uint16_t visible = view->state & sfVisible;
  // Hidden while it is linked in, so that SetState cannot draw it too early; WriteSpan drops the
  // output of invisible views.
  view->state &= static_cast<uint16_t>(~sfVisible);
  view->owner = this;
  subviews_.insert(subviews_.begin() + static_cast<ptrdiff_t>(index), view);
  if (state & sfActive) view->SetState(sfActive, true);
  if (visible) {
    view->state |= sfVisible;
    // A shadow falls outside the view's bounds, so the whole group is redrawn.
    if (view->state & sfShadow) DrawView();
    else view->DrawView();
    if (view->options & ofSelectable) SetCurrent(view);
  }
}

// Takes the view out without deleting it; ownership passes to the caller. The successor is chosen
// after the erase, so it cannot be the same view.
void TGroup::Remove(TView* view) {
  int index = IndexOf(view);
  if (index < 0) return;
  bool wasCurrent = current == view;
  if (wasCurrent) {
    view->SetState(sfSelected, false);
    current = nullptr;
  }
  subviews_.erase(subviews_.begin() + index);
  view->owner = nullptr;
  if (wasCurrent) ResetCurrent();
  if (view->state & sfVisible) DrawView();
}

TView* TGroup::FirstThat(const std::function<bool(TView*)>& test) const {
  for (auto it = subviews_.rbegin(); it != subviews_.rend(); ++it) {
    if (test(*it)) return *it;
  }
  return nullptr;
}

int TGroup::IndexOf(const TView* view) const {
  auto it = std::find(subviews_.begin(), subviews_.end(), view);
  return it == subviews_.end() ? -1 : static_cast<int>(it - subviews_.begin());
}

void TGroup::SelectNext(bool backwards) {
  int count = static_cast<int>(subviews_.size());
  if (count == 0) return;
  int start = current ? IndexOf(current) : (backwards ? 0 : count - 1);
  for (int step = 1; step <= count; ++step) {
    // Adding count before the second % wraps negative steps: with 4 views, going back from 0 gives
    // -1 + 4 = 3.
    int index = ((start + (backwards ? -step : step)) % count + count) % count;
    TView* view = subviews_[static_cast<size_t>(index)];
    if (view != current && (view->state & sfVisible) && !(view->state & sfDisabled) &&
        (view->options & ofSelectable)) {
      if (state & sfFocused) view->Focus();
      else view->Select();
      return;
    }
  }
}

void TGroup::SetCurrent(TView* view) {
  if (current == view) return;
  TView* old = current;
  current = view;
  if (old) old->SetState(sfSelected, false);
  // Checked again because the old view's SetState may have changed `current` in the meantime.
  if (current == view && view) view->SetState(sfSelected, true);
}

void TGroup::ResetCurrent() {
  TView* next = FirstThat([](TView* view) {
    return (view->state & sfVisible) && !(view->state & sfDisabled) && (view->options & ofSelectable);
  });
  SetCurrent(next);
}

void TGroup::Draw() { Redraw(); }

void TGroup::Redraw() {
  for (size_t i = 0; i < subviews_.size(); ++i) {
    if (subviews_[i]->state & sfVisible) subviews_[i]->DrawView();
  }
}

void TGroup::ChangeBounds(const TRect& bounds) {
  TPoint delta{bounds.width() - size.x, bounds.height() - size.y};
  SetBounds(bounds);
  if (delta.x != 0 || delta.y != 0) {
    for (TView* view : std::vector<TView*>(subviews_)) {
      TRect r = view->GetBounds();
      view->CalcBounds(r, delta);
      view->ChangeBounds(r);
    }
  }
  DrawView();
}

void TGroup::DeliverFocused(TEvent& event) {
  auto deliver = [&](TView* view) {
    // An earlier handler may have cleared the event or taken the view out of the group.
    if (event.what == evNothing || IndexOf(view) < 0 || (view->state & sfDisabled)) return;
    if (event.what & view->eventMask) view->HandleEvent(event);
  };
  std::vector<TView*> snapshot(subviews_.rbegin(), subviews_.rend());
  phase = phPreProcess;
  for (TView* view : snapshot) {
    if (view->options & ofPreProcess) deliver(view);
  }
  phase = phFocused;
  if (current) deliver(current);
  phase = phPostProcess;
  for (TView* view : snapshot) {
    if (view->options & ofPostProcess) deliver(view);
  }
  phase = phFocused;
}

void TGroup::DeliverPositional(TEvent& event) {
  phase = phFocused;
  TView* target = FirstThat([&](TView* view) { return view->ContainsMouse(event); });
  // A disabled view still blocks the mouse: the event is not offered to the views behind it.
  if (target && !(target->state & sfDisabled) && (event.what & target->eventMask)) target->HandleEvent(event);
}

void TGroup::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  if (event.what == evNothing) return;
  if (event.what & focusedEvents) {
    DeliverFocused(event);
  } else if (event.what & positionalEvents) {
    DeliverPositional(event);
  } else {
    std::vector<TView*> snapshot(subviews_.rbegin(), subviews_.rend());
    // The remaining kinds of event go to disabled views too, front to back, until a handler clears
    // the event.
    for (TView* view : snapshot) {
      if (event.what == evNothing) break;
      if (IndexOf(view) >= 0 && (event.what & view->eventMask)) view->HandleEvent(event);
    }
  }
}

void TGroup::SetState(uint16_t flags, bool enable) {
  TView::SetState(flags, enable);
  if (flags & (sfActive | sfDragging)) {
    for (TView* view : std::vector<TView*>(subviews_)) view->SetState(flags & (sfActive | sfDragging), enable);
  }
  if ((flags & sfFocused) && current) current->SetState(sfFocused, enable);
}

uint16_t TGroup::Execute() {
  // When Valid refuses the command, endState is reset and the loop goes on, so a dialog can stay
  // open on wrong input.
  do {
    endState = 0;
    do {
      TEvent event;
      GetEvent(event);
      HandleEvent(event);
      if (event.what != evNothing) EventError(event);
    } while (endState == 0);
  } while (!Valid(endState));
  return endState;
}

void TGroup::EndModal(uint16_t command) {
  if (state & sfModal) endState = command;
  else TView::EndModal(command);
}

namespace {

// Restores what ExecView changed, however the modal loop ends.
struct ExecViewScope {
  TGroup* group;
  TView* view;
  bool inserted;
  TView* savedCurrent;
  TView* savedTop;
  uint16_t savedOptions;
  TCommandSet savedCommands;

  ~ExecViewScope() {
    view->SetState(sfModal, false);
    view->options = savedOptions;
    if (inserted && view->owner == group) group->Remove(view);
    // The view that was current may have left the group during the loop; ResetCurrent then picks
    // the frontmost usable one.
    if (savedCurrent && group->IndexOf(savedCurrent) >= 0) group->SetCurrent(savedCurrent);
    else if (group->current == nullptr || group->current == view) group->ResetCurrent();
    ModalTopView() = savedTop;
    TView::SetCommands(savedCommands);
  }
};

}  // namespace

uint16_t TGroup::ExecView(TView* view) {
  if (!view) return cmCancel;
  if (view->owner && view->owner != this) return view->owner->ExecView(view);
  TCommandSet commands;
  GetCommands(commands);
  // Captured before Insert, which can change `current`; the destructor puts things back after
  // Execute has returned its result.
  ExecViewScope scope{this, view, view->owner == nullptr, current, ModalTopView(), view->options, commands};
  if (scope.inserted) Insert(view);
  ModalTopView() = view;
  view->SetState(sfModal, true);
  view->options |= ofSelectable;
  SetCurrent(view);
  if (state & sfFocused) view->SetState(sfFocused, true);
  return view->Execute();
}

bool TGroup::Valid(uint16_t command) {
  // For a change of focus just the current view is asked, and only if it has ofValidate; other
  // commands need the consent of every subview.
  if (command == cmReleasedFocus) {
    return !current || !(current->options & ofValidate) || current->Valid(command);
  }
  for (TView* view : std::vector<TView*>(subviews_)) {
    if (IndexOf(view) >= 0 && !view->Valid(command)) return false;
  }
  return true;
}

uint16_t TGroup::GetHelpCtx() {
  // The innermost current view with a context wins; the group's own is the fallback.
  uint16_t context = current ? current->GetHelpCtx() : static_cast<uint16_t>(hcNoContext);
  return context == hcNoContext ? TView::GetHelpCtx() : context;
}

size_t TGroup::DataSize() {
  size_t total = 0;
  for (TView* view : subviews_) total += view->DataSize();
  return total;
}

void TGroup::GetData(void* record) {
  auto* bytes = static_cast<unsigned char*>(record);
  // Data is packed in subview order without padding: sizes 2, 0 and 4 start at offsets 0, 2 and 2.
  // SetData relies on the same order, and the record must hold DataSize() bytes.
  for (TView* view : subviews_) {
    view->GetData(bytes);
    bytes += view->DataSize();
  }
}

void TGroup::SetData(const void* record) {
  auto* bytes = static_cast<const unsigned char*>(record);
  for (TView* view : subviews_) {
    view->SetData(bytes);
    bytes += view->DataSize();
  }
}

void TGroup::EventError(TEvent& event) {
  // Unhandled events climb to the outermost group, where they end unless a class overrides this.
  if (owner) owner->EventError(event);
}
