#pragma once

#include <unordered_map>

#include "tv/core/group.h"

// The desktop's backdrop: one pattern character over its whole area, in
// application palette entry 1.
class TBackground : public TView {
 public:
  TBackground(const TRect& bounds, char32_t pattern);
  void Draw() override;
  const TPalette* GetPalette() const override;

  char32_t pattern;
};

// The area between menu bar and status line that holds the windows. It
// handles cmNext (the window behind comes to the front), cmPrev (the front
// window goes to the back), and offers Tile and Cascade for the tileable
// visible windows (ofTileable). When the desktop changes size, windows scale
// with it and are then fitted inside it: moved back in where there is room,
// shrunk (down to their minimum size) where there is not, so that frame,
// icons and resize grip stay reachable. A view that keeps its size (a
// dialog) is centred again where it was centred, and elsewhere keeps its
// centre in proportion. Each view is scaled from where it was last put by
// anyone but the desktop's resizing, so a storm of resizes neither drifts
// nor keeps what a tiny size squeezed: the layout depends only on the size
// the desktop ends at.
class TDesktop : public TGroup {
 public:
  explicit TDesktop(const TRect& bounds);

  void HandleEvent(TEvent& event) override;
  void ChangeBounds(const TRect& bounds) override;
  // Lays the tileable windows side by side in `area`, in columns filled from
  // the left, the front window first.
  void Tile(const TRect& area);
  // Stacks the tileable windows in `area`, each one cell right and below the
  // one behind it.
  void Cascade(const TRect& area);
  // Called when `area` is too small for the windows to tile or cascade.
  virtual void TileError();
  // Windows that Tile and Cascade arrange, back to front.
  std::vector<TView*> TileableViews() const;

  static char32_t defaultBackgroundPattern;
  // The smallest window Tile makes.
  static constexpr int minTileWidth = 10;
  static constexpr int minTileHeight = 3;

  TBackground* background = nullptr;

 private:
  struct Placement {
    TRect given;       // the bounds the last resize gave the view
    TRect original;    // the bounds someone else gave it last
    TPoint desktopSize;  // the desktop's size then
  };
  TRect Rescaled(TView* view, const Placement& placement);
  std::unordered_map<const TView*, Placement> placements_;
  // Tile makes at least as many columns as rows (true), or at least as many
  // rows as columns (false).
  bool tileColumnsFirst = true;
};
