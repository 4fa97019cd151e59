// Arbitrary bytes as a compiled help file, read through THelpFile.
//
// The first input byte chooses how much of the file's own bookkeeping is
// made right before it is read: bit 0 rewrites the declared file size, bit 1
// recomputes the index checksum, bit 2 recomputes each topic's checksum.
// Without them almost every mutation would stop at a checksum; with them the
// fuzzer reaches the index checks and the topic decoder behind them.
//
// A file is either refused (status not stOk) or every context in its index
// yields a topic that keeps every invariant; a context not in the index
// yields the "no help" topic.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "help_checks.h"
#include "help_file.h"
#include "help_format.h"

namespace {

void RepairBookkeeping(std::vector<std::uint8_t>& file, std::uint8_t mode) {
  if (file.size() < helpfmt::kHeaderSize) return;
  if (mode & 1) helpfmt::PutU32(file.data() + 12, static_cast<std::uint32_t>(file.size()));
  const std::size_t count = helpfmt::GetU16(file.data() + 10);
  const std::size_t index_end = helpfmt::kHeaderSize + count * helpfmt::kIndexEntrySize;
  if (index_end > file.size()) return;
  if (mode & 4) {
    for (std::size_t i = 0; i < count; ++i) {
      std::uint8_t* entry = file.data() + helpfmt::kHeaderSize + i * helpfmt::kIndexEntrySize;
      const std::uint64_t offset = helpfmt::GetU32(entry + 4);
      const std::uint64_t length = helpfmt::GetU32(entry + 8);
      if (offset + length > file.size()) continue;
      helpfmt::PutU32(entry + 12, helpfmt::Crc32(std::span<const std::uint8_t>(
                                      file.data() + offset, static_cast<std::size_t>(length))));
    }
  }
  if (mode & 2) {
    helpfmt::PutU32(file.data() + 16,
                    helpfmt::Crc32(std::span<const std::uint8_t>(
                        file.data() + helpfmt::kHeaderSize, index_end - helpfmt::kHeaderSize)));
  }
}

// The file lives in memory; its /proc path opens like any other file.
std::string WriteMemoryFile(const std::vector<std::uint8_t>& bytes) {
  static const int fd = memfd_create("help-fuzz", 0);
  if (fd < 0 || ftruncate(fd, 0) != 0 ||
      pwrite(fd, bytes.data(), bytes.size(), 0) != static_cast<ssize_t>(bytes.size())) {
    std::perror("help_file_fuzzer: memory file");
    std::abort();
  }
  return "/proc/self/fd/" + std::to_string(fd);
}

[[noreturn]] void Fail(const char* what, unsigned context) {
  std::fprintf(stderr, "help_file_fuzzer: %s (context %u)\n", what, context);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  std::vector<std::uint8_t> bytes(data + 1, data + size);
  RepairBookkeeping(bytes, data[0]);
  THelpFile file(std::make_unique<TDosStream>(WriteMemoryFile(bytes), stOpenRead));
  if (!file.IsValid()) {
    if (!file.Contexts().empty()) Fail("a refused file still lists contexts", 0);
    krelvane::fuzz::CheckTopic(file.GetTopic(0));
    return 0;
  }
  const std::vector<std::uint16_t> contexts = file.Contexts();
  for (std::size_t i = 0; i < contexts.size(); ++i) {
    if (i > 0 && contexts[i] <= contexts[i - 1]) Fail("contexts not in ascending order", contexts[i]);
    if (!file.HasTopic(contexts[i])) Fail("a listed context has no topic", contexts[i]);
    krelvane::fuzz::CheckTopic(file.GetTopic(contexts[i]));
  }
  for (unsigned context : {0u, 1u, 65535u}) {
    if (file.HasTopic(static_cast<std::uint16_t>(context))) continue;
    const THelpTopic topic = file.GetTopic(static_cast<std::uint16_t>(context));
    if (topic.paragraphs.size() != 1 || topic.paragraphs[0].text != kNoHelpText)
      Fail("a missing context does not give the no-help topic", context);
  }
  return 0;
}
