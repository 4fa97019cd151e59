/*
 * Reads in binary mode through the stream buffer, so null bytes and line ends stay as they are.
 */
#include "tests/support/read_file.h"

#include <fstream>
#include <sstream>

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}
