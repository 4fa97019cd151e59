// helpc: compiles the readable help source into a help file.
//   helpc -o LISP.HLP source.txt...
//   helpc --list source.txt...      prints each topic's context, name and title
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
  bool list = false;
  std::vector<std::string> inputs;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "-o" && i + 1 < argc) {
      output = argv[++i];
    } else if (arg == "--list") {
      list = true;
    } else if (!arg.empty() && arg[0] == '-') {
      std::cerr << "helpc: unknown option " << arg << "\n";
      return 2;
    } else {
      inputs.push_back(arg);
    }
  }
  if ((output.empty() && !list) || inputs.empty()) {
    std::cerr << "usage: helpc -o OUTPUT SOURCE... | helpc --list SOURCE...\n";
    return 2;
  }

  HelpSource source;
  ParseHelpFiles(inputs, source);
  auto compiled = CompileHelp(source);
  if (!compiled) {
    for (const auto& d : source.errors) std::cerr << d.str() << "\n";
    std::cerr << "helpc: " << source.errors.size() << " error(s)";
    if (!output.empty()) {
      std::cerr << "; " << output << " not written";
      std::remove(output.c_str());
    }
    std::cerr << "\n";
    return 1;
  }
  if (list) {
    for (const auto& [name, context] : compiled->contextOf) {
      char number[8];
      std::snprintf(number, sizeof number, "0x%04X", context);
      std::cout << number << "  " << name << "  " << compiled->topics.at(context).title << "\n";
    }
    if (output.empty()) return 0;
  }
  std::string message;
  if (!WriteHelpFile(output, EncodeHelpFile(compiled->topics), message)) {
    std::cerr << "helpc: " << message << "\n";
    std::remove(output.c_str());
    return 1;
  }
  return 0;
}
