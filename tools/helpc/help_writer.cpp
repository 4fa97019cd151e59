/*
 * Lays out a help file in memory and puts it on disk. EncodeHelpFile reserves a zeroed header and
 * index, appends the topic bodies one after another while filling in their index entries, and
 * completes the header last, when the total size and the index checksum are known. WriteHelpFile
 * stores the finished bytes through a temporary file.
 */
#include "help_writer.h"

#include <cstdio>
#include <cstring>

#include "dos_stream.h"
#include "help_format.h"

std::vector<std::uint8_t> EncodeHelpFile(const std::map<std::uint16_t, THelpTopic>& topics) {
  const std::size_t indexBytes = topics.size() * helpfmt::kIndexEntrySize;
  std::vector<std::uint8_t> out(helpfmt::kHeaderSize + indexBytes);
  std::size_t slot = helpfmt::kHeaderSize;
  for (const auto& [context, topic] : topics) {
    std::vector<std::uint8_t> body = EncodeTopic(topic);
    // Taken afresh for each topic, because the insert below may move the buffer.
    std::uint8_t* e = out.data() + slot;
    helpfmt::PutU16(e, context);
    helpfmt::PutU16(e + 2, 0);
    // The size before the insert is where this body will begin; the first one lies at kHeaderSize
    // + indexBytes.
    helpfmt::PutU32(e + 4, static_cast<std::uint32_t>(out.size()));
    helpfmt::PutU32(e + 8, static_cast<std::uint32_t>(body.size()));
    helpfmt::PutU32(e + 12, helpfmt::Crc32(body));
    out.insert(out.end(), body.begin(), body.end());
    slot += helpfmt::kIndexEntrySize;
  }
  std::memcpy(out.data(), helpfmt::kMagic.data(), helpfmt::kMagic.size());
  helpfmt::PutU16(out.data() + 8, helpfmt::kVersion);
  helpfmt::PutU16(out.data() + 10, static_cast<std::uint16_t>(topics.size()));
  helpfmt::PutU32(out.data() + 12, static_cast<std::uint32_t>(out.size()));
  helpfmt::PutU32(out.data() + 16,
                  helpfmt::Crc32(std::span<const std::uint8_t>(out.data() + helpfmt::kHeaderSize, indexBytes)));
  return out;
}

bool WriteHelpFile(const std::string& path, const std::vector<std::uint8_t>& bytes, std::string& message) {
  const std::string temp = path + ".tmp";
  {
    // The inner block ends the stream's life before the rename.
    TDosStream out(temp, stCreate);
    out.Write(bytes.data(), bytes.size());
    if (out.Status() != stOk) {
      message = "cannot write " + temp + ": " + std::strerror(out.ErrorInfo());
      std::remove(temp.c_str());
      return false;
    }
  }
  if (std::rename(temp.c_str(), path.c_str()) != 0) {
    message = "cannot replace " + path + ": " + std::strerror(errno);
    std::remove(temp.c_str());
    return false;
  }
  return true;
}
