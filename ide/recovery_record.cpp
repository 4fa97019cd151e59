/*
 * Writes and reads the contents of a recovery file: a first line naming the format, the path with
 * its length, a line with the text's length and checksum, then the text. WriteRecoveryRecord sends
 * these pieces straight to a descriptor, using only small stack buffers so that a signal handler
 * can call it. ParseRecoveryRecord takes them off the front in the same order and, where something
 * does not fit, still returns what text it can, marked as damaged.
 */
#include "ide/recovery_record.h"

#include <unistd.h>

#include <cerrno>

#include "tv/editor/file_io.h"

namespace {

constexpr std::string_view kMagic = "krelvane-recover 1\n";
constexpr std::string_view kPathField = "path ";
constexpr std::string_view kTextField = "text ";
constexpr std::string_view kChecksumField = " fnv1a64 ";
constexpr int kChecksumDigits = 16;

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = write(fd, bytes.data(), bytes.size());
    // write may be interrupted or take only part: of 10 bytes it may accept 6, and the next round
    // sends the other 4.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// Decimal digits of `n` at the end of `buffer` (24 chars); the digits as a view.
std::string_view Decimal(std::size_t n, char (&buffer)[24]) {
  // Filled from the end, so the digits need no reversing. The view points into the caller's
  // buffer, which must outlive it; 24 chars are enough for the 20 digits of a 64-bit number.
  std::size_t at = sizeof buffer;
  do {
    buffer[--at] = static_cast<char>('0' + n % 10);
    n /= 10;
  } while (n > 0);
  return {buffer + at, sizeof buffer - at};
}

std::string_view Hex(std::uint64_t n, char (&buffer)[24]) {
  // Fixed width with leading zeros, as TakeHex expects exactly 16 digits: 255 becomes
  // "00000000000000ff".
  for (int i = kChecksumDigits - 1; i >= 0; --i) {
    buffer[i] = "0123456789abcdef"[n & 0xF];
    n >>= 4;
  }
  return {buffer, kChecksumDigits};
}

// Takes `expected` off the front of `rest`.
bool Take(std::string_view& rest, std::string_view expected) {
  // On a mismatch rest is left as it was.
  if (rest.substr(0, expected.size()) != expected) return false;
  rest.remove_prefix(expected.size());
  return true;
}

bool TakeDecimal(std::string_view& rest, std::size_t& value) {
  std::size_t digits = 0;
  value = 0;
  // Stopping at 19 digits keeps a 64-bit value from overflowing. A 20th digit stays in rest and
  // makes the caller's next Take fail.
  while (digits < rest.size() && digits < 19 && rest[digits] >= '0' && rest[digits] <= '9') {
    value = value * 10 + static_cast<std::size_t>(rest[digits] - '0');
    ++digits;
  }
  rest.remove_prefix(digits);
  return digits > 0;
}

bool TakeHex(std::string_view& rest, std::uint64_t& value) {
  if (rest.size() < kChecksumDigits) return false;
  value = 0;
  for (int i = 0; i < kChecksumDigits; ++i) {
    const char c = rest[i];
    // Only lower-case digits count, matching what Hex writes.
    const int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
    if (digit < 0) return false;
    value = value << 4 | static_cast<std::uint64_t>(digit);
  }
  rest.remove_prefix(kChecksumDigits);
  return true;
}

}  // namespace

std::uint64_t Fnv1a64(std::uint64_t hash, std::string_view bytes) {
  for (const char c : bytes) {
    // The cast keeps bytes above 127 from being sign-extended, which would change the hash where
    // char is signed.
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ull;
  }
  return hash;
}

bool WriteRecoveryRecord(int fd, std::string_view forPath, const RecoveryText& text) {
  // Hashing piece by piece gives the same result as hashing the joined bytes, so the reader can
  // check the text without knowing where it was split in two.
  const std::uint64_t checksum = Fnv1a64(Fnv1a64(Fnv1a64(kFnvOffsetBasis, forPath), text.first), text.second);
  char pathLength[24];
  char textLength[24];
  char hex[24];
  const bool ok = WriteAll(fd, kMagic) && WriteAll(fd, kPathField) &&
                  WriteAll(fd, Decimal(forPath.size(), pathLength)) && WriteAll(fd, "\n") &&
                  WriteAll(fd, forPath) && WriteAll(fd, "\n") && WriteAll(fd, kTextField) &&
                  WriteAll(fd, Decimal(text.size(), textLength)) && WriteAll(fd, kChecksumField) &&
                  WriteAll(fd, Hex(checksum, hex)) && WriteAll(fd, "\n") && WriteAll(fd, text.first) &&
                  WriteAll(fd, text.second);
  // The data must be on the disk before the file can stand for the text.
  return ok && fsync(fd) == 0;
}

RecoveryRecord ParseRecoveryRecord(std::string_view bytes) {
  RecoveryRecord record;
  std::string_view rest = bytes;
  if (!Take(rest, kMagic)) {
    // A write cut off in the first line leaves a header's start, no text.
    if (bytes.size() < kMagic.size() && kMagic.substr(0, bytes.size()) == bytes) {
      // An empty file also ends up here, since it is a prefix of the first line.
      record.state = RecoveryRecord::State::kDamaged;
    } else {
      record.text = std::string(bytes);
    }
    return record;
  }
  // Assumed from here on, so each early return reports damage; only the final check raises it to
  // kWhole.
  record.state = RecoveryRecord::State::kDamaged;
  std::size_t pathLength = 0;
  if (!Take(rest, kPathField) || !TakeDecimal(rest, pathLength) || !Take(rest, "\n") ||
      rest.size() <= pathLength || rest[pathLength] != '\n') {
    return record;
  }
  // The path is known from here on, even if the text turns out damaged.
  record.knowsPath = true;
  record.path = std::string(rest.substr(0, pathLength));
  rest.remove_prefix(pathLength + 1);
  const std::string_view afterPath = rest;
  std::size_t textLength = 0;
  std::uint64_t checksum = 0;
  if (!Take(rest, kTextField) || !TakeDecimal(rest, textLength) || !Take(rest, kChecksumField) ||
      !TakeHex(rest, checksum) || !Take(rest, "\n")) {
    // The text is most likely what follows the line that should have said
    // where it is.
    const std::size_t lineEnd = afterPath.find('\n');
    record.text = std::string(lineEnd == std::string_view::npos ? std::string_view() : afterPath.substr(lineEnd + 1));
    return record;
  }
  // substr stops at the end of the data: if the header promises 100 bytes and 60 are there, the 60
  // are returned and the size check leaves the record damaged.
  record.text = std::string(rest.substr(0, textLength));
  if (rest.size() == textLength && Fnv1a64(Fnv1a64(kFnvOffsetBasis, record.path), record.text) == checksum) {
    record.state = RecoveryRecord::State::kWhole;
  }
  return record;
}

bool ReadRecoveryRecord(const std::string& file, RecoveryRecord& record) {
  std::string bytes;
  // False means the file could not be read, and record is then unchanged. Damaged contents still
  // give true, so callers must look at the state.
  if (tv::ReadTextFile(file, bytes).error != tv::FileError::None) return false;
  record = ParseRecoveryRecord(bytes);
  return true;
}
