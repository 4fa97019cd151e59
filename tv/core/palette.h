#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

// A palette maps a view's colour indices (1-based) to its owner's indices;
// the application's palette finally maps to screen attributes. An index past
// the end, or an entry of 0, gives the error attribute (blinking white on red
// shows up at once in a screen test).
class TPalette {
 public:
  TPalette() = default;
  TPalette(std::initializer_list<uint8_t> entries) : entries_(entries) {}
  TPalette(const uint8_t* entries, int count) : entries_(entries, entries + count) {}

  int size() const { return static_cast<int>(entries_.size()); }
  uint8_t operator[](int index) const {
    return index >= 1 && index <= size() ? entries_[static_cast<std::size_t>(index - 1)] : 0;
  }
  void Set(int index, uint8_t value) {
    if (index >= 1 && index <= size()) entries_[static_cast<std::size_t>(index - 1)] = value;
  }

 private:
  std::vector<uint8_t> entries_;
};

constexpr uint8_t kErrorAttr = 0xCF;
constexpr uint8_t kShadowAttr = 0x08;

// The AppPalette selector.
constexpr int apColor = 0;
constexpr int apBlackWhite = 1;
constexpr int apMonochrome = 2;
extern int AppPalette;

// The application palette: 145 entries, in this layout (first entry of each
// block in brackets). Views inserted directly into the application map into
// it; windows and dialogs map their own 8 or 32 entries onto their block.
//   1        desktop background
//   2..7     menus: normal, disabled, shortcut, selected, selected disabled,
//            selected shortcut
//   [8]      blue window, [16] cyan window, [24] gray window, 7 entries each:
//            frame passive, frame active, frame icons, scroll bar page,
//            scroll bar controls, scroller normal text, scroller selected text
//   [32]     gray dialog, [64] blue dialog, [96] cyan dialog, 31 entries each:
//            frame passive, frame active, frame icons, scroll bar page,
//            scroll bar controls, static text, label normal, label selected,
//            label shortcut, button normal, button default, button selected,
//            button disabled, button shortcut, button shadow, cluster normal,
//            cluster selected, cluster shortcut, input normal, input selected,
//            input arrows, history button, history sides, history scroll bar
//            page, history scroll bar controls, list normal, list focused,
//            list selected, list divider, info pane, cluster disabled
//   status line (the eighth slot of each window block, the 32nd of each dialog
//   block): 15 normal, 23 disabled, 31 shortcut, 63 selected,
//   95 selected disabled, 127 selected shortcut
//   128..135 the help window
//   [136]    coloured text in a blue window (editors colouring Lisp source,
//            the output window's error lines), 10 entries: comment, string,
//            number, operator name, quote mark, parentheses at depth 1, 2,
//            3 and 4 (then 1 again), error line. On a colour screen they
//            take 16 colours, or a smaller set that reads with 8 (see
//            StandardAppPalette); black and white and monochrome show them
//            all as normal text, except the error line in bright white.
constexpr int kAppPaletteSize = 145;
constexpr uint8_t apDesktop = 1;
constexpr uint8_t apMenuNormal = 2;
constexpr uint8_t apBlueWindow = 8;
constexpr uint8_t apCyanWindow = 16;
constexpr uint8_t apGrayWindow = 24;
constexpr uint8_t apGrayDialog = 32;
constexpr uint8_t apBlueDialog = 64;
constexpr uint8_t apCyanDialog = 96;
constexpr uint8_t apStatusNormal = 15;
constexpr uint8_t apStatusDisabled = 23;
constexpr uint8_t apStatusShortcut = 31;
constexpr uint8_t apStatusSelected = 63;
constexpr uint8_t apStatusSelectedDisabled = 95;
constexpr uint8_t apStatusSelectedShortcut = 127;
constexpr uint8_t apHelp = 128;
constexpr uint8_t apBlueWindowText = 136;
constexpr int apWindowTextCount = 10;

// The standard application palette for colour, black and white, or
// monochrome screens (apColor, apBlackWhite, apMonochrome; others: colour).
// A colour screen with fewer than 16 colours (`colors`, the terminal's
// count) gets the smaller set of coloured text.
const TPalette& StandardAppPalette(int which, int colors = 16);
