/*
 * Converts a help topic to and from its compiled byte record. EncodeTopic appends the fields in
 * file order. DecodeTopic reads them back through a Cursor, which remembers the first short read,
 * and checks counts, characters and reference ranges as it goes. The first thing found wrong ends
 * decoding with a reason and no topic, so callers never receive a half-filled one.
 */
#include "help_topic.h"

#include "help_format.h"

#include <limits>

// Topic record: titleLength u8, title, paragraphCount u16, then per paragraph
// kind u8, textLength u16, text; then crossRefCount u16 and per reference
// paragraph u16, offset u16, length u16, target u16. Nothing may follow.

THelpTopic THelpTopic::Message(std::string title, std::string text) {
  THelpTopic t;
  t.title = std::move(title);
  t.paragraphs.push_back({true, std::move(text)});
  return t;
}

std::vector<std::uint8_t> EncodeTopic(const THelpTopic& topic) {
  std::vector<std::uint8_t> out;
  auto u8 = [&](std::uint8_t v) { out.push_back(v); };
  auto u16 = [&](std::size_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
  };
  auto bytes = [&](const std::string& s, std::size_t n) { out.insert(out.end(), s.begin(), s.begin() + n); };

  // The length must fit the one-byte field before it, so a longer title is cut to 255 characters;
  // paragraph text is likewise cut to 65535 for its u16 length.
  std::size_t titleLength = std::min<std::size_t>(topic.title.size(), 255);
  u8(static_cast<std::uint8_t>(titleLength));
  bytes(topic.title, titleLength);
  u16(topic.paragraphs.size());
  for (const auto& p : topic.paragraphs) {
    u8(p.wrap ? helpfmt::kParagraphWrapped : helpfmt::kParagraphVerbatim);
    std::size_t n = std::min<std::size_t>(p.text.size(), std::numeric_limits<std::uint16_t>::max());
    u16(n);
    bytes(p.text, n);
  }
  u16(topic.crossRefs.size());
  for (const auto& r : topic.crossRefs) {
    u16(r.paragraph);
    u16(r.offset);
    u16(r.length);
    u16(r.target);
  }
  return out;
}

namespace {

// Reads fields from a byte span; any read past the end marks it failed and
// yields zeros, so the decoder tests `ok` once per record.
class Cursor {
 public:
  explicit Cursor(std::span<const std::uint8_t> b) : bytes_(b) {}
  bool ok = true;
  bool AtEnd() const { return pos_ == bytes_.size(); }
  std::size_t Left() const { return bytes_.size() - pos_; }
  std::uint8_t U8() {
    if (!Take(1)) return 0;
    return bytes_[pos_ - 1];
  }
  std::uint16_t U16() {
    if (!Take(2)) return 0;
    return helpfmt::GetU16(&bytes_[pos_ - 2]);
  }
  std::string Text(std::size_t n) {
    if (!Take(n)) return {};
    return std::string(reinterpret_cast<const char*>(&bytes_[pos_ - n]), n);
  }

 private:
  // Moves past n bytes, or fails without moving. Comparing n with what is left, not pos_ + n with
  // the size, cannot overflow. Once ok is false each later call fails too, so a run of reads can
  // be checked once at its end.
  bool Take(std::size_t n) {
    if (!ok || n > Left()) {
      ok = false;
      return false;
    }
    pos_ += n;
    return true;
  }
  std::span<const std::uint8_t> bytes_;
  std::size_t pos_ = 0;
};

// Bytes from 0x7F up are refused along with control characters, which leaves one byte per screen
// column, as the layout code assumes when it breaks lines by character count.
bool Printable(const std::string& s, bool allowNewline) {
  for (unsigned char c : s)
    if (!((c >= 0x20 && c < 0x7F) || (allowNewline && c == '\n'))) return false;
  return true;
}

std::optional<THelpTopic> Fail(std::string* why, const char* reason) {
  if (why) *why = reason;
  return std::nullopt;
}

}  // namespace

std::optional<THelpTopic> DecodeTopic(std::span<const std::uint8_t> bytes, std::string* why) {
  Cursor in(bytes);
  THelpTopic topic;
  // If the length byte itself is missing, U8 yields 0 and Text then fails as well, so the single
  // test below covers both reads.
  topic.title = in.Text(in.U8());
  if (!in.ok) return Fail(why, "truncated title");
  if (!Printable(topic.title, false)) return Fail(why, "bad character in title");

  std::uint16_t paragraphCount = in.U16();
  // Each paragraph needs at least 3 bytes: a count beyond that is damage,
  // caught before anything is reserved.
  if (!in.ok || paragraphCount > in.Left() / 3) return Fail(why, "bad paragraph count");
  topic.paragraphs.reserve(paragraphCount);
  for (std::uint16_t i = 0; i < paragraphCount; ++i) {
    std::uint8_t kind = in.U8();
    std::uint16_t length = in.U16();
    std::string text = in.Text(length);
    if (!in.ok) return Fail(why, "truncated paragraph");
    if (kind != helpfmt::kParagraphWrapped && kind != helpfmt::kParagraphVerbatim)
      return Fail(why, "bad paragraph kind");
    bool wrap = kind == helpfmt::kParagraphWrapped;
    if (!Printable(text, !wrap)) return Fail(why, "bad character in text");
    topic.paragraphs.push_back({wrap, std::move(text)});
  }

  std::uint16_t refCount = in.U16();
  // A reference is four u16 fields, 8 bytes: with 17 bytes left, a count of 2 passes and 3 is
  // refused before the reserve.
  if (!in.ok || refCount > in.Left() / 8) return Fail(why, "bad cross reference count");
  topic.crossRefs.reserve(refCount);
  for (std::uint16_t i = 0; i < refCount; ++i) {
    THelpCrossRef r;
    r.paragraph = in.U16();
    r.offset = in.U16();
    r.length = in.U16();
    r.target = in.U16();
    if (!in.ok) return Fail(why, "truncated cross reference");
    // The paragraph index is tested first because the last condition uses it to reach the text. A
    // reference may end exactly at the end of the text: offset 6 with length 4 fits 10 characters.
    if (r.paragraph >= topic.paragraphs.size() || r.length == 0 ||
        std::size_t{r.offset} + r.length > topic.paragraphs[r.paragraph].text.size())
      return Fail(why, "cross reference outside its paragraph");
    // Comparing with the previous reference is enough to keep the whole list ordered and free of
    // overlap. After one at offset 0 with length 4, the next in that paragraph may start at 4 but
    // not at 3. The viewer's Tab order follows this list order.
    if (!topic.crossRefs.empty()) {
      const auto& prev = topic.crossRefs.back();
      bool after = r.paragraph > prev.paragraph ||
                   (r.paragraph == prev.paragraph && r.offset >= prev.offset + prev.length);
      if (!after) return Fail(why, "cross references out of order");
    }
    topic.crossRefs.push_back(r);
  }
  if (!in.AtEnd()) return Fail(why, "bytes after the topic");
  return topic;
}
