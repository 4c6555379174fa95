#include "app/sim/script_player.h"

#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>
#include <vector>

namespace talvex {
namespace {

Script parsed(const std::string& text) {
  std::istringstream input(text);
  return parseScript(input);
}

// What a run saw: each key when it was read, each output when it was written.
struct Event {
  int64_t moment;
  std::string what;
  bool operator==(const Event&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Event& event) {
  return out << event.what << " at " << event.moment;
}

std::string keyText(const KeyStroke& key) {
  if (key.character == 0) return "scan " + std::to_string(key.scanCode);
  if (key.character < 32) return "code " + std::to_string(key.character);
  return std::string(1, static_cast<char>(key.character));
}

class ScriptPlayerTest : public ::testing::Test {
 protected:
  void play(const std::string& text) {
    script_ = parsed(text);
    player_.emplace(script_, [this](const ScriptCommand& command) {
      if (command.path == "unwritable") throw std::runtime_error("cannot write unwritable");
      events_.push_back({platform_.elapsedMicroseconds(), "output " + command.path});
    });
    player_->scheduleOn(platform_);
  }

  // Polls like a program waiting for keys, until the platform stops it or pollLimit polls.
  bool pollUntilStopped(int pollLimit = 1'000'000) {
    try {
      for (int poll = 0; poll < pollLimit; ++poll) {
        if (const std::optional<KeyStroke> key = platform_.nextKey()) {
          events_.push_back({platform_.elapsedMicroseconds(), "key " + keyText(*key)});
        }
      }
    } catch (const ProgramStopped&) {
      stoppedAt_ = platform_.elapsedMicroseconds();
      return true;
    }
    return false;
  }

  VirtualPlatform platform_;  // 1 ms per poll
  Script script_;
  std::optional<ScriptPlayer> player_;
  std::vector<Event> events_;
  int64_t stoppedAt_ = -1;
};

TEST_F(ScriptPlayerTest, KeysAndOutputsHappenAtTheirMomentsInScriptOrder) {
  play(
      "wait 0.010\n"
      "type ab\n"
      "shot one\n"
      "wait 0.005\n"
      "figures two\n"
      "key Enter Up\n"
      "wait 0.010\n");
  ASSERT_TRUE(pollUntilStopped());
  // The program reads one key per poll; each poll moves the clock on by a millisecond.
  EXPECT_EQ(events_, (std::vector<Event>{{10'000, "output one"},
                                         {10'000, "key a"},
                                         {11'000, "key b"},
                                         {15'000, "output two"},
                                         {15'000, "key code 13"},
                                         {16'000, "key scan 72"}}));
  EXPECT_EQ(stoppedAt_, 25'000);
  EXPECT_FALSE(player_->outputFailure());
}

TEST_F(ScriptPlayerTest, AScriptWithoutWaitsStopsAtTheFirstPoll) {
  play("shot start\n");
  ASSERT_TRUE(pollUntilStopped());
  EXPECT_EQ(events_, (std::vector<Event>{{1'000, "output start"}}));
  EXPECT_EQ(stoppedAt_, 1'000);
}

TEST_F(ScriptPlayerTest, AFailingOutputStopsTheRunAndIsReportedWithItsLine) {
  play(
      "wait 0.002\n"
      "shot first\n"
      "dump unwritable\n"
      "figures after\n"
      "wait 1\n"
      "shot later\n");
  ASSERT_TRUE(pollUntilStopped());
  EXPECT_EQ(stoppedAt_, 2'000);
  EXPECT_EQ(events_, (std::vector<Event>{{2'000, "output first"}}));
  EXPECT_EQ(player_->outputFailure(), "line 3: cannot write unwritable");
}

TEST_F(ScriptPlayerTest, AfterTheProgramEndsTheOutputsStillToComeAreWritten) {
  play(
      "shot early\n"
      "wait 0.005\n"
      "type q\n"
      "wait 10\n"
      "dump late\n"
      "key Esc\n"
      "figures last\n");
  // The program quits on its own after 8 polls, long before the script's end.
  ASSERT_FALSE(pollUntilStopped(8));
  player_->writeOutstandingOutputs();
  EXPECT_EQ(events_, (std::vector<Event>{{1'000, "output early"},
                                         {5'000, "key q"},
                                         {8'000, "output late"},
                                         {8'000, "output last"}}));
}

// A key command costs its keys and one scheduled action, however long it is: an action per key
// made a line of three million characters take about 250 MB.
TEST_F(ScriptPlayerTest, AKeyCommandIsOneScheduledActionHoweverLong) {
  const std::string typed(100'000, 'x');
  play("wait 0.001\ntype " + typed + "\nkey Enter Esc\nwait 1\n");
  EXPECT_EQ(platform_.actionsWaiting(), 2u);
  // The first poll reaches the moment: both commands type their keys, the buffer keeps the first
  // 15 and beeps for every other, and the first is read.
  const std::optional<KeyStroke> first = platform_.nextKey();
  ASSERT_TRUE(first.has_value());
  EXPECT_EQ(first->character, 'x');
  EXPECT_EQ(platform_.keysWaiting(), KeyBuffer::CAPACITY - 1);
  EXPECT_EQ(platform_.beepCount(), static_cast<int>(typed.size() + 2 - KeyBuffer::CAPACITY));
  EXPECT_EQ(platform_.actionsWaiting(), 0u);
}

// Keys typed at one moment fill the PC's 15-key buffer; the 16th is lost with a beep, while keys
// typed after the program has read some find room again.
TEST_F(ScriptPlayerTest, TheFifteenthWaitingKeyIsKeptAndTheSixteenthLostWithABeep) {
  play(
      "wait 0.001\n"
      "type abcdefghijklmn\n"
      "key Enter Esc\n"
      "wait 0.020\n"
      "type P\n"
      "wait 0.010\n");
  ASSERT_TRUE(pollUntilStopped());
  std::vector<std::string> keys;
  for (const Event& event : events_) keys.push_back(event.what);
  std::vector<std::string> expected;
  for (char c = 'a'; c <= 'n'; ++c) expected.push_back(std::string("key ") + c);
  expected.push_back("key code 13");  // the 15th waiting key; Esc, the 16th, is lost
  expected.push_back("key P");
  EXPECT_EQ(keys, expected);
  EXPECT_EQ(platform_.beepCount(), 1);
}

}  // namespace
}  // namespace talvex
