#pragma once
// THelpFile reads a compiled help file through a TDosStream: the header and
// the index of contexts at construction, each topic when it is asked for.
//
// A file that is missing, truncated or damaged in its header or index leaves
// the stream's status other than stOk (test status() after construction);
// a topic that is damaged on its own is replaced by an error topic. Nothing
// in the file can make the reader read outside it, allocate without bound or
// loop: every length is checked against the file's real size first.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "dos_stream.h"
#include "help_topic.h"

inline constexpr const char* kNoHelpText = "No help available in this context.";
inline constexpr const char* kDamagedTopicText =
    "This help topic cannot be shown: the help file is damaged.";

class THelpFile {
 public:
  // Takes ownership of the stream; a stream that failed to open is kept and
  // simply reported through status().
  explicit THelpFile(std::unique_ptr<TDosStream> stream);

  int Status() const { return stream_->Status(); }
  bool IsValid() const { return Status() == stOk; }
  // Why the file was refused, for messages and tests (empty when valid).
  const std::string& ErrorText() const { return errorText_; }

  bool HasTopic(std::uint16_t context) const;
  std::vector<std::uint16_t> Contexts() const;
  // Always a topic: the one stored for the context, or a "No help available
  // in this context." topic, or an error topic when the stored one is damaged.
  THelpTopic GetTopic(std::uint16_t context);

 private:
  struct Entry {
    std::uint16_t context;
    std::uint32_t offset;
    std::uint32_t length;
    std::uint32_t crc;
  };
  void ReadIndex();
  void Fail(int code, std::string why);
  const Entry* Find(std::uint16_t context) const;

  std::unique_ptr<TDosStream> stream_;
  std::vector<Entry> index_;  // sorted by context, no duplicates
  std::string errorText_;
};
