#pragma once
// The readable help source and its compilation into topics.
//
//   # comment                      (outside examples)
//   .topic NAME[=CONTEXT] Title    starts a topic; without CONTEXT one is given
//   text lines                     joined into a wrapped paragraph
//   (blank line)                   ends a paragraph
//   | verbatim line                kept as written (one space after | dropped)
//   .example ... .end              Lisp forms, each followed by "=> result" lines
//   {shown text|NAME} or {NAME}    a cross reference to topic NAME; "{{" is "{"
//
// Examples are shown as verbatim paragraphs and are also collected, with
// their expected output lines, so a test can run them.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "help_topic.h"

struct HelpDiagnostic {
  std::string file;
  int line = 0;
  std::string message;
  std::string str() const { return file + ":" + std::to_string(line) + ": error: " + message; }
};

struct HelpExample {
  std::string file;
  int line = 0;
  std::string topic;                  // name of the topic that shows it
  std::string source;                 // the forms, lines joined by '\n'
  std::vector<std::string> expected;  // one entry per output line
};

struct HelpSourceLink {
  std::size_t paragraph = 0;
  std::size_t offset = 0;
  std::size_t length = 0;  // 0 until the title of a {NAME} link is known
  std::string target;
  int line = 0;
};

struct HelpSourceTopic {
  std::string name;
  std::optional<std::uint16_t> context;
  std::string title;
  std::string file;
  int line = 0;
  std::vector<THelpParagraph> paragraphs;
  std::vector<HelpSourceLink> links;
};

struct HelpSource {
  std::vector<HelpSourceTopic> topics;
  std::vector<HelpExample> examples;
  std::vector<HelpDiagnostic> errors;
};

// Contexts given to topics that name none start here and count up, skipping
// the numbers that topics name.
inline constexpr std::uint16_t kFirstAutoContext = 0x1000;
// Verbatim and example lines may not be wider than this.
inline constexpr std::size_t kMaxVerbatimWidth = 70;

void ParseHelpSource(const std::string& fileName, std::string_view text, HelpSource& into);
// Reads and parses each file; an unreadable file is an error of its own.
void ParseHelpFiles(const std::vector<std::string>& paths, HelpSource& into);

struct CompiledHelp {
  std::map<std::uint16_t, THelpTopic> topics;
  std::map<std::string, std::uint16_t> contextOf;  // topic name -> context
};
// Gives contexts, resolves cross references and reports duplicate names and
// contexts and undefined references into source.errors. Nothing when any
// error was found, by the parser or here.
std::optional<CompiledHelp> CompileHelp(HelpSource& source);
