#pragma once
// What a recovery file holds: one editor's text behind a header that names
// the file the text belongs to and lets a reader tell a whole copy from one
// that was cut short or damaged:
//
//   krelvane-recover 1\n
//   path LENGTH\n
//   PATH\n                       the full path; empty for untitled text
//   text LENGTH fnv1a64 HEX\n    HEX: 16 digits, over PATH and TEXT
//   TEXT
//
// Writing is signal-safe (write and fsync on a descriptor the caller opened;
// no allocation), so the fatal-signal handlers use it as the autosave does.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// An editor's text as the two pieces either side of its buffer's gap.
struct RecoveryText {
  std::string_view first;
  std::string_view second;
  std::size_t size() const { return first.size() + second.size(); }
};

// 64-bit FNV-1a, continued from `hash` (start with kFnvOffsetBasis).
inline constexpr std::uint64_t kFnvOffsetBasis = 14695981039346656037ull;
std::uint64_t Fnv1a64(std::uint64_t hash, std::string_view bytes);

// Writes the header for `forPath` and the text to `fd`, then fsyncs it.
// False when any write fails (a full disk, a file-size limit).
bool WriteRecoveryRecord(int fd, std::string_view forPath, const RecoveryText& text);

struct RecoveryRecord {
  enum class State {
    kWhole,       // the header checks out
    kDamaged,     // a header that does not: cut short, wrong checksum, garbled
    kHeaderless,  // no header at all: written before files had one
  };
  State state = State::kHeaderless;
  // Whether `path` was read from the header (it may still be kDamaged).
  bool knowsPath = false;
  std::string path;
  // The text, or as much of it as there is.
  std::string text;
};

// Reads a recovery file; false when it cannot be read at all.
bool ReadRecoveryRecord(const std::string& file, RecoveryRecord& record);
// Makes sense of the bytes of a recovery file.
RecoveryRecord ParseRecoveryRecord(std::string_view bytes);
