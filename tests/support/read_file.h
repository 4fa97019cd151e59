#pragma once
// The whole content of a file, byte for byte ("" when it cannot be read).
#include <filesystem>
#include <string>

std::string ReadFile(const std::filesystem::path& path);
