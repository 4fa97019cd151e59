#pragma once

#include <cstddef>
#include <cstdint>

// Size of a file dialog's data record (and of the editors' edSaveAs record):
// a NUL-terminated UTF-8 path.
inline constexpr std::size_t kFileNameRecordSize = 4096;

// Options of TFileDialog (which buttons it has) and TChDirDialog.
enum : std::uint16_t {
  fdOKButton = 0x0001,
  fdOpenButton = 0x0002,
  fdReplaceButton = 0x0004,
  fdClearButton = 0x0008,
  fdHelpButton = 0x0010,
  fdNoLoadDir = 0x0100,  // do not read the directory until the dialog runs

  cdNormal = 0x0000,
  cdNoLoadDir = 0x0001,
  cdHelpButton = 0x0002,
};

// Commands of the file and directory dialogs (above 255: always enabled).
enum : std::uint16_t {
  cmFileOpen = 600,     // Open or OK: ends the file dialog
  cmFileReplace = 601,  // Replace: ends it
  cmFileClear = 602,    // Clear: ends it
  cmFileInit = 603,     // Valid() for the initial name (not a button)
  cmDirChdir = 604,     // Chdir: into the directory focused in the tree
  cmDirRevert = 605,    // Revert: back to the process's current directory

  // Broadcasts inside the dialogs.
  cmFileFocused = 610,        // infoPtr: the focused tv::FileEntry
  cmFileDoubleClicked = 611,  // an entry of the file list was chosen
  cmDirSelection = 612,       // infoPtr: the focused tv::DirectoryNode
};
