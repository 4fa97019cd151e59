/*
 * Finds the help topic that suits the text around the cursor. HelpTitleAt tries the line as an
 * error line first and then the word at the cursor, and ServeHelpAtCursor looks the resulting
 * title up in the help file with ContextTitled. An empty or unknown title leads to the language
 * index.
 */
#include "ide/help_at_cursor.h"

#include <cctype>

#include "ide/ide_application.h"
#include "interp/builtins.h"
#include "tv/core/commands.h"
#include "tv/editor/file_editor.h"
#include "tv/help/help_file.h"

namespace {

// What ends a word of source text: blanks and the characters the reader
// gives a meaning of their own.
bool EndsWord(char c) {
  // Without the cast, bytes above 127 would be negative where char is signed and would count as
  // blanks.
  return static_cast<unsigned char>(c) <= ' ' || c == '(' || c == ')' || c == '\'' || c == '"' || c == ';';
}

// "Error N" when `line` is an error line "Error N: ...".
std::string ErrorTitle(std::string_view line) {
  constexpr std::string_view kPrefix = "Error ";
  if (!line.starts_with(kPrefix)) return {};
  std::size_t end = kPrefix.size();
  while (end < line.size() && std::isdigit(static_cast<unsigned char>(line[end]))) ++end;
  // At least one digit and a colon right after the digits are required: "Error 12: x" gives "Error
  // 12", while "Error : x" and "Error 12" give nothing.
  if (end == kPrefix.size() || end >= line.size() || line[end] != ':') return {};
  return std::string(line.substr(0, end));
}

}  // namespace

std::string HelpTitleAt(std::string_view text, std::size_t cursor) {
  cursor = std::min(cursor, text.size());
  const std::size_t lineStart = text.rfind('\n', cursor == 0 ? std::string_view::npos : cursor - 1);
  const std::size_t from = lineStart == std::string_view::npos ? 0 : lineStart + 1;
  std::size_t lineEnd = text.find_first_of("\r\n", from);
  if (lineEnd == std::string_view::npos) lineEnd = text.size();
  if (std::string title = ErrorTitle(text.substr(from, lineEnd - from)); !title.empty()) return title;

  // On a word, or just after one.
  std::size_t at = cursor;
  // In "(car x)" with the cursor at 4, the blank after "car", this steps back to 3; the scans
  // below then find 1 to 4, "car".
  if ((at == text.size() || EndsWord(text[at])) && at > 0 && !EndsWord(text[at - 1])) --at;
  if (at >= text.size() || EndsWord(text[at])) return {};
  std::size_t begin = at;
  while (begin > 0 && !EndsWord(text[begin - 1])) --begin;
  std::size_t end = at;
  while (end < text.size() && !EndsWord(text[end])) ++end;
  std::string word(text.substr(begin, end - begin));
  // The lookup and the returned title both use the upper-case form, so "car" and "Car" ask for the
  // same topic.
  for (char& c : word) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return krelvane::FindBuiltin(word) != 0 ? word : std::string();
}

std::optional<std::uint16_t> ContextTitled(THelpFile& file, std::string_view title) {
  for (std::uint16_t context : file.Contexts()) {
    if (file.GetTopic(context).title == title) return context;
  }
  return std::nullopt;
}

void IdeApplication::ServeHelpAtCursor(const TFileEditor& editor) {
  if (helpActive_) return;
  const std::string title = HelpTitleAt(editor.GetText(), editor.CursorPos());
  // Capturing `title` by reference is fine because OpenHelp calls the function before it returns.
  OpenHelp([&title](THelpFile& file) -> std::uint16_t {
    if (!title.empty()) {
      if (auto context = ContextTitled(file, title)) return *context;
    }
    return ContextTitled(file, kLanguageIndexTitle).value_or(hcNoContext);
  });
}
