#include "app/sim/sim_options.h"

#include <gtest/gtest.h>

#include <vector>

namespace talvex {
namespace {

SimOptions parsed(std::vector<std::string_view> arguments) {
  return parseSimOptions(arguments);
}

TEST(SimOptions, DefaultsAreTheTenthOfMarch1993AtNoonWithAMillisecondQuantum) {
  const SimOptions options = parsed({"run.txt"});
  EXPECT_EQ(options.dir, ".");
  EXPECT_EQ(options.scriptPath, "run.txt");
  EXPECT_EQ(options.start.date, (CalendarDate{1993, 3, 10}));
  EXPECT_EQ(options.start.microsecondsSinceMidnight, 12LL * 3600 * 1'000'000);
  EXPECT_EQ(options.start.quantumMicroseconds, 1000);
  EXPECT_FALSE(options.helpWanted);
}

TEST(SimOptions, EveryOptionInBothSpellings) {
  for (const auto& arguments : std::vector<std::vector<std::string_view>>{
           {"--dir", "/tmp/x", "--date", "12-31-1993", "--time", "23:59:58.50", "--quantum-ms",
            "55", "-"},
           {"-", "--dir=/tmp/x", "--date=12-31-1993", "--time=23:59:58.50", "--quantum-ms=55"}}) {
    const SimOptions options = parsed(arguments);
    EXPECT_EQ(options.dir, "/tmp/x");
    EXPECT_EQ(options.scriptPath, "-");
    EXPECT_EQ(options.start.date, (CalendarDate{1993, 12, 31}));
    EXPECT_EQ(options.start.microsecondsSinceMidnight, 86'398'500'000LL);
    EXPECT_EQ(options.start.quantumMicroseconds, 55'000);
  }
}

TEST(SimOptions, HelpNeedsNoScript) {
  EXPECT_TRUE(parsed({"--help"}).helpWanted);
  EXPECT_TRUE(parsed({"-h"}).helpWanted);
}

TEST(SimOptions, BadCommandLinesAreUsageErrors) {
  const std::vector<std::vector<std::string_view>> cases = {
      {},
      {"a.txt", "b.txt"},
      {"--dir"},
      {"--dir=", "a.txt"},
      {"--frobnicate", "a.txt"},
      {"-x", "a.txt"},
      {"--date", "3-10-1993", "a.txt"},
      {"--date", "02-30-1993", "a.txt"},
      {"--date", "13-01-1993", "a.txt"},
      {"--time", "24:00:00.00", "a.txt"},
      {"--time", "12:60:00.00", "a.txt"},
      {"--time", "12:00:00.5", "a.txt"},
      {"--quantum-ms", "0", "a.txt"},
      {"--quantum-ms", "1.5", "a.txt"},
      {"--quantum-ms", "-3", "a.txt"},
      {"--quantum-ms", "86400001", "a.txt"},
  };
  for (const auto& arguments : cases) {
    std::string line;
    for (std::string_view argument : arguments) line += std::string(argument) + " ";
    EXPECT_THROW(parsed(arguments), UsageError) << line;
  }
}

TEST(SimOptions, DatesAreRealDaysOfTheCalendar) {
  EXPECT_EQ(parseDateOption("02-29-1992"), (CalendarDate{1992, 2, 29}));
  EXPECT_EQ(parseDateOption("02-29-1993"), std::nullopt);
  EXPECT_EQ(parseDateOption("02-29-2000"), (CalendarDate{2000, 2, 29}));
  EXPECT_EQ(parseDateOption("02-29-1900"), std::nullopt);
  EXPECT_EQ(parseDateOption("10-01-1992"), (CalendarDate{1992, 10, 1}));
  EXPECT_EQ(parseDateOption("04-31-1993"), std::nullopt);
  EXPECT_EQ(parseDateOption("00-10-1993"), std::nullopt);
  EXPECT_EQ(parseDateOption("03/10/1993"), std::nullopt);
  EXPECT_EQ(parseDateOption("03-10-93"), std::nullopt);
}

TEST(SimOptions, TimesAreHoursMinutesSecondsAndHundredths) {
  EXPECT_EQ(parseTimeOption("00:00:00.00"), 0);
  EXPECT_EQ(parseTimeOption("00:00:00.01"), 10'000);
  EXPECT_EQ(parseTimeOption("23:59:59.99"), 86'399'990'000LL);
  EXPECT_EQ(parseTimeOption("01:02:03"), 3'723'000'000LL);
  EXPECT_EQ(parseTimeOption("1:02:03.00"), std::nullopt);
  EXPECT_EQ(parseTimeOption("01:02:03,00"), std::nullopt);
  EXPECT_EQ(parseTimeOption("01:02:60.00"), std::nullopt);
  EXPECT_EQ(parseTimeOption("aa:bb:cc.dd"), std::nullopt);
}

}  // namespace
}  // namespace talvex
