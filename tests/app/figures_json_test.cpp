/*
 * Checks the JSON text made from a DebtFigures record and a clock reading: the names and their
 * order, numbers that parse back to the same bits, and the rounding of the time of day. The helper
 * fieldsOf takes the text apart line by line, so the tests depend on the layout of one field per
 * line as well as on the values. The last test writes the text to disk and compares the file with
 * it.
 */
#include "app/sim/figures_json.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

#include "support/clock_oracle.h"

namespace talvex {
namespace {

// The object's fields in order: name and the JSON text of the value, one field per line.
std::vector<std::pair<std::string, std::string>> fieldsOf(const std::string& json) {
  std::vector<std::pair<std::string, std::string>> fields;
  std::istringstream lines(json);
  std::string line;
  std::getline(lines, line);
  EXPECT_EQ(line, "{");
  // Ends at the closing brace or when the text runs out; in the latter case line is not "}" and
  // the check after the loop fails.
  while (std::getline(lines, line) && line != "}") {
    const size_t colon = line.find("\": ");
    EXPECT_TRUE(line.starts_with("  \"") && colon != std::string::npos) << line;
    // In the line "carY": 300, with its indent of two, the closing quote is character 7. The name
    // is then the 4 characters from 3 on, and the value starts at 10.
    std::string value = line.substr(colon + 3);
    // The last field has no comma, so one is removed only where it is present.
    if (value.ends_with(',')) value.pop_back();
    fields.emplace_back(line.substr(3, colon - 3), value);
  }
  EXPECT_EQ(line, "}");
  return fields;
}

// A record in which every field holds a value no other field holds.
DebtFigures distinctFigures() {
  DebtFigures figures;
  figures.deficit = 483000000000.0;
  figures.increment() = testing::DEFAULT_INCREMENT;
  figures.taxpayers = 112492216.0f;
  figures.population = 248709872.0f;
  // Only a tenth above debtAtYearStart, yet a distinct value: doubles of this size lie 1/2048
  // apart.
  figures.debtNow = 4217332692117.0 + 0.1;
  figures.debtAtYearStart = 4217332692117.0;
  figures.perTaxpayer = 37490.1f;
  figures.perCapita = 16956.3f;
  figures.carThreshold = 4217332707117.1;
  figures.nextTick = 43200.1f;
  figures.autoMode = 1;
  figures.markerShown = -1;
  // The length is spelled out because the text begins with a NUL, at which a plain literal would
  // end; the key is two characters long.
  figures.key = std::string("\0H", 2);
  figures.carX = 17.5f;
  figures.carY = 300;
  figures.carCount = 7;
  figures.frameStart = 43190.05f;
  figures.frameSeconds = 61.8f;
  figures.framePair = 1;
  figures.vehicleChoice = 6;
  return figures;
}

TEST(FiguresJson, EveryFieldUnderItsOwnNameThenTheClock) {
  const ClockReading clock{{1993, 3, 10}, 43'200'001'000LL};
  const auto fields = fieldsOf(figuresJson(distinctFigures(), clock));
  // The names are compared as a list, since the map built below sorts them and would hide a wrong
  // order or a repeated name.
  std::vector<std::string> names;
  for (const auto& field : fields) names.push_back(field.first);
  EXPECT_EQ(names,
            (std::vector<std::string>{
                "deficit",       "baseDebt",        "increment",   "taxpayers",    "population",
                "debtNow",       "debtAtYearStart", "perTaxpayer", "perCapita",    "carThreshold",
                "nextTick",      "autoMode",        "markerShown", "key",          "carX",
                "carY",          "carCount",        "frameStart",  "frameSeconds", "framePair",
                "vehicleChoice", "timeOfDay",       "date"}));
  const std::map<std::string, std::string> byName(fields.begin(), fields.end());
  EXPECT_EQ(byName.at("autoMode"), "1");
  EXPECT_EQ(byName.at("markerShown"), "-1");
  EXPECT_EQ(byName.at("carY"), "300");
  EXPECT_EQ(byName.at("carCount"), "7");
  EXPECT_EQ(byName.at("framePair"), "1");
  EXPECT_EQ(byName.at("vehicleChoice"), "6");
  EXPECT_EQ(byName.at("key"), "\"\\u0000H\"");
  // Noon and a millisecond still lie in the timer step that began at 43199.98 s.
  EXPECT_EQ(byName.at("timeOfDay"), "43199.9805");
  EXPECT_EQ(byName.at("date"), "\"03-10-1993\"");
}

TEST(FiguresJson, NumbersComeBackExactly) {
  const DebtFigures figures = distinctFigures();
  const auto fields = fieldsOf(figuresJson(figures, ClockReading{}));
  const std::map<std::string, std::string> byName(fields.begin(), fields.end());
  const auto asDouble = [&](const char* name) {
    return std::bit_cast<uint64_t>(std::strtod(byName.at(name).c_str(), nullptr));
  };
  // Singles are parsed with strtof, because strtod followed by a conversion to float would round
  // twice.
  const auto asSingle = [&](const char* name) {
    return std::bit_cast<uint32_t>(std::strtof(byName.at(name).c_str(), nullptr));
  };
  const auto bits = [](auto value) {
    // A bit_cast needs an integer of the same size, so the width of the value picks the branch and
    // the other is not compiled.
    if constexpr (sizeof value == 8)
      return std::bit_cast<uint64_t>(value);
    else
      return std::bit_cast<uint32_t>(value);
  };
  EXPECT_EQ(asDouble("deficit"), bits(figures.deficit));
  // One storage, two names: both carry whatever it holds.
  EXPECT_EQ(asDouble("baseDebt"), bits(figures.baseDebtOrIncrement));
  EXPECT_EQ(asDouble("increment"), bits(figures.baseDebtOrIncrement));
  EXPECT_EQ(asSingle("taxpayers"), bits(figures.taxpayers));
  EXPECT_EQ(asSingle("population"), bits(figures.population));
  EXPECT_EQ(asDouble("debtNow"), bits(figures.debtNow));
  EXPECT_EQ(asDouble("debtAtYearStart"), bits(figures.debtAtYearStart));
  EXPECT_EQ(asSingle("perTaxpayer"), bits(figures.perTaxpayer));
  EXPECT_EQ(asSingle("perCapita"), bits(figures.perCapita));
  EXPECT_EQ(asDouble("carThreshold"), bits(figures.carThreshold));
  EXPECT_EQ(asSingle("nextTick"), bits(figures.nextTick));
  EXPECT_EQ(asSingle("carX"), bits(figures.carX));
  EXPECT_EQ(asSingle("frameStart"), bits(figures.frameStart));
  EXPECT_EQ(asSingle("frameSeconds"), bits(figures.frameSeconds));
}

// The time of day is the program's own: the start of the PC timer step (65,536 / 1,193,182 s
// long) the clock is in, rounded down to a hundredth, as the single nearest to it.
TEST(FiguresJson, TheClockIsWrittenAsTheProgramReadsIt) {
  // The expected values are JSON text, so the date includes its quotes while the time, a number,
  // has none.
  struct ClockCase {
    ClockReading clock;
    std::string timeOfDay;
    std::string date;
  };
  // A timer step lasts about 54,925.4 microseconds, so 54,925 is still in step 0 and 54,926
  // already in step 1. That step starts at 0.0549 s, cut to 0.05, whose nearest single shows as
  // 0.0500000007. Singles just below 86,400 lie 1/128 apart, so 86399.96 becomes 86399.9609375 and
  // shows nine digits of it.
  const std::vector<ClockCase> cases = {
      {{{1992, 10, 1}, 0}, "0", "\"10-01-1992\""},
      {{{1992, 10, 1}, 54'925}, "0", "\"10-01-1992\""},                      // the end of step 0
      {{{1992, 10, 1}, 54'926}, "0.0500000007", "\"10-01-1992\""},           // step 1: 0.05 s
      {{{2024, 2, 29}, 5'500'000}, "5.48999977", "\"02-29-2024\""},          // step 100: 5.49 s
      {{{1993, 12, 31}, 86'399'999'999LL}, "86399.9609", "\"12-31-1993\""},  // 86399.96 s
  };
  for (const ClockCase& c : cases) {
    const auto fields = fieldsOf(figuresJson(DebtFigures{}, c.clock));
    const std::map<std::string, std::string> byName(fields.begin(), fields.end());
    EXPECT_EQ(byName.at("timeOfDay"), c.timeOfDay) << c.clock.microsecondsSinceMidnight;
    EXPECT_EQ(byName.at("date"), c.date);
  }
}

TEST(FiguresJson, WritesTheFileOrSaysWhichItCouldNot) {
  const std::filesystem::path folder = std::filesystem::path(TALVEX_TEST_OUTPUT_DIR) / "app";
  // The folder has to exist beforehand; as the failing case below shows, writing into a missing
  // one throws.
  std::filesystem::create_directories(folder);
  const std::string path = (folder / "figures.json").string();
  const ClockReading clock{{1993, 3, 10}, 0};
  writeFiguresJson(path, distinctFigures(), clock);
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  // The whole file is compared, so one left by an earlier run must have been replaced, not added
  // to.
  EXPECT_EQ(text.str(), figuresJson(distinctFigures(), clock));
  EXPECT_THROW(
      writeFiguresJson((folder / "no such folder" / "f.json").string(), DebtFigures{}, clock),
      std::runtime_error);
}

}  // namespace
}  // namespace talvex
