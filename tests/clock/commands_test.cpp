// The command keys of the main loop, and the restarts they lead to.
#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>
#include <vector>

#include "clock/commands.h"

#include "support/clock_oracle.h"
#include "support/program_run.h"

namespace talvex {
namespace {

using testing::ProgramRun;
using testing::seconds;
using testing::TickRecord;

using testing::DEFAULT_INCREMENT;

bool everyStepIsOneIncrement(const std::vector<TickRecord>& ticks) {
  for (size_t i = 1; i < ticks.size(); ++i) {
    if (ticks[i].debtNow != ticks[i - 1].debtNow + DEFAULT_INCREMENT) return false;
  }
  return true;
}

// The table's rows agree with themselves: each command's menu line brackets its key, each key
// starts one command only in both cases, and the menu lines stand on rows of their own inside
// the panel, above its prompt.
TEST(CommandTable, EveryRowNamesItsKeyOnceAndHasALineOfItsOwn) {
  std::set<char> keys;
  std::set<int> rows;
  for (const Command& command : commands()) {
    SCOPED_TRACE(std::string(command.keys));
    ASSERT_FALSE(command.keys.empty());
    const char key = command.keys.front();
    EXPECT_TRUE(std::isupper(static_cast<unsigned char>(key)));
    EXPECT_EQ(command.menuLine.text.substr(0, 3), std::string({'[', key, ']'}));
    EXPECT_FALSE(command.touchWord.empty());
    for (char c : command.keys) {
      EXPECT_TRUE(keys.insert(c).second) << c << " starts two commands";
      const char other = static_cast<char>(std::isupper(static_cast<unsigned char>(c))
                                               ? std::tolower(static_cast<unsigned char>(c))
                                               : std::toupper(static_cast<unsigned char>(c)));
      EXPECT_NE(command.keys.find(other), std::string_view::npos) << c << " in one case only";
    }
    EXPECT_TRUE(rows.insert(command.menuLine.row).second) << "row " << command.menuLine.row;
    EXPECT_GE(command.menuLine.row, 9);
    EXPECT_LE(command.menuLine.row, 18);
  }
}

TEST(Commands, KeysThatAreNoCommandAreDropped) {
  ProgramRun run;
  run.recordTicks();
  run.keyAt(seconds(1), 'x');
  run.keyAt(seconds(1.2), '7');
  run.extendedKeyAt(seconds(1.4), 72);  // cursor up
  run.extendedKeyAt(seconds(1.6), 59);  // F1
  EXPECT_EQ(run.runUntil(seconds(3)), ProgramEnd::Stopped);
  EXPECT_TRUE(everyStepIsOneIncrement(run.ticks()));  // no restart: the total only counted up
  EXPECT_EQ(run.program.figures.key, "");
  EXPECT_EQ(run.platform.keysWaiting(), 0u);
}

TEST(Commands, QEndsTheProgramAndRestoresTheDisplay) {
  for (char quit : {'Q', 'q'}) {
    ProgramRun run;
    run.keyAt(seconds(1), quit);
    EXPECT_EQ(run.runUntil(seconds(3)), ProgramEnd::Quit) << quit;
    EXPECT_TRUE(run.platform.displayRestored());
    EXPECT_LT(run.platform.elapsedMicroseconds(), seconds(1.2));
  }
}

TEST(Commands, OneKeyIsTakenPerTick) {
  ProgramRun run;
  run.recordTicks();
  run.platform.at(seconds(1), [&] {
    for (int i = 0; i < 5; ++i) run.platform.queueKey({'x', 0});
    run.platform.queueKey({'q', 0});
  });
  run.runUntil(seconds(3));
  // Five ticks take the five x's; q comes on the sixth.
  const auto& ticks = run.ticks();
  int ticksAfterKeys = 0;
  for (const TickRecord& t : ticks) ticksAfterKeys += t.moment >= seconds(1);
  EXPECT_EQ(ticksAfterKeys, 6);
}

}  // namespace
}  // namespace talvex
