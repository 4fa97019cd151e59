/*
 * Makes the colourings for source and output editors. Source goes to the framework's Lisp
 * colouring, with one syntax table shared by all such colourings; an output line gets a single
 * class throughout, chosen from its opening characters.
 */
#include "ide/colourings.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "interp/builtins.h"
#include "tv/editor/lisp_colouring.h"

namespace {

std::shared_ptr<const tv::LispSyntax> LanguageSyntax() {
  static const std::shared_ptr<const tv::LispSyntax> syntax = [] {
    std::vector<std::string_view> names;
    for (const krelvane::OperatorEntry& entry : krelvane::kOperators)
      if (!entry.name.empty()) names.push_back(entry.name);
    return std::make_shared<const tv::LispSyntax>(names, kReaderChars);
  }();
  return syntax;
}

class OutputColouring : public tv::TextColouring {
 public:
  void ColourLine(const tv::TextBuffer& text, std::size_t line, std::size_t limit,
                  std::vector<tv::TextClass>& classes) override {
    const std::size_t start = text.LineStart(line);
    const std::size_t lineEnd = text.LineEnd(line);
    // A limit before the line's start is raised to it, so end - start gives 0 instead of wrapping
    // round.
    const std::size_t end = std::min(lineEnd, std::max(limit, start));
    // "Error " and up to five digits and the colon are all it takes to tell.
    const std::string head = text.Text(start, std::min(lineEnd, start + 12));
    // head is cut at lineEnd, not at limit, so a line coloured only in part keeps its class.
    classes.assign(end - start, IsErrorLine(head) ? tv::TextClass::ErrorLine : tv::TextClass::Plain);
  }
};

}  // namespace

bool IsErrorLine(std::string_view line) {
  constexpr std::string_view kWord = "Error ";
  if (line.substr(0, kWord.size()) != kWord) return false;
  std::size_t i = kWord.size();
  const std::size_t digits = i;
  while (i < line.size() && line[i] >= '0' && line[i] <= '9') ++i;
  // "Error 12: x" stops at i = 8, on the colon; "Error : x" leaves i equal to digits and fails.
  return i > digits && i < line.size() && line[i] == ':';
}

std::unique_ptr<tv::TextColouring> MakeSourceColouring() { return std::make_unique<tv::LispColouring>(LanguageSyntax()); }

std::unique_ptr<tv::TextColouring> MakeOutputColouring() { return std::make_unique<OutputColouring>(); }
