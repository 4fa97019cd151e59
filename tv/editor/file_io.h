#pragma once

#include <string>
#include <string_view>

namespace tv {

// Reading and writing an editor's file, byte for byte.

enum class FileError {
  None,
  Read,         // missing, a directory, unreadable, or failed while reading
  OutOfMemory,  // the text does not fit in memory
  Create,       // the new file could not be made (no such directory, no permission...)
  Write,        // writing or putting the file in place failed (disk full...)
};

struct FileResult {
  FileError error = FileError::None;
  int systemError = 0;  // errno of the failing call
  bool ok() const { return error == FileError::None; }
};

// Reads the whole file into `text`.
FileResult ReadTextFile(const std::string& path, std::string& text);

// Whether saving to `path` would replace something already there: any
// directory entry of that name but a directory (a link counts, even one that
// leads nowhere).
bool SaveWouldReplace(const std::string& path);

// Writes `text` so that a failure at any point leaves the old file as it was:
// the bytes go to a new temporary file in the same directory, which is
// flushed to disk and then renamed over the old name. The new file keeps the
// old file's permissions (a new file gets the usual ones, 0666 less umask).
// A symbolic link is followed: its target is replaced, the link stays. With
// `keepBackup`, the old file is kept as path + ".bak" (replacing an older
// backup). On failure the temporary file is removed.
FileResult WriteTextFileSafely(const std::string& path, std::string_view text, bool keepBackup);

}  // namespace tv
