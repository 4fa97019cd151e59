#include "tv/editor/text_motion.h"

#include "tv/editor/text_search.h"
#include "tv/editor/utf8.h"

namespace tv {

namespace {

enum class CharClass { Blank, LineBreak, Word, Other };

CharClass classOf(unsigned char byte) {
    if (byte == ' ' || byte == '\t') return CharClass::Blank;
    if (byte == '\n' || byte == '\r') return CharClass::LineBreak;
    return isWordByte(byte) ? CharClass::Word : CharClass::Other;
}

}  // namespace

std::size_t advanceColumn(const TextBuffer& text, std::size_t pos, std::size_t column) {
    if (text.at(pos) == '\t') return kTabWidth - column % kTabWidth;
    return static_cast<std::size_t>(glyphFor(charAt(text, pos)).width);
}

std::size_t columnOf(const TextBuffer& text, std::size_t pos) {
    std::size_t p = text.lineStart(text.lineOf(pos));
    std::size_t column = 0;
    while (p < pos) {
        column += advanceColumn(text, p, column);
        p = nextCharStart(text, p);
    }
    return column;
}

std::size_t posAtColumn(const TextBuffer& text, std::size_t line, std::size_t column) {
    std::size_t p = text.lineStart(line);
    std::size_t end = text.lineEnd(line);
    std::size_t at = 0;
    while (p < end) {
        std::size_t next = at + advanceColumn(text, p, at);
        if (next > column) break;
        at = next;
        p = nextCharStart(text, p);
    }
    return std::min(p, end);
}

std::size_t nextWordStart(const TextBuffer& text, std::size_t pos) {
    std::size_t size = text.size();
    if (pos >= size) return size;
    CharClass cls = classOf(text.at(pos));
    if (cls == CharClass::LineBreak) {
        if (text.at(pos) == '\r' && pos + 1 < size && text.at(pos + 1) == '\n') ++pos;
        ++pos;
    } else if (cls != CharClass::Blank) {
        while (pos < size && classOf(text.at(pos)) == cls) ++pos;
    }
    while (pos < size && classOf(text.at(pos)) == CharClass::Blank) ++pos;
    return pos;
}

std::size_t previousWordStart(const TextBuffer& text, std::size_t pos) {
    while (pos > 0 && classOf(text.at(pos - 1)) == CharClass::Blank) --pos;
    if (pos == 0) return 0;
    CharClass cls = classOf(text.at(pos - 1));
    if (cls == CharClass::LineBreak) {
        --pos;
        if (text.at(pos) == '\n' && pos > 0 && text.at(pos - 1) == '\r') --pos;
        return pos;
    }
    while (pos > 0 && classOf(text.at(pos - 1)) == cls) --pos;
    return pos;
}

std::pair<std::size_t, std::size_t> wordAround(const TextBuffer& text, std::size_t pos) {
    std::size_t size = text.size();
    bool onWord = pos < size && isWordByte(text.at(pos));
    bool afterWord = pos > 0 && isWordByte(text.at(pos - 1));
    if (!onWord && !afterWord) {
        if (pos >= size || classOf(text.at(pos)) == CharClass::LineBreak) return {pos, pos};
        return {pos, nextCharStart(text, pos)};
    }
    std::size_t from = pos;
    std::size_t to = pos;
    while (from > 0 && isWordByte(text.at(from - 1))) --from;
    while (to < size && isWordByte(text.at(to))) ++to;
    return {from, to};
}

std::string indentationBefore(const TextBuffer& text, std::size_t pos) {
    std::size_t p = text.lineStart(text.lineOf(pos));
    std::size_t end = p;
    while (end < pos && (text.at(end) == ' ' || text.at(end) == '\t')) ++end;
    return text.text(p, end);
}

std::optional<ParenPair> matchingParen(const TextBuffer& text, std::size_t cursor) {
    std::size_t size = text.size();
    std::size_t at;
    if (cursor < size && (text.at(cursor) == '(' || text.at(cursor) == ')'))
        at = cursor;
    else if (cursor > 0 && cursor <= size && (text.at(cursor - 1) == '(' || text.at(cursor - 1) == ')'))
        at = cursor - 1;
    else
        return std::nullopt;
    std::size_t depth = 0;
    if (text.at(at) == '(') {
        for (std::size_t p = at; p < size; ++p) {
            unsigned char byte = text.at(p);
            if (byte == '(') ++depth;
            else if (byte == ')' && --depth == 0) return ParenPair{at, p};
        }
    } else {
        for (std::size_t p = at + 1; p-- > 0;) {
            unsigned char byte = text.at(p);
            if (byte == ')') ++depth;
            else if (byte == '(' && --depth == 0) return ParenPair{at, p};
        }
    }
    return std::nullopt;
}

}  // namespace tv
