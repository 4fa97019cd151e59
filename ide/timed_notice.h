#pragma once
// A notice that takes the status line for a few seconds (a word about a key
// that did nothing), then gives the line back to the keys. A later notice,
// or the Run command's own, replaces it.
#include <cstdint>
#include <string>

inline constexpr std::uint64_t kTimedNoticeMs = 4000;
// What F5 says when nothing is selected.
inline constexpr const char* kRunFormNotice = "Nothing is selected to run:  ~F4~ runs the form at the cursor";

class TimedNotice {
 public:
  void Show(const std::string& text, std::uint64_t nowMs);
  // Takes the notice down once its time is over (called when input pauses).
  void Expire(std::uint64_t nowMs);

 private:
  std::string shownText_;
  std::uint64_t shownUntilMs_ = 0;
};
