#include "ide/timed_notice.h"

#include "tv/core/program.h"
#include "tv/widgets/status_line.h"

namespace {

std::string shownText;
std::uint64_t shownUntilMs = 0;

TStatusLine* Line() { return dynamic_cast<TStatusLine*>(StatusLine); }

}  // namespace

void ShowTimedNotice(const std::string& text, std::uint64_t nowMs) {
  TStatusLine* line = Line();
  if (line == nullptr) return;
  shownText = text;
  shownUntilMs = nowMs + kTimedNoticeMs;
  line->SetNotice(text);
}

void ExpireTimedNotice(std::uint64_t nowMs) {
  if (shownText.empty() || nowMs < shownUntilMs) return;
  TStatusLine* line = Line();
  // Only the notice this put up is taken down.
  if (line != nullptr && line->Notice() == shownText) line->SetNotice("");
  shownText.clear();
}
