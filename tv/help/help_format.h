#pragma once
// Layout of a compiled help file (see docs/help-format.md). All integers are
// little-endian; every length and offset is checked by the reader before use.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace helpfmt {

inline constexpr std::string_view kMagic{"KRVHELP\x1a", 8};
inline constexpr std::uint16_t kVersion = 1;

// Header: magic[8], version u16, topicCount u16, fileSize u32, indexCrc u32.
inline constexpr std::size_t kHeaderSize = 20;
// Index entry: context u16, reserved u16 (0), offset u32, length u32, crc u32.
inline constexpr std::size_t kIndexEntrySize = 16;
// No topic may be larger than this; a bigger length in the index means damage.
inline constexpr std::uint32_t kMaxTopicSize = 1u << 20;

// Paragraph kinds inside a topic.
inline constexpr std::uint8_t kParagraphWrapped = 0;
inline constexpr std::uint8_t kParagraphVerbatim = 1;

std::uint32_t Crc32(std::span<const std::uint8_t> bytes);

inline void PutU16(std::uint8_t* p, std::uint16_t v) {
  p[0] = static_cast<std::uint8_t>(v);
  p[1] = static_cast<std::uint8_t>(v >> 8);
}
inline void PutU32(std::uint8_t* p, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}
inline std::uint16_t GetU16(const std::uint8_t* p) {
  return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}
inline std::uint32_t GetU32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

}  // namespace helpfmt
