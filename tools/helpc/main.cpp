// helpc: compiles the readable help source into a help file.
//   helpc -o LISP.HLP source.txt...
// Reports every source error as FILE:LINE: error: MESSAGE and exits with 1,
// leaving no output file behind.
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "help_source.h"
#include "help_writer.h"

int main(int argc, char** argv) {
  std::string output;
  std::vector<std::string> inputs;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "-o" && i + 1 < argc) {
      output = argv[++i];
    } else if (!arg.empty() && arg[0] == '-') {
      std::cerr << "helpc: unknown option " << arg << "\n";
      return 2;
    } else {
      inputs.push_back(arg);
    }
  }
  if (output.empty() || inputs.empty()) {
    std::cerr << "usage: helpc -o OUTPUT SOURCE...\n";
    return 2;
  }

  HelpSource source;
  ParseHelpFiles(inputs, source);
  auto compiled = CompileHelp(source);
  if (!compiled) {
    for (const auto& d : source.errors) std::cerr << d.str() << "\n";
    std::cerr << "helpc: " << source.errors.size() << " error(s); " << output << " not written\n";
    std::remove(output.c_str());
    return 1;
  }
  std::string message;
  if (!WriteHelpFile(output, EncodeHelpFile(compiled->topics), message)) {
    std::cerr << "helpc: " << message << "\n";
    std::remove(output.c_str());
    return 1;
  }
  return 0;
}
