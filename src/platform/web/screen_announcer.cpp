/*
 * Holds back each screen text until it is due: screenShows() records it and when its words last
 * changed, nextDueAt() works out the moment from that, and due() hands it out once.
 */
#include "platform/web/screen_announcer.h"

#include <algorithm>

namespace talvex {
namespace {

// The text with each digit replaced by '#': what stays when only figures count on.
std::string wordsOf(const std::string& text) {
  std::string words = text;
  for (char& c : words) {
    if (c >= '0' && c <= '9') c = '#';
  }
  return words;
}

}  // namespace

void ScreenAnnouncer::screenShows(const std::string& text, int64_t nowMs) {
  if (text == latest_) return;
  latest_ = text;
  std::string words = wordsOf(text);
  if (words != latestWords_) {
    latestWords_ = std::move(words);
    wordsChangedAt_ = nowMs;
  }
}

std::optional<int64_t> ScreenAnnouncer::nextDueAt() const {
  // A screen that changes and returns to the announced text before its time is not read again.
  if (latest_ == announced_) return std::nullopt;
  const int64_t settled = wordsChangedAt_ + SETTLE_MS;
  const bool onlyFiguresMoved = announcedAt_ && latestWords_ == announcedWords_;
  // Words changed at 1000 and announced at 1300: a later digit change waits until max(1300, 11300)
  // = 11300.
  return onlyFiguresMoved ? std::max(settled, *announcedAt_ + COUNTING_INTERVAL_MS) : settled;
}

std::optional<std::string> ScreenAnnouncer::due(int64_t nowMs) {
  const std::optional<int64_t> dueAt = nextDueAt();
  if (!dueAt || nowMs < *dueAt) return std::nullopt;
  announced_ = latest_;
  announcedWords_ = latestWords_;
  announcedAt_ = nowMs;
  return announced_;
}

}  // namespace talvex
