// The automobile animation: when cars come, where they go, the frame statistics, the switch.
#include "clock/place_car.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "clock/start_up.h"
#include "numbers/number_text.h"
#include "numbers/rounding.h"
#include "support/picture_checks.h"
#include "support/program_run.h"
#include "support/screen_text.h"

namespace talvex {
namespace {

using testing::ProgramRun;
using testing::seconds;

TEST(Automobiles, TheFirstComesOnTheNinthTickAndFillsTheFirstPlace) {
  ProgramRun run;
  run.recordTicks();
  run.runUntil(seconds(1.5));
  const auto& ticks = run.ticks();
  ASSERT_GT(ticks.size(), 10u);
  EXPECT_EQ(ticks[8].carCount, 0);
  EXPECT_EQ(ticks[9].carCount, 1);
  // Placed by exclusive-or on the grey field: each vehicle pixel c shows as c XOR 8.
  const Program& program = run.program;
  const SpriteBuffer& sprite = program.vehicleSprites[program.figures.vehicleChoice - 1];
  for (int y = 0; y < 23; ++y) {
    for (int x = 0; x < 73; ++x) {
      ASSERT_EQ(program.display.surface.pixel(263 + x, 68 + y),
                testing::spritePixel(sprite, x, y) ^ 8)
          << x << "," << y;
    }
  }
  EXPECT_EQ(program.figures.carX, 353);
}

TEST(Automobiles, AFullFrameShowsHowLongItTookAndTheHourlyRate) {
  ProgramRun run;
  run.recordTicks();
  run.runUntil(seconds(21));
  const auto& ticks = run.ticks();
  ASSERT_GT(ticks.size(), 182u);
  EXPECT_EQ(ticks[179].carCount, 19);
  // The twentieth car, on tick 180, completes the frame and the count starts again.
  EXPECT_EQ(ticks[181].carCount, 0);
  const DebtFigures& figures = run.program.figures;
  // 180 ticks of about two timer steps each.
  EXPECT_GT(figures.frameSeconds, 19.6f);
  EXPECT_LT(figures.frameSeconds, 20.0f);
  const Display& display = run.program.display;
  EXPECT_EQ(rowText(display, 21).substr(41, 28), " 20 Cars in 19 seconds.     ");
  const float perHour = std::floor(72000.0f / figures.frameSeconds);
  EXPECT_EQ(rowText(display, 22).substr(42, 23),
            formatPicture("##,###", perHour) + " Cars per hour   ");
  EXPECT_GT(perHour, 3500);
  EXPECT_LT(perHour, 3700);
  EXPECT_EQ(figures.framePair, 1);
}

TEST(Automobiles, TheSecondFullFrameSwitchesAndTheMainScreenIsReadAgain) {
  ProgramRun run;
  // Figures that differ from the built-in ones appear in the data file while the first frames
  // run; only the restart after the switch reads them.
  run.platform.at(seconds(30), [&] {
    run.directory.writeFile("TALVEXIN.DAT", "400000000000,4217332692117,1.124922E+08\r\n");
  });
  double deficitBeforeSwitch = 0;
  run.platform.at(seconds(39), [&] { deficitBeforeSwitch = run.program.figures.deficit; });
  // The switch comes after 360 ticks, about 40 s; the homes scene then holds for about 20 s.
  run.runUntil(seconds(65));
  EXPECT_EQ(deficitBeforeSwitch, DEFAULT_DEFICIT);
  EXPECT_EQ(run.program.figures.deficit, 400000000000.0);
  EXPECT_EQ(run.program.figures.framePair, 0);
}

class PlaceCarDirectly : public ::testing::Test {
 protected:
  PlaceCarDirectly() {
    startUp(program);
    DebtFigures& figures = program.figures;
    figures.debtNow = 1000;
    figures.increment() = 0.05;
    figures.carX = 263;
    figures.carY = 68;
    figures.autoMode = 1;
  }
  ProgramRun run;
  Program& program = run.program;
};

TEST_F(PlaceCarDirectly, AnIncrementBelowANinthMakesTheNextThresholdAlreadyPassed) {
  placeCar(program);
  EXPECT_DOUBLE_EQ(program.figures.carThreshold, 9 * 0.05 - 1 + 1000);
  EXPECT_LT(program.figures.carThreshold, program.figures.debtNow);
}

TEST_F(PlaceCarDirectly, FillsThePlacesRowByRow) {
  std::vector<std::pair<float, int16_t>> places;
  for (int i = 0; i < 6; ++i) {
    places.emplace_back(program.figures.carX, program.figures.carY);
    placeCar(program);
  }
  const std::vector<std::pair<float, int16_t>> expected = {{263, 68}, {353, 68},  {443, 68},
                                                           {533, 68}, {263, 118}, {353, 118}};
  EXPECT_EQ(places, expected);
  EXPECT_EQ(program.figures.carCount, 6);
}

TEST_F(PlaceCarDirectly, AKeyTakenInThePassOfTheSecondFullFrameIsReplacedByT) {
  program.figures.framePair = 1;
  program.figures.carX = 533;
  program.figures.carY = 268;
  program.figures.carCount = 19;
  program.figures.key = "x";
  placeCar(program);
  EXPECT_EQ(program.figures.key, "T");
  EXPECT_EQ(program.figures.framePair, 0);
  EXPECT_EQ(program.figures.carCount, 0);
  EXPECT_EQ(program.figures.carY, 68);
}

TEST_F(PlaceCarDirectly, AFrameThatSpansMidnightCountsTheTimeThatPassed) {
  program.figures.frameStart = 86390;  // ten seconds before midnight; the clock reads noon
  program.figures.carX = 533;
  program.figures.carY = 268;
  placeCar(program);
  const float noon = 43200;
  EXPECT_NEAR(program.figures.frameSeconds, noon + 10, 1.0);
  EXPECT_GT(program.figures.frameSeconds, 0);
}

TEST(Automobiles, NoDeficitMeansNoAutomobile) {
  ProgramRun run;
  run.directory.writeFile("TALVEXIN.DAT", "0,4217332692117,1.124922E+08\r\n");
  int markerChanges = 0;
  int16_t lastMarker = 0;
  run.everyMillisecond([&] {
    markerChanges += run.program.figures.markerShown != lastMarker;
    lastMarker = run.program.figures.markerShown;
  });
  run.runUntil(seconds(3));
  EXPECT_EQ(run.program.figures.carCount, 0);
  EXPECT_EQ(run.program.figures.carThreshold, run.program.figures.debtNow + 15000);
  EXPECT_GT(markerChanges, 20);  // the loop ticked all along
}

}  // namespace
}  // namespace talvex
