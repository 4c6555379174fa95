/*
 * Recording and deciding are separate: screenShows notes the newest text and when its wording last
 * changed, and due compares that with what was last announced.
 */
#include "platform/web/screen_announcer.h"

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
  // "41" becoming "42" stays "##" and leaves the settle time alone; "99" becoming "100" adds a '#'
  // and restarts it.
  if (words != latestWords_) {
    latestWords_ = std::move(words);
    wordsChangedAt_ = nowMs;
  }
}

std::optional<std::string> ScreenAnnouncer::due(int64_t nowMs) {
  if (latest_ == announced_ || nowMs - wordsChangedAt_ < SETTLE_MS) return std::nullopt;
  const bool onlyFiguresMoved = announcedAt_ && latestWords_ == announcedWords_;
  if (onlyFiguresMoved && nowMs - *announcedAt_ < COUNTING_INTERVAL_MS) return std::nullopt;
  announced_ = latest_;
  announcedWords_ = latestWords_;
  announcedAt_ = nowMs;
  return announced_;
}

}  // namespace talvex
