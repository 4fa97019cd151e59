#pragma once
// One help topic: a title and paragraphs of text, with cross references that
// point from a stretch of one paragraph to another topic's context.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

struct THelpParagraph {
  // Wrapped paragraphs are one line of words that the viewer wraps to its
  // width; verbatim paragraphs keep their lines ('\n' separated) as written.
  bool wrap = true;
  std::string text;
};

struct THelpCrossRef {
  std::uint16_t paragraph = 0;  // index into paragraphs
  std::uint16_t offset = 0;     // first character of the highlighted text
  std::uint16_t length = 0;     // at least 1
  std::uint16_t target = 0;     // help context followed to
};

// Invariants kept by the decoder: every cross reference lies inside its
// paragraph, cross references are in text order and do not overlap, and all
// text is printable ASCII (plus '\n' in verbatim paragraphs).
class THelpTopic {
 public:
  std::string title;
  std::vector<THelpParagraph> paragraphs;
  std::vector<THelpCrossRef> crossRefs;

  // A topic of one paragraph, used for missing and damaged topics.
  static THelpTopic Message(std::string title, std::string text);
};

std::vector<std::uint8_t> EncodeTopic(const THelpTopic& topic);
// Decodes a topic written by EncodeTopic; on malformed bytes returns nothing
// and, when why is given, a short reason.
std::optional<THelpTopic> DecodeTopic(std::span<const std::uint8_t> bytes,
                                      std::string* why = nullptr);
