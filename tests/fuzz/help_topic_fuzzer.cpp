// Arbitrary bytes as one encoded help topic: the decoder refuses them or
// yields a topic that keeps every invariant, and encoding that topic again
// decodes to the same topic.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>

#include "help_checks.h"
#include "help_topic.h"

namespace {

bool SameTopic(const THelpTopic& a, const THelpTopic& b) {
  if (a.title != b.title || a.paragraphs.size() != b.paragraphs.size() ||
      a.crossRefs.size() != b.crossRefs.size()) {
    return false;
  }
  for (std::size_t i = 0; i < a.paragraphs.size(); ++i) {
    if (a.paragraphs[i].wrap != b.paragraphs[i].wrap || a.paragraphs[i].text != b.paragraphs[i].text)
      return false;
  }
  for (std::size_t i = 0; i < a.crossRefs.size(); ++i) {
    const THelpCrossRef& x = a.crossRefs[i];
    const THelpCrossRef& y = b.crossRefs[i];
    if (x.paragraph != y.paragraph || x.offset != y.offset || x.length != y.length ||
        x.target != y.target)
      return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto topic = DecodeTopic(std::span<const std::uint8_t>(data, size));
  if (!topic) return 0;
  krelvane::fuzz::CheckTopic(*topic);
  const std::vector<std::uint8_t> again = EncodeTopic(*topic);
  const auto round_trip = DecodeTopic(again);
  if (!round_trip || !SameTopic(*topic, *round_trip)) {
    std::fprintf(stderr, "help_topic_fuzzer: a decoded topic does not survive encoding\n");
    std::abort();
  }
  return 0;
}
