// Writes the seed inputs that cannot simply be copied from the source tree:
// reals for the number-format target, and the compiled help file (whole, and
// topic by topic) for the help targets.
//   fuzz_seeds OUT_DIR [HELP_FILE]
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "help_file.h"
#include "help_topic.h"
#include "help_writer.h"

namespace {

void Write(const std::filesystem::path& path, const void* data, std::size_t size) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
}

// The edges of the number format: the integer form's range, the tenth
// decimal's rounding, the switch to scientific form and the 32-character cut.
void WriteNumberSeeds(const std::filesystem::path& dir) {
  const double numbers[] = {0.0,       -0.0,      1.0,         -1.0,      32767.0,
                            32768.0,   -32768.0,  -2147483648.0, -2147483649.0, 2.5,
                            1.0 / 3.0, 2.0 / 3.0, 0.1,         -0.25,     5e-11,
                            -5e-11,    4.99999999995e-11, 0.99999999995, 1e21, 1e22,
                            9.99999999999999999e35, 1e36, -1e36, 1.7976931348623157e308,
                            4.9e-324,  123456789.123456789};
  int n = 0;
  for (double x : numbers) {
    Write(dir / ("number-" + std::to_string(n++)), &x, sizeof x);
  }
}

// The file target's first byte says which checksums it repairs (none, or
// all); the whole help file is large, so small files of a few of its topics
// are written as well.
void WriteHelpFileSeed(const std::filesystem::path& path, std::uint8_t mode,
                       const std::vector<std::uint8_t>& file) {
  std::vector<std::uint8_t> input{mode};
  input.insert(input.end(), file.begin(), file.end());
  Write(path, input.data(), input.size());
}

void WriteHelpSeeds(const std::filesystem::path& dir, const std::string& help_file) {
  THelpFile file(std::make_unique<TDosStream>(help_file, stOpenRead));
  if (!file.IsValid()) {
    std::fprintf(stderr, "fuzz_seeds: no readable help file at %s; help seeds skipped\n",
                 help_file.c_str());
    return;
  }
  std::map<std::uint16_t, THelpTopic> all;
  for (std::uint16_t context : file.Contexts()) all.emplace(context, file.GetTopic(context));

  for (const auto& [context, topic] : all) {
    const std::vector<std::uint8_t> bytes = EncodeTopic(topic);
    Write(dir / "help_topic" / ("topic-" + std::to_string(context)), bytes.data(), bytes.size());
  }
  const std::vector<std::uint8_t> whole = EncodeHelpFile(all);
  WriteHelpFileSeed(dir / "help_file" / "whole-repair-none", 0, whole);
  WriteHelpFileSeed(dir / "help_file" / "whole-repair-all", 7, whole);
  std::map<std::uint16_t, THelpTopic> few;
  int group = 0;
  for (const auto& entry : all) {
    few.insert(entry);
    if (few.size() == 3) {
      const std::vector<std::uint8_t> bytes = EncodeHelpFile(few);
      const std::string name = "few-" + std::to_string(group++);
      WriteHelpFileSeed(dir / "help_file" / (name + "-repair-none"), 0, bytes);
      WriteHelpFileSeed(dir / "help_file" / (name + "-repair-all"), 7, bytes);
      few.clear();
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: fuzz_seeds OUT_DIR [HELP_FILE]\n");
    return 2;
  }
  const std::filesystem::path out(argv[1]);
  WriteNumberSeeds(out / "print_number");
  if (argc > 2) WriteHelpSeeds(out, argv[2]);
  return 0;
}
