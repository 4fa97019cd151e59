// libFuzzer target: a help file of arbitrary bytes must be refused or read
// without fault, topic by topic; and any bytes given to the topic decoder
// must decode or be refused.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <span>
#include <string>

#include "help_file.h"
#include "help_layout.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (auto topic = DecodeTopic(std::span<const std::uint8_t>(data, size))) {
    for (int width : {1, 7, 60}) LayoutTopic(*topic, width);
  }

  static const std::string path = [] {
    std::string p = "/tmp/krelvane-help-fuzz-" + std::to_string(getpid()) + ".hlp";
    return p;
  }();
  if (FILE* f = std::fopen(path.c_str(), "wb")) {
    std::fwrite(data, 1, size, f);
    std::fclose(f);
  }
  THelpFile file(std::make_unique<TDosStream>(path, stOpenRead));
  if (file.status() == stOk)
    for (auto ctx : file.contexts()) LayoutTopic(file.getTopic(ctx), 40);
  return 0;
}
