/*
 * Computes CRC-32 checksums one byte at a time through a table built at compile time.
 */
#include "help_format.h"

#include <array>

namespace helpfmt {
namespace {

// The reflected CRC-32 of zlib and PNG (polynomial 0xEDB88320).
constexpr std::array<std::uint32_t, 256> MakeTable() {
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t n = 0; n < 256; ++n) {
    std::uint32_t c = n;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    // Entry n is the effect of shifting the byte n through eight bit steps.
    table[n] = c;
  }
  return table;
}
constexpr auto kTable = MakeTable();

}  // namespace

std::uint32_t Crc32(std::span<const std::uint8_t> bytes) {
  // Empty input returns 0, as both inversions cancel.
  std::uint32_t c = 0xFFFFFFFFu;
  for (std::uint8_t b : bytes) c = kTable[(c ^ b) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

}  // namespace helpfmt
