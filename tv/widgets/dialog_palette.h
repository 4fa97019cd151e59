#pragma once
// Colour indices of the controls, as entries of the dialog palette that
// their dialog maps onto its block of the application palette:
//   1 frame passive, 2 frame active, 3 frame icons, 4 scroll bar page,
//   5 scroll bar controls, 6 static text, 7 label normal, 8 label selected,
//   9 label shortcut, 10 button normal, 11 button default, 12 button selected,
//   13 button disabled, 14 button shortcut, 15 button shadow, 16 cluster
//   normal, 17 cluster selected, 18 cluster shortcut, 19 input normal,
//   20 input selected, 21 input arrows, 22 history button, 23 history sides,
//   24 history scroll bar page, 25 history scroll bar controls, 26 list
//   normal, 27 list focused, 28 list selected, 29 list divider, 30 info pane,
//   31 cluster disabled, 32 (status line slot).
#include "tv/core/palette.h"

inline const TPalette& StaticTextPalette() {
  static const TPalette p{6};
  return p;
}
inline const TPalette& LabelPalette() {
  static const TPalette p{7, 8, 9, 9};
  return p;
}
// normal, default, selected, disabled, normal shortcut, default shortcut,
// selected shortcut, shadow
inline const TPalette& ButtonPalette() {
  static const TPalette p{10, 11, 12, 13, 14, 14, 14, 15};
  return p;
}
// normal, selected, normal shortcut, selected shortcut, disabled
inline const TPalette& ClusterPalette() {
  static const TPalette p{16, 17, 18, 18, 31};
  return p;
}
// passive, active, selected text, arrows
inline const TPalette& InputLinePalette() {
  static const TPalette p{19, 19, 20, 21};
  return p;
}
// arrow, sides
inline const TPalette& HistoryPalette() {
  static const TPalette p{22, 23};
  return p;
}
// active, inactive, focused, selected, divider
inline const TPalette& ListViewerPalette() {
  static const TPalette p{26, 26, 27, 28, 29};
  return p;
}
