// The command keys of the main loop, and the restarts they lead to.
#include <gtest/gtest.h>

#include <string>
#include <vector>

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
