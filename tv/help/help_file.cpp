/*
 * Reads topics from an indexed help file. The constructor checks the header and the whole index
 * once and keeps the index in memory; GetTopic then looks up a context number, reads that topic's
 * bytes and checks them before decoding. A bad header or index disables the whole file, while a
 * bad topic costs only that topic and yields a message in its place.
 */
#include "help_file.h"

#include <algorithm>
#include <cstring>

#include "help_format.h"

THelpFile::THelpFile(std::unique_ptr<TDosStream> stream) : stream_(std::move(stream)) {
  // An empty name always fails to open, so a null argument becomes a stream with an error status
  // and stream_ is never null.
  if (!stream_) stream_ = std::make_unique<TDosStream>("", stOpenRead);
  if (Status() != stOk) {
    errorText_ = "the help file could not be opened";
    return;
  }
  ReadIndex();
}

void THelpFile::Fail(int code, std::string why) {
  stream_->Error(code);
  errorText_ = std::move(why);
  // With the index empty, every later lookup misses, even if part of it had already been accepted.
  index_.clear();
}

void THelpFile::ReadIndex() {
  std::int64_t size = stream_->GetSize();
  if (Status() != stOk) return Fail(stReadError, "the help file could not be read");
  // Checked before reading, so a short file is called truncated rather than unreadable.
  if (size < static_cast<std::int64_t>(helpfmt::kHeaderSize))
    return Fail(stReadError, "the help file is truncated");

  std::uint8_t header[helpfmt::kHeaderSize];
  stream_->Seek(0);
  stream_->Read(header, sizeof header);
  if (Status() != stOk) return Fail(stReadError, "the help file could not be read");
  if (std::memcmp(header, helpfmt::kMagic.data(), helpfmt::kMagic.size()) != 0)
    return Fail(stError, "not a help file");
  if (helpfmt::GetU16(header + 8) != helpfmt::kVersion)
    return Fail(stError, "unsupported help file version");
  std::uint16_t count = helpfmt::GetU16(header + 10);
  std::uint32_t declaredSize = helpfmt::GetU32(header + 12);
  std::uint32_t indexCrc = helpfmt::GetU32(header + 16);
  // The header states the file's full length, which exposes a cut or extended file before any
  // topic is read.
  if (declaredSize != size)
    return Fail(stReadError, declaredSize > size ? "the help file is truncated"
                                                 : "the help file has extra bytes");

  std::size_t indexBytes = std::size_t{count} * helpfmt::kIndexEntrySize;
  // Checked before the allocation and the read, so the entry count alone cannot ask for more than
  // the file holds.
  if (helpfmt::kHeaderSize + indexBytes > static_cast<std::uint64_t>(size))
    return Fail(stReadError, "the help file is truncated");
  std::vector<std::uint8_t> raw(indexBytes);
  stream_->Read(raw.data(), raw.size());
  if (Status() != stOk) return Fail(stReadError, "the help file could not be read");
  if (helpfmt::Crc32(raw) != indexCrc) return Fail(stError, "the help file's index is damaged");

  std::uint64_t topicsStart = helpfmt::kHeaderSize + indexBytes;
  index_.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint8_t* p = raw.data() + i * helpfmt::kIndexEntrySize;
    Entry e{helpfmt::GetU16(p), helpfmt::GetU32(p + 4), helpfmt::GetU32(p + 8), helpfmt::GetU32(p + 12)};
    // Contexts must rise strictly, which rules out duplicates and is what the binary search in
    // Find depends on.
    bool ordered = index_.empty() || e.context > index_.back().context;
    // The sum is taken in 64 bits: offset 0xFFFFFFF0 plus length 0x20 would wrap to 0x10 in 32
    // bits and seem to lie inside the file.
    bool inside = e.offset >= topicsStart && e.length <= helpfmt::kMaxTopicSize &&
                  std::uint64_t{e.offset} + e.length <= static_cast<std::uint64_t>(size);
    if (!ordered || !inside || helpfmt::GetU16(p + 2) != 0)
      return Fail(stError, "the help file's index is damaged");
    index_.push_back(e);
  }
}

const THelpFile::Entry* THelpFile::Find(std::uint16_t context) const {
  auto it = std::lower_bound(index_.begin(), index_.end(), context,
                             [](const Entry& e, std::uint16_t c) { return e.context < c; });
  // lower_bound gives the first context not below the one sought, so it must still be compared:
  // with 5 and 9 stored, 7 finds 9 and returns null.
  return it != index_.end() && it->context == context ? &*it : nullptr;
}

bool THelpFile::HasTopic(std::uint16_t context) const { return Find(context) != nullptr; }

std::vector<std::uint16_t> THelpFile::Contexts() const {
  std::vector<std::uint16_t> out;
  out.reserve(index_.size());
  for (const auto& e : index_) out.push_back(e.context);
  return out;
}

THelpTopic THelpFile::GetTopic(std::uint16_t context) {
  const Entry* e = Find(context);
  if (!e || Status() != stOk) return THelpTopic::Message("Help", kNoHelpText);

  // ReadIndex has already limited the length to kMaxTopicSize and to the file's end.
  std::vector<std::uint8_t> bytes(e->length);
  stream_->Seek(e->offset);
  stream_->Read(bytes.data(), bytes.size());
  if (Status() != stOk) {
    // The file changed or failed under us: report it for this topic, and let
    // the next request try again.
    stream_->Reset();
    return THelpTopic::Message("Help", kDamagedTopicText);
  }
  // The checksum comes before DecodeTopic, so changed bytes are turned away before they are
  // parsed.
  if (helpfmt::Crc32(bytes) != e->crc) return THelpTopic::Message("Help", kDamagedTopicText);
  auto topic = DecodeTopic(bytes);
  if (!topic) return THelpTopic::Message("Help", kDamagedTopicText);
  return std::move(*topic);
}
