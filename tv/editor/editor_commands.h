#pragma once

#include <cstdint>

// Commands of the editors' own key bindings. They travel only from a key to
// the editor that received it (and may be sent to an editor as commands),
// never through menus, so they lie above 255 and are always enabled.
enum : std::uint16_t {
  cmCharLeft = 500,
  cmCharRight,
  cmWordLeft,
  cmWordRight,
  cmLineStart,
  cmLineEnd,
  cmLineUp,
  cmLineDown,
  cmPageUp,
  cmPageDown,
  cmTextStart,
  cmTextEnd,
  cmNewLine,
  cmBackSpace,
  cmDelChar,
  cmDelWord,
  cmDelWordLeft,
  cmDelStart,
  cmDelEnd,
  cmDelLine,
  cmInsMode,
  cmStartSelect,
  cmEndSelect,
  cmCopyBlock,
  cmMoveBlock,
  cmDeleteBlock,
  cmHideSelect,
  cmIndentMode,
  cmSelectAll,
  cmRedo,
  cmTabKey,

  // Broadcast by an editor to its window when its file name changed.
  cmUpdateTitle = 550,
};
