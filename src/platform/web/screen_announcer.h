// What the page's polite live region says, and when: the screen's text once a screen has been
// drawn, and the running figures at most once every ten seconds while they count. A screen
// reader then reads each new screen, and is not asked to read the total nine times a second.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace talvex {

class ScreenAnnouncer {
 public:
  // A change of the screen's words (anything but digits) is announced once the screen has kept
  // its words this long: a screen drawn in pieces is read once, complete.
  static constexpr int64_t SETTLE_MS = 300;
  // Figures that only count on are announced again after this long.
  static constexpr int64_t COUNTING_INTERVAL_MS = 10'000;

  // The screen's text as it stands at nowMs (milliseconds on any steady clock).
  void screenShows(const std::string& text, int64_t nowMs);
  // The text to announce now, if any; the announcement counts as made.
  std::optional<std::string> due(int64_t nowMs);
  // The moment due() will next have a text to announce, if nothing else is shown meanwhile;
  // nothing when all is announced.
  std::optional<int64_t> nextDueAt() const;

  const std::string& lastAnnounced() const { return announced_; }

 private:
  std::string latest_;
  std::string latestWords_;  // latest_ with every digit masked
  int64_t wordsChangedAt_ = 0;
  std::string announced_;
  std::string announcedWords_;
  std::optional<int64_t> announcedAt_;
};

}  // namespace talvex
