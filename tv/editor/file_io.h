#pragma once

#include <cstdint>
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

// One version of a file on disk, as far as stat tells: which file it is, its
// length and when it was last written. Two stamps of the same name differ
// once another program has written, truncated or replaced the file.
struct FileStamp {
  bool known = false;  // false: no file (or nothing read or written yet)
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::int64_t size = 0;
  std::int64_t modifiedSeconds = 0;
  std::int64_t modifiedNanoseconds = 0;
  bool operator==(const FileStamp&) const = default;
};

// The stamp of the file `path` names (through symbolic links); not known
// when there is none.
FileStamp StampOf(const std::string& path);

struct FileResult {
  FileError error = FileError::None;
  int systemError = 0;  // errno of the failing call
  FileStamp stamp;      // after a success: the file as it now is on disk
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
// A symbolic link is followed, even one whose target does not exist yet: the
// target is written, the link stays. With `keepBackup`, the old file is kept
// as path + ".bak" (replacing an older backup). On failure the temporary
// file is removed.
//
// A file the user may not write is left alone (FileError::Write, EACCES),
// even for root: one without a write permission bit for its owner, when root
// owns it, or without any write bit at all, is taken as read-only, as
// editors do.
//
// A file with other hard links is written into itself, so that every name
// sees the new text: its old text is first copied aside (beside it, or in
// the temporary directory when its directory takes no new file), and put
// back from there when writing fails. Should even that fail, the copy is
// kept, so the old text is never lost.
FileResult WriteTextFileSafely(const std::string& path, std::string_view text, bool keepBackup);

}  // namespace tv
