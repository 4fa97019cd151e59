#pragma once

#include "tv/core/command_set.h"
#include "tv/driver/cell.h"

class TView;
class TGroup;

// Plumbing shared by the view classes of this folder; not for other layers.

// Writes cells [x1, x2) of row y of `view` (cells[x - xBase] goes to column x),
// clipped to the view, its owners and the visible siblings in front of each;
// cells under a front sibling's shadow take the shadow attribute.
void WriteSpan(const TView* view, int y, int x1, int x2, const TCell* cells, int xBase, bool shadowed);
// While on, Destroy queues views for DestroyPendingViews instead of deleting.
void SetDeferredDestroy(bool defer);
void DestroyPendingViews();
// The view whose modal loop runs (nullptr: find it through the owners).
TView*& ModalTopView();
// Every command enabled except those that only make sense while a window is
// selected (cmZoom, cmClose, cmResize, cmNext, cmPrev); windows enable them as
// they gain the selection. Each new application starts from this set.
TCommandSet InitialCommandSet();
