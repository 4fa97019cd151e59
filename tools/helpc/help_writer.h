#pragma once
// Writes compiled topics in the help-file layout of help_format.h.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "help_topic.h"

std::vector<std::uint8_t> EncodeHelpFile(const std::map<std::uint16_t, THelpTopic>& topics);
// Writes to a temporary file beside path, then renames it over path, so a
// reader never sees half a file. False (and message set) on failure.
bool WriteHelpFile(const std::string& path, const std::vector<std::uint8_t>& bytes, std::string& message);
