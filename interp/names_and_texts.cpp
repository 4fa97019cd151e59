// The out-of-line parts of records: the interned names and the blocks of
// text. Both live for the whole program, shared by every interpreter of it;
// interpreters run one at a time, so neither is guarded.
#include <deque>
#include <string>
#include <unordered_map>
#include <vector>

#include "interp/value.h"

namespace krelvane {

namespace {

struct NameTable {
  // Number n's characters are names[n]; number 0 is the empty name.
  std::deque<std::string> names{std::string()};
  std::unordered_map<std::string_view, std::uint32_t> numbers;
};

NameTable& Names() {
  static NameTable* table = new NameTable;  // never destroyed: records may outlive static destructors
  return *table;
}

struct TextBlock {
  std::uint32_t holders;  // records that refer to the block; 0: on the free list
  std::uint8_t length;
  char chars[Text::kCapacity];
};

struct TextPool {
  static constexpr std::size_t kBlocksPerChunk = 4096;
  // Block n is chunks[n / kBlocksPerChunk][n % kBlocksPerChunk]; block 0 is
  // never handed out (it stands for the empty text).
  std::vector<TextBlock*> chunks;
  std::vector<std::uint32_t> free;
  std::uint32_t used = 1;

  TextBlock& At(std::uint32_t n) { return chunks[n / kBlocksPerChunk][n % kBlocksPerChunk]; }
  std::uint32_t Take() {
    if (!free.empty()) {
      const std::uint32_t n = free.back();
      free.pop_back();
      return n;
    }
    if (used / kBlocksPerChunk == chunks.size()) chunks.push_back(new TextBlock[kBlocksPerChunk]);
    return used++;
  }
};

TextPool& Pool() {
  static TextPool* pool = new TextPool;  // never destroyed, as the names
  return *pool;
}

}  // namespace

std::uint32_t Name::Intern(std::string_view s) {
  NameTable& table = Names();
  auto found = table.numbers.find(s);
  if (found != table.numbers.end()) return found->second;
  const auto number = static_cast<std::uint32_t>(table.names.size());
  table.names.emplace_back(s);
  table.numbers.emplace(std::string_view(table.names.back()), number);
  return number;
}

std::string_view Name::View() const {
  if (id_ == 0) return {};
  return Names().names[id_];
}

std::uint32_t Text::Make(std::string_view s) {
  if (s.size() > kCapacity) s = s.substr(0, kCapacity);
  if (s.empty()) return 0;
  // s may lie in a block that is given back meanwhile, or in the one handed out.
  char chars[kCapacity];
  std::memcpy(chars, s.data(), s.size());
  TextPool& pool = Pool();
  const std::uint32_t block = pool.Take();
  TextBlock& b = pool.At(block);
  b.holders = 1;
  b.length = static_cast<std::uint8_t>(s.size());
  std::memcpy(b.chars, chars, s.size());
  return block;
}

std::string_view Text::View(std::uint32_t block) {
  if (block == 0) return {};
  const TextBlock& b = Pool().At(block);
  return std::string_view(b.chars, b.length);
}

void Text::Hold(std::uint32_t block) {
  if (block != 0) ++Pool().At(block).holders;
}

void Text::Drop(std::uint32_t block) {
  if (block == 0) return;
  TextPool& pool = Pool();
  if (--pool.At(block).holders == 0) pool.free.push_back(block);
}

}  // namespace krelvane
