/*
 * Compiles one small source to bytes, writes them to a temporary directory and opens them as a
 * THelpFile, to check what is read back and what is refused. The damage tests alter a copy of the
 * bytes before writing it. Refusal shows in Status and ErrorText, while GetTopic still answers
 * with a message topic. The codec test at the end needs no file and works on encoded records
 * directly.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <memory>

#include "help_file.h"
#include "help_format.h"
#include "help_test_util.h"

namespace {

// Shared by the file tests, which depend on its shape: three topics, at context 0, at 0xFF01 and
// at an automatic number. HugeLengthInIndexIsRefused counts on exactly three index entries, so a
// topic added here must be counted there too.
const char* kSource = R"(# a small help file
.topic hcNoContext=0 Using the help
First paragraph, with a {link to the second|second} topic
that runs over two lines.

Second paragraph.
| verbatim line one
| verbatim {second}

.topic second=0xFF01 Second topic
Back to {the start|hcNoContext}.
.example
(+ 1 2)
=> 3
.end

.topic third Third topic
Auto numbered.
)";

// Returns an object even when opening fails, so callers must look at Status. The file object takes
// over the stream.
std::unique_ptr<THelpFile> Open(const std::string& path) {
  return std::make_unique<THelpFile>(std::make_unique<TDosStream>(path, stOpenRead));
}

TEST(HelpFile, RoundTripKeepsEveryTopicAndCrossReference) {
  TempDir dir;
  auto file = Open(dir.write("LISP.HLP", CompileText(kSource)));
  ASSERT_EQ(file->Status(), stOk) << file->ErrorText();
  // Contexts come in ascending order, not source order: the third topic, last in the source,
  // stands between 0 and 0xFF01.
  EXPECT_EQ(file->Contexts(), (std::vector<std::uint16_t>{0, kFirstAutoContext, 0xFF01}));

  THelpTopic first = file->GetTopic(0);
  EXPECT_EQ(first.title, "Using the help");
  ASSERT_EQ(first.paragraphs.size(), 3u);
  EXPECT_TRUE(first.paragraphs[0].wrap);
  EXPECT_EQ(first.paragraphs[0].text,
            "First paragraph, with a link to the second topic that runs over two lines.");
  EXPECT_EQ(first.paragraphs[1].text, "Second paragraph.");
  EXPECT_FALSE(first.paragraphs[2].wrap);
  EXPECT_EQ(first.paragraphs[2].text, "verbatim line one\nverbatim Second topic");
  ASSERT_EQ(first.crossRefs.size(), 2u);
  const auto& r0 = first.crossRefs[0];
  EXPECT_EQ(first.paragraphs[0].text.substr(r0.offset, r0.length), "link to the second");
  EXPECT_EQ(r0.target, 0xFF01);
  const auto& r1 = first.crossRefs[1];
  // Offsets count from the start of the reference's own paragraph, line feeds included: 18 for the
  // first verbatim line and 9 for "verbatim " put this one at 27.
  EXPECT_EQ(first.paragraphs[2].text.substr(r1.offset, r1.length), "Second topic");

  THelpTopic second = file->GetTopic(0xFF01);
  EXPECT_EQ(second.crossRefs.at(0).target, 0);
  EXPECT_EQ(second.paragraphs.at(1).text, "(+ 1 2)  => 3");
  EXPECT_EQ(file->GetTopic(kFirstAutoContext).title, "Third topic");
}

TEST(HelpFile, UnknownContextGivesTheNoHelpTopic) {
  TempDir dir;
  auto file = Open(dir.write("LISP.HLP", CompileText(kSource)));
  // 1 and 13 fall in a gap between entries, and 0xFFFF lies beyond the last one.
  for (std::uint16_t ctx : {1, 13, 0xFFFF}) {
    THelpTopic t = file->GetTopic(ctx);
    ASSERT_EQ(t.paragraphs.size(), 1u);
    EXPECT_EQ(t.paragraphs[0].text, "No help available in this context.");
  }
}

TEST(HelpFile, MissingOrUnopenableFileSetsBadStatus) {
  TempDir dir;
  std::string fifo = dir.file("fifo.hlp");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);  // opening it must not wait for a writer
  // A missing file, a directory, an empty name and a FIFO.
  for (const std::string& path : {dir.file("absent.hlp"), dir.path(), std::string{}, fifo}) {
    auto file = Open(path);
    EXPECT_NE(file->Status(), stOk) << path;
    EXPECT_EQ(file->GetTopic(0).paragraphs.at(0).text, kNoHelpText);
  }
  EXPECT_NE(THelpFile(nullptr).Status(), stOk);
}

// Every cut of a valid file is refused when opened: the header records the
// file's size, so a truncated index or topic is noticed before use.
TEST(HelpFile, EveryTruncationIsRefused) {
  TempDir dir;
  auto bytes = CompileText(kSource);
  for (std::size_t n = 0; n < bytes.size(); ++n) {
    std::vector<std::uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n));
    auto file = Open(dir.write("cut.hlp", cut));
    EXPECT_NE(file->Status(), stOk) << "length " << n;
  }
}

// Changing any single byte either makes the file refused or leaves every
// topic readable: the damaged topic then reads as the error topic, the others
// as they were.
TEST(HelpFile, EverySingleByteDamageIsCaught) {
  TempDir dir;
  auto bytes = CompileText(kSource);
  auto good = Open(dir.write("good.hlp", bytes));
  std::vector<THelpTopic> originals;
  // Stored in the order of Contexts(), so that originals[k] belongs to contexts[k]. The ASSERT on
  // equal context lists in the loop below keeps that pairing valid for each damaged file.
  for (auto ctx : good->Contexts()) originals.push_back(good->GetTopic(ctx));

  for (std::size_t i = 0; i < bytes.size(); ++i) {
    // The lowest bit, the highest bit and all bits; no mask is zero, so the byte really changes
    // each time.
    for (std::uint8_t flip : {0x01, 0x80, 0xFF}) {
      auto damaged = bytes;
      damaged[i] ^= flip;
      auto file = Open(dir.write("bad.hlp", damaged));
      // Refusal as a whole is one of the two accepted outcomes, and there are no topics to compare
      // then.
      if (file->Status() != stOk) continue;
      auto contexts = file->Contexts();
      ASSERT_EQ(contexts, good->Contexts()) << "byte " << i;
      for (std::size_t k = 0; k < contexts.size(); ++k) {
        THelpTopic t = file->GetTopic(contexts[k]);
        bool same = t.title == originals[k].title && t.paragraphs.size() == originals[k].paragraphs.size();
        bool error = t.paragraphs.size() == 1 && t.paragraphs[0].text == kDamagedTopicText;
        EXPECT_TRUE(same || error) << "byte " << i << " context " << contexts[k];
      }
    }
  }
}

TEST(HelpFile, ForeignAndFutureFilesAreRefused) {
  TempDir dir;
  auto bytes = CompileText(kSource);
  auto version = bytes;
  // Only the version number, 16 bits at byte 8 of the header, differs from a valid file, so the
  // message must name the version.
  helpfmt::PutU16(version.data() + 8, helpfmt::kVersion + 1);
  auto longer = bytes;
  longer.push_back(0);
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
    const char* why;
  } cases[] = {
      {"text", {'h', 'e', 'l', 'l', 'o', '\n'}, "the help file is truncated"},
      {"zeros", std::vector<std::uint8_t>(4096, 0), "not a help file"},
      {"version", version, "unsupported help file version"},
      {"longer", longer, "the help file has extra bytes"},
  };
  for (const auto& c : cases) {
    auto file = Open(dir.write(c.name, c.bytes));
    EXPECT_NE(file->Status(), stOk) << c.name;
    EXPECT_EQ(file->ErrorText(), c.why) << c.name;
  }
}

// A topic length in the index beyond the limit is refused without reading,
// even when the index checksum is made to match.
TEST(HelpFile, HugeLengthInIndexIsRefused) {
  TempDir dir;
  auto bytes = CompileText(kSource);
  // Byte 8 of an index entry holds the topic's length; this is the first entry.
  helpfmt::PutU32(bytes.data() + helpfmt::kHeaderSize + 8, 0xFFFFFFF0u);
  // Renews the index checksum, kept at byte 16 of the header, over all three entries. Without this
  // the stale checksum would be reason enough to refuse the file, and the length would go
  // untested.
  helpfmt::PutU32(bytes.data() + 16,
                  helpfmt::Crc32(std::span<const std::uint8_t>(bytes.data() + helpfmt::kHeaderSize,
                                                               3 * helpfmt::kIndexEntrySize)));
  auto file = Open(dir.write("huge.hlp", bytes));
  EXPECT_NE(file->Status(), stOk);
  EXPECT_EQ(file->ErrorText(), "the help file's index is damaged");
}

TEST(HelpTopicCodec, MalformedRecordsAreRefused) {
  THelpTopic t = THelpTopic::Message("T", "abcdef");
  t.crossRefs.push_back({0, 2, 3, 7});
  auto good = EncodeTopic(t);
  // The unaltered record must decode, or the refusals below would prove nothing.
  ASSERT_TRUE(DecodeTopic(good).has_value());

  // Adds a second reference after the one covering offsets 2 to 4 of "abcdef". So {0, 5, 2, 1}
  // ends at 7, past the 6 characters, {1, 0, 1, 1} names a paragraph that isn't there, and {0, 4,
  // 1, 1} overlaps at 4.
  auto withRef = [&](THelpCrossRef r) {
    THelpTopic u = t;
    u.crossRefs.push_back(r);
    return EncodeTopic(u);
  };
  // The literal is split because b is a hex digit and would otherwise be read as part of the
  // escape.
  THelpTopic control = THelpTopic::Message("T", "a\x01" "b");
  auto extra = good;
  extra.push_back(0);
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
  } cases[] = {
      {"ref past paragraph end", withRef({0, 5, 2, 1})},
      {"ref in missing paragraph", withRef({1, 0, 1, 1})},
      {"empty ref", withRef({0, 5, 0, 1})},
      {"overlapping refs", withRef({0, 4, 1, 1})},
      {"control character", EncodeTopic(control)},
      {"trailing byte", extra},
      {"empty", {}},
  };
  for (const auto& c : cases) {
    std::string why;
    EXPECT_FALSE(DecodeTopic(c.bytes, &why).has_value()) << c.name;
    EXPECT_FALSE(why.empty()) << c.name;
  }
}

}  // namespace
