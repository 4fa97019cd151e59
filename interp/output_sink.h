// Where the interpreter's text goes: the output window in the environment,
// standard output in the runner, a string in tests. Text arrives in small
// pieces (tokens, line breaks) and must be shown in order as it comes.
#pragma once

#include <string>
#include <string_view>

namespace krelvane {

class OutputSink {
 public:
  virtual ~OutputSink() = default;
  virtual void PrintString(std::string_view s) = 0;
};

// Collects everything written, for tests.
class StringSink : public OutputSink {
 public:
  void PrintString(std::string_view s) override { text.append(s); }
  std::string text;
};

}  // namespace krelvane
