/*
 * Copies the named files one by one, replacing older copies, and goes on after a failed copy, so
 * the result names each file that failed.
 */
#include "tests/support/built_files.h"

namespace fs = std::filesystem;

std::string CopyBuiltFiles(const fs::path& build, const fs::path& into, std::initializer_list<const char*> names) {
  fs::create_directories(into);
  std::string missing;
  for (const char* name : names) {
    std::error_code error;
    if (!fs::copy_file(build / name, into / name, fs::copy_options::overwrite_existing, error)) {
      missing += missing.empty() ? name : std::string(" ") + name;
    }
  }
  return missing;
}
