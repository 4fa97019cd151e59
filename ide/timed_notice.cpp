/*
 * Puts a temporary text on the status line and remembers it with its deadline; an empty shownText_
 * means nothing is pending.
 */
#include "ide/timed_notice.h"

#include "tv/core/program.h"
#include "tv/widgets/status_line.h"

namespace {

TStatusLine* Line() { return dynamic_cast<TStatusLine*>(StatusLine); }

}  // namespace

void TimedNotice::Show(const std::string& text, std::uint64_t nowMs) {
  TStatusLine* line = Line();
  if (line == nullptr) return;
  shownText_ = text;
  // Shown at 1000, the notice stays until Expire is called with 5000 or more.
  shownUntilMs_ = nowMs + kTimedNoticeMs;
  line->SetNotice(text);
}

void TimedNotice::Expire(std::uint64_t nowMs) {
  if (shownText_.empty() || nowMs < shownUntilMs_) return;
  TStatusLine* line = Line();
  // Only the notice this put up is taken down.
  if (line != nullptr && line->Notice() == shownText_) line->SetNotice("");
  shownText_.clear();
}
