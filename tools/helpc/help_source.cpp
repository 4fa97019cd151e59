/*
 * Turns help source text into topics, cross references and examples, then numbers the topics and
 * links them. ParseHelpFiles reads the files and ParseHelpSource feeds their lines to a Parser,
 * which appends to one shared HelpSource. CompileHelp must run after all files are parsed, because
 * names and context numbers are checked across them. Problems are collected with file and line
 * instead of ending the work, so one run reports many; CompileHelp gives a result only when that
 * list is empty, parse errors included.
 */
#include "help_source.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <limits>
#include <sstream>

namespace {

// Removes '\r' at the end too, so files with CRLF line ends parse alike. The result points into
// the caller's text.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// The casts matter: the character functions are undefined for negative values, which a plain char
// may hold.
bool IsName(std::string_view s) {
  if (s.empty() || !(std::isalpha(static_cast<unsigned char>(s[0])) || s[0] == '_')) return false;
  return std::all_of(s.begin(), s.end(),
                     [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
}

// Takes decimal, or hex after 0x, up to 0xFFFF: "0x1F" gives 1 * 16 + 15 = 31. A bare "0x" stays
// decimal and fails at the 'x'.
std::optional<std::uint16_t> ParseContext(std::string_view s) {
  if (s.empty()) return std::nullopt;
  int base = 10;
  if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
    base = 16;
    s.remove_prefix(2);
  }
  std::uint32_t v = 0;
  for (char c : s) {
    int d;
    if (c >= '0' && c <= '9') d = c - '0';
    else if (base == 16 && c >= 'a' && c <= 'f') d = c - 'a' + 10;
    else if (base == 16 && c >= 'A' && c <= 'F') d = c - 'A' + 10;
    else return std::nullopt;
    v = v * base + d;
    // Checked after every digit, so v cannot overflow 32 bits however long the number is.
    if (v > 0xFFFF) return std::nullopt;
  }
  return static_cast<std::uint16_t>(v);
}

// Parses one file line by line; the state is the paragraph being built.
class Parser {
 public:
  Parser(const std::string& file, HelpSource& out) : file_(file), out_(out) {}

  void line(int number, std::string_view raw) {
    line_ = number;
    std::string_view text = Trim(raw);
    // Must come first: inside an example, lines starting with '#', '|' or a dot belong to the
    // example, and just .end closes it.
    if (inExample_) return exampleLine(raw, text);
    if (!text.empty() && text[0] == '#') return;
    if (text.starts_with(".topic")) return topicLine(text);
    if (text.starts_with(".example")) {
      if (!topic()) return;
      endParagraph();
      inExample_ = true;
      example_ = HelpExample{file_, line_, topic()->name, {}, {}};
      steps_.clear();
      return;
    }
    if (text.starts_with(".")) return error("unknown directive '" + std::string(text) + "'");
    if (text.empty()) return endParagraph();
    if (!topic()) return;
    if (text[0] == '|') {
      std::string_view v = raw.substr(raw.find('|') + 1);
      // One space after the bar is a separator, further ones are indentation: "|   x" gives "  x".
      if (!v.empty() && v[0] == ' ') v.remove_prefix(1);
      while (!v.empty() && (v.back() == ' ' || v.back() == '\r')) v.remove_suffix(1);
      return verbatimLine(v);
    }
    textLine(text);
  }

  // Must be called once after the last line; the open paragraph and topic reach the output only
  // when something closes them.
  void finish() {
    if (inExample_) error(example_.line, "example is not closed by .end");
    endParagraph();
    closeTopic();
  }

 private:
  // One form, which may span several lines, and the results that follow it.
  struct Step {
    std::vector<std::string> source;
    std::vector<std::string> expected;
  };

  void error(const std::string& message) { error(line_, message); }
  void error(int line, const std::string& message) { out_.errors.push_back({file_, line, message}); }

  // The open topic, or null after reporting an error; callers just give up on the line.
  HelpSourceTopic* topic() {
    if (!open_) {
      error("text before the first .topic");
      return nullptr;
    }
    return &current_;
  }

  // Expects endParagraph to have run, or the last paragraph would be missing from the topic. The
  // moved-out current_ is replaced by topicLine before open_ is set again.
  void closeTopic() {
    if (!open_) return;
    if (current_.paragraphs.empty()) error(current_.line, "topic " + current_.name + " has no text");
    out_.topics.push_back(std::move(current_));
    open_ = false;
  }

  // Reads ".topic NAME=CONTEXT Title", where "=CONTEXT" may be left out. A bad name, number or
  // title is reported but the topic is opened anyway, so the lines after it do not each raise an
  // error of their own.
  void topicLine(std::string_view text) {
    endParagraph();
    closeTopic();
    std::string_view rest = Trim(text.substr(6));
    std::size_t sp = rest.find_first_of(" \t");
    std::string_view head = rest.substr(0, sp);
    std::string_view title = sp == std::string_view::npos ? std::string_view{} : Trim(rest.substr(sp));
    HelpSourceTopic t;
    t.file = file_;
    t.line = line_;
    std::size_t eq = head.find('=');
    // Without '=' the position is npos and the whole head is the name.
    t.name = std::string(head.substr(0, eq));
    if (!IsName(t.name)) error("bad topic name '" + t.name + "'");
    if (eq != std::string_view::npos) {
      t.context = ParseContext(head.substr(eq + 1));
      if (!t.context) error("bad context number '" + std::string(head.substr(eq + 1)) + "'");
    }
    if (title.empty()) error("topic " + t.name + " has no title");
    if (!Printable(title)) error("title holds a character other than printable ASCII");
    t.title = std::string(title);
    current_ = std::move(t);
    open_ = true;
  }

  bool Printable(std::string_view s) {
    // Bytes from 0x80 up fail whether char is signed (negative, below 0x20) or unsigned (above
    // 0x7E). Tabs fail as well.
    return std::all_of(s.begin(), s.end(), [](char c) { return c >= 0x20 && c < 0x7F; });
  }

  // Appends text to the open paragraph, turning {..} into links.
  void appendMarked(std::string_view text) {
    std::string& out = para_.text;
    for (std::size_t i = 0; i < text.size(); ++i) {
      char c = text[i];
      // "{{" stands for one literal brace.
      if (c == '{' && i + 1 < text.size() && text[i + 1] == '{') {
        out += '{';
        ++i;
        continue;
      }
      if (c != '{') {
        out += c;
        continue;
      }
      std::size_t close = text.find('}', i);
      if (close == std::string_view::npos) {
        error("cross reference is not closed by '}'");
        return;
      }
      std::string_view inner = text.substr(i + 1, close - i - 1);
      // The last bar separates text and target, so the shown text may hold bars itself: {a|b|NAME}
      // shows "a|b" and leads to NAME.
      std::size_t bar = inner.rfind('|');
      std::string_view shown = bar == std::string_view::npos ? std::string_view{} : Trim(inner.substr(0, bar));
      std::string_view target = Trim(bar == std::string_view::npos ? inner : inner.substr(bar + 1));
      if (!IsName(target)) error("bad cross reference target '" + std::string(target) + "'");
      if (bar != std::string_view::npos && shown.empty()) error("cross reference shows no text");
      // The open paragraph will be stored next, so the current count is its index. The offset is
      // taken before the shown text is appended. {NAME} has length 0 here, which tells CompileHelp
      // to insert the target's title.
      HelpSourceLink link{current_.paragraphs.size(), out.size(), shown.size(), std::string(target), line_};
      out += shown;
      links_.push_back(link);
      i = close;
    }
  }

  void textLine(std::string_view text) {
    if (!Printable(text)) return error("text holds a character other than printable ASCII");
    // Running text after verbatim lines starts a new paragraph, since one paragraph is either
    // wrapped or not. Lines of the same kind are joined, here by a space, in verbatimLine by a
    // newline.
    if (inPara_ && !para_.wrap) endParagraph();
    if (inPara_) para_.text += ' ';
    inPara_ = true;
    para_.wrap = true;
    appendMarked(text);
  }

  void verbatimLine(std::string_view text) {
    if (!Printable(text)) return error("verbatim line holds a character other than printable ASCII");
    if (inPara_ && para_.wrap) endParagraph();
    if (inPara_) para_.text += '\n';
    inPara_ = true;
    para_.wrap = false;
    std::size_t before = para_.text.size();
    appendMarked(text);
    // Measured after the markup is replaced, so braces and target names do not count.
    if (para_.text.size() - before > kMaxVerbatimWidth)
      error("verbatim line wider than " + std::to_string(kMaxVerbatimWidth) + " characters");
  }

  // Does nothing when no paragraph is open, so callers need not check. The links move to the topic
  // together with their paragraph, which keeps the index stored in them right.
  void endParagraph() {
    if (!inPara_) return;
    if (para_.text.size() > std::numeric_limits<std::uint16_t>::max()) error("paragraph too long");
    current_.paragraphs.push_back(std::move(para_));
    for (auto& l : links_) current_.links.push_back(std::move(l));
    links_.clear();
    para_ = {};
    inPara_ = false;
  }

  void exampleLine(std::string_view raw, std::string_view text) {
    if (text == ".end") return endExample();
    std::string_view body = raw;
    while (!body.empty() && (body.back() == ' ' || body.back() == '\r')) body.remove_suffix(1);
    if (!Printable(body)) return error("example holds a character other than printable ASCII");
    if (body.size() > kMaxVerbatimWidth)
      error("example line wider than " + std::to_string(kMaxVerbatimWidth) + " characters");
    // Tests the trimmed text, so a result line may be indented.
    if (text.starts_with("=>")) {
      if (steps_.empty() || steps_.back().source.empty()) return error("result without a form before it");
      std::string_view result = text.substr(2);
      if (!result.empty() && result[0] == ' ') result.remove_prefix(1);
      // Kept twice: by step for the layout in endExample, and as a flat list in the exported
      // example.
      steps_.back().expected.emplace_back(result);
      example_.expected.emplace_back(result);
      return;
    }
    if (text.empty()) return;
    // A source line after a result begins the next step; until then lines extend the same form.
    // "(+ 1", "2)", "=> 3" make one step with two source lines.
    if (steps_.empty() || !steps_.back().expected.empty()) steps_.push_back({});
    steps_.back().source.emplace_back(body);
    if (!example_.source.empty()) example_.source += '\n';
    example_.source += body;
  }

  // Shows the example as a verbatim paragraph: each form, its result after
  // "=>" on the form's last line when all of them fit, else below it.
  void endExample() {
    inExample_ = false;
    // A rejected example is neither shown in the topic nor exported.
    if (steps_.empty()) return error(example_.line, "empty example");
    if (steps_.back().expected.empty()) return error(example_.line, "example ends with a form without a result");
    std::size_t column = 0, widest = 0;
    bool single = true;
    for (const auto& s : steps_) {
      column = std::max(column, s.source.back().size());
      for (const auto& e : s.expected) widest = std::max(widest, e.size());
      // One form with several results puts the results of all forms below them, so an example has
      // a single style.
      single = single && s.expected.size() == 1;
    }
    bool inLine = single && column + 4 + widest <= kMaxVerbatimWidth;
    std::string text;
    auto add = [&](const std::string& l) {
      if (!text.empty()) text += '\n';
      text += l;
    };
    for (const auto& s : steps_) {
      for (std::size_t i = 0; i + 1 < s.source.size(); ++i) add(s.source[i]);
      std::string last = s.source.back();
      if (inLine) {
        // Pads to the longest last line so that the arrows line up: last lines of 5 and 7
        // characters both become 7 wide.
        last.resize(column, ' ');
        add(last + "  => " + s.expected[0]);
      } else {
        add(last);
        for (const auto& e : s.expected) add("  => " + e);
      }
    }
    // Stored directly, without appendMarked, so braces in an example stay as written. The order is
    // right because .example already closed the paragraph before it.
    current_.paragraphs.push_back({false, text});
    out_.examples.push_back(std::move(example_));
  }

  std::string file_;
  HelpSource& out_;
  int line_ = 0;
  bool open_ = false;
  HelpSourceTopic current_;
  bool inPara_ = false;
  THelpParagraph para_;
  // Links of the open paragraph, held here until endParagraph stores it.
  std::vector<HelpSourceLink> links_;
  bool inExample_ = false;
  HelpExample example_;
  std::vector<Step> steps_;
};

}  // namespace

// Lines are numbered from 1, and a newline at the end of the text adds no empty line. Empty text
// still reaches finish.
void ParseHelpSource(const std::string& fileName, std::string_view text, HelpSource& into) {
  Parser parser(fileName, into);
  int number = 0;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t eol = text.find('\n', pos);
    if (eol == std::string_view::npos) eol = text.size();
    parser.line(++number, text.substr(pos, eol - pos));
    pos = eol + 1;
  }
  parser.finish();
}

void ParseHelpFiles(const std::vector<std::string>& paths, HelpSource& into) {
  for (const auto& path : paths) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
      into.errors.push_back({path, 0, "cannot read the file"});
      continue;
    }
    std::ostringstream text;
    text << in.rdbuf();
    ParseHelpSource(path, text.str(), into);
  }
}

// Works in three passes: index names and given contexts, number the remaining topics, then build
// the topics with their links. All given contexts must be known before numbering, or an automatic
// number could take one that a later topic claims. The maps point into source.topics, so that list
// must not change here; the source is modified only by adding errors.
std::optional<CompiledHelp> CompileHelp(HelpSource& source) {
  CompiledHelp result;
  std::map<std::string, const HelpSourceTopic*> byName;
  std::map<std::uint16_t, const HelpSourceTopic*> byContext;
  auto where = [](const HelpSourceTopic* t) { return t->file + ":" + std::to_string(t->line); };

  for (const auto& t : source.topics) {
    auto [it, fresh] = byName.emplace(t.name, &t);
    if (!fresh) source.errors.push_back({t.file, t.line, "duplicate topic name " + t.name + " (first at " + where(it->second) + ")"});
    if (!t.context) continue;
    auto [ct, cfresh] = byContext.emplace(*t.context, &t);
    if (!cfresh)
      source.errors.push_back({t.file, t.line, "duplicate context " + std::to_string(*t.context) + ": " + t.name +
                                                   " and " + ct->second->name + " (at " + where(ct->second) + ")"});
  }
  // Wider than a context, so that it can pass 0xFFFF and end the search instead of wrapping to 0.
  std::uint32_t next = kFirstAutoContext;
  for (const auto& t : source.topics) {
    std::uint16_t ctx;
    if (t.context) {
      ctx = *t.context;
    } else {
      while (next <= 0xFFFF && byContext.count(static_cast<std::uint16_t>(next))) ++next;
      if (next > 0xFFFF) {
        source.errors.push_back({t.file, t.line, "no help context left for " + t.name});
        continue;
      }
      ctx = static_cast<std::uint16_t>(next++);
      byContext.emplace(ctx, &t);
    }
    result.contextOf.emplace(t.name, ctx);
  }

  for (const auto& t : source.topics) {
    THelpTopic topic;
    topic.title = t.title;
    topic.paragraphs = t.paragraphs;
    // {NAME} links get their target's title inserted; later links of the same
    // paragraph move along by its length.
    std::map<std::size_t, std::size_t> shift;
    // Relies on the links being in text order. "See {A} or {B}" is stored as "See  or " with
    // offsets 4 and 8; inserting the title "Files" at 4 shifts the second link to 13.
    for (const auto& l : t.links) {
      auto target = byName.find(l.target);
      if (target == byName.end()) {
        source.errors.push_back({t.file, l.line, "undefined cross reference " + l.target});
        continue;
      }
      std::size_t offset = l.offset + shift[l.paragraph];
      std::size_t length = l.length;
      if (length == 0) {
        const std::string& title = target->second->title;
        topic.paragraphs[l.paragraph].text.insert(offset, title);
        length = title.size();
        shift[l.paragraph] += length;
      }
      // Checked again because inserted titles make the text longer, and the casts below need
      // offset and length to fit 16 bits.
      if (topic.paragraphs[l.paragraph].text.size() > std::numeric_limits<std::uint16_t>::max()) {
        source.errors.push_back({t.file, l.line, "paragraph too long"});
        continue;
      }
      topic.crossRefs.push_back({static_cast<std::uint16_t>(l.paragraph), static_cast<std::uint16_t>(offset),
                                 static_cast<std::uint16_t>(length), result.contextOf[l.target]});
    }
    auto it = result.contextOf.find(t.name);
    // With duplicate names or contexts the first topic is kept; the error already recorded
    // prevents a result anyway.
    if (it != result.contextOf.end() && !result.topics.count(it->second)) result.topics.emplace(it->second, std::move(topic));
  }
  if (!source.errors.empty()) return std::nullopt;
  return result;
}
