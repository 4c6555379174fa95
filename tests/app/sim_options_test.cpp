/*
 * Checks how the simulator's command line becomes a SimOptions value, calling the parser directly
 * without starting the simulator. Whole command lines go through parsed(), which either returns
 * the options or throws a UsageError whose text is what the user is told. Tables of refused lines
 * check that text exactly where the wording matters and only the exception type elsewhere. The
 * date and time helpers are also called alone: there a malformed value gives an empty optional
 * instead of an exception.
 */
#include "app/sim/sim_options.h"

#include <gtest/gtest.h>

#include <vector>

namespace talvex {
namespace {

// The views do not own their text, so whatever they point at has to outlive the call; string
// literals do, and a longer value needs a named string in the test.
SimOptions parsed(std::vector<std::string_view> arguments) {
  return parseSimOptions(arguments);
}

// Command lines, each with the message it is refused with.
using MessageCases = std::vector<std::pair<std::vector<std::string_view>, std::string>>;

// A line that is accepted is recorded as a failure and the loop goes on, so one run reports every
// wrong row. An exception of another type is not caught here and ends the test.
void expectRefusedWith(const MessageCases& cases) {
  for (const auto& [arguments, message] : cases) {
    try {
      parsed(arguments);
      ADD_FAILURE() << message;
    } catch (const UsageError& error) {
      EXPECT_EQ(error.what(), message);
    }
  }
}

TEST(SimOptions, DefaultsAreTheTenthOfMarch1993AtNoonWithAMillisecondQuantum) {
  const SimOptions options = parsed({"run.txt"});
  EXPECT_EQ(options.dir, ".");
  EXPECT_EQ(options.scriptPath, "run.txt");
  EXPECT_EQ(options.start.date, (CalendarDate{1993, 3, 10}));
  // The LL on the first factor makes the whole product 64-bit: noon is 43,200,000,000
  // microseconds, more than a 32-bit int holds.
  EXPECT_EQ(options.start.microsecondsSinceMidnight, 12LL * 3600 * 1'000'000);
  EXPECT_EQ(options.start.quantumMicroseconds, 1000);
  EXPECT_FALSE(options.helpWanted);
}

TEST(SimOptions, EveryOptionInBothSpellings) {
  // The second row also puts the script first, so the script's place among the options must not
  // matter.
  for (const auto& arguments : std::vector<std::vector<std::string_view>>{
           {"--dir", "/tmp/x", "--date", "12-31-1993", "--time", "23:59:58.50", "--quantum-ms",
            "55", "-"},
           {"-", "--dir=/tmp/x", "--date=12-31-1993", "--time=23:59:58.50", "--quantum-ms=55"}}) {
    const SimOptions options = parsed(arguments);
    EXPECT_EQ(options.dir, "/tmp/x");
    EXPECT_EQ(options.scriptPath, "-");
    EXPECT_EQ(options.start.date, (CalendarDate{1993, 12, 31}));
    // 23:59:58.50 is 86,398.5 seconds after midnight, and below it 55 ms becomes 55,000
    // microseconds.
    EXPECT_EQ(options.start.microsecondsSinceMidnight, 86'398'500'000LL);
    EXPECT_EQ(options.start.quantumMicroseconds, 55'000);
  }
}

TEST(SimOptions, HelpAndVersionNeedNoScript) {
  EXPECT_TRUE(parsed({"--help"}).helpWanted);
  EXPECT_TRUE(parsed({"-h"}).helpWanted);
  EXPECT_TRUE(parsed({"--version"}).versionWanted);
  EXPECT_FALSE(parsed({"--version"}).helpWanted);
  EXPECT_TRUE(parsed({"--version", "--bogus"}).versionWanted);  // nothing after it is looked at
  EXPECT_FALSE(parsed({"a.txt"}).versionWanted);
}

// An option the simulator does not know is named as unknown, wherever its value would be.
TEST(SimOptions, AnUnknownOptionIsCalledUnknown) {
  const MessageCases cases = {
      {{"--frobnicate"}, "unknown option --frobnicate"},
      {{"--frobnicate", "a.txt"}, "unknown option --frobnicate"},
      {{"--frobnicate=3", "a.txt"}, "unknown option --frobnicate"},
      {{"a.txt", "--verbose"}, "unknown option --verbose"},
      {{"--version=2"}, "unknown option --version"},
      {{"-x", "a.txt"}, "unknown option -x"},
      {{"--date"}, "--date needs a value"},  // a known option still asks for its value
  };
  expectRefusedWith(cases);
}

TEST(SimOptions, BadCommandLinesAreUsageErrors) {
  // Several rows sit just past a limit: 86400001 ms is one more than the milliseconds in a day,
  // and 12:00:00.5 has one digit of hundredths where two are needed.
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
      // Outside the days a PC's clock can be set to.
      {"--date", "12-31-1979", "a.txt"},
      {"--date", "01-01-2100", "a.txt"},
      {"--date", "12-31-9999", "a.txt"},
  };
  for (const auto& arguments : cases) {
    std::string line;
    for (std::string_view argument : arguments) line += std::string(argument) + " ";
    EXPECT_THROW(parsed(arguments), UsageError) << line;
  }
}

TEST(SimOptions, DatesAreRealDaysOfTheCalendar) {
  // The leap year rule in full: 1992 divides by 4, 1900 divides by 100 but not by 400, and 2000
  // divides by 400.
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
  // The hundredths may be left out altogether: 3600 + 120 + 3 seconds.
  EXPECT_EQ(parseTimeOption("01:02:03"), 3'723'000'000LL);
  EXPECT_EQ(parseTimeOption("1:02:03.00"), std::nullopt);
  EXPECT_EQ(parseTimeOption("01:02:03,00"), std::nullopt);
  EXPECT_EQ(parseTimeOption("01:02:60.00"), std::nullopt);
  EXPECT_EQ(parseTimeOption("aa:bb:cc.dd"), std::nullopt);
}

TEST(SimOptions, DatesRunFrom1980To2099) {
  struct Case {
    CalendarDate date;
    bool accepted;
  };
  const std::vector<Case> cases = {
      {{1979, 12, 31}, false}, {{1980, 1, 1}, true},  {{1993, 3, 10}, true},
      {{2099, 12, 31}, true},  {{2100, 1, 1}, false}, {{9999, 12, 31}, false},
      {{0, 1, 1}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(withinSimDates(c.date), c.accepted) << c.date.year << "-" << c.date.month;
  }
  try {
    parsed({"--date", "12-31-9999", "a.txt"});
    ADD_FAILURE() << "12-31-9999 was taken";
  } catch (const UsageError& error) {
    // Both sides are C strings, so EXPECT_EQ would compare their addresses. 12-31-9999 is a real
    // day, hence the message about the range and not the one about the form.
    EXPECT_STREQ(error.what(),
                 "--date needs a day from 01-01-1980 to 12-31-2099, not \"12-31-9999\"");
  }
}

TEST(SimOptions, TheDateAfterAStretchOfVirtualTime) {
  // One second before midnight: 999,999 microseconds more still falls on the 31st, while 1,000,000
  // completes the day's 86,400,000,000. The result may lie past the last accepted date; it is not
  // held back at 2099.
  const VirtualPlatform::Start start{{2099, 12, 31}, 86'399'000'000, 1000};
  EXPECT_EQ(dateAfter(start, 999'999), (CalendarDate{2099, 12, 31}));
  EXPECT_EQ(dateAfter(start, 1'000'000), (CalendarDate{2100, 1, 1}));
  EXPECT_EQ(dateAfter({{1996, 2, 28}, 0, 1000}, 86'400'000'000LL), (CalendarDate{1996, 2, 29}));
  EXPECT_EQ(dateAfter({{1993, 3, 10}, 0, 1000}, 365 * 86'400'000'000LL),
            (CalendarDate{1994, 3, 10}));
}

// Values quoted in a message are escaped and cut like script lines.
TEST(SimOptions, AValueInAMessageIsEscapedAndCut) {
  const std::string longValue(200'000, '9');
  const MessageCases cases = {
      {{"--date", "\x1b[2J", "a.txt"}, "--date needs a real day as MM-DD-YYYY, not \"\\x1B[2J\""},
      {{"--quantum-ms", longValue, "a.txt"},
       "--quantum-ms needs a whole number of milliseconds from 1 to 86400000, not \"" +
           std::string(80, '9') + "\" (the first 80 of 200000 characters)"},
      {{"--bogus\x07", "a.txt"}, "unknown option --bogus\\x07"},
  };
  expectRefusedWith(cases);
}

}  // namespace
}  // namespace talvex
