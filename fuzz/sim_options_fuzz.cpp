// The simulator's command line. Properties: arguments either give options or fail with a
// UsageError; options that were read, written back as separate "--name value" arguments, read
// the same; every real date and time of day written in the options' forms reads back as itself;
// a complaint is short and holds no control byte.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/sim/sim_options.h"
#include "fuzz_check.h"

namespace {

using talvex::SimOptions;

// Gives one more argument than there are NULs, so empty text yields a single empty argument, and
// neighbouring or trailing NULs yield empty ones too.
std::vector<std::string> splitAtNul(std::string_view text) {
  std::vector<std::string> arguments;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = text.find('\0', start);
    // At the last piece end is npos, and substr cuts the oversized length to what is left.
    arguments.emplace_back(text.substr(start, end - start));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return arguments;
}

// The views point into the caller's strings, which must outlive the call. Only a UsageError
// becomes nullopt; another exception escapes and ends the run as a failure.
std::optional<SimOptions> parse(const std::vector<std::string>& arguments) {
  const std::vector<std::string_view> views(arguments.begin(), arguments.end());
  try {
    return talvex::parseSimOptions(views);
  } catch (const talvex::UsageError& error) {
    FUZZ_CHECK(isPrintableMessage(error.what()));
    return std::nullopt;
  }
}

std::string dateText(const talvex::CalendarDate& date) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d-%02d-%04d", date.month, date.day, date.year);
  return text;
}

// Cuts off anything finer than a hundredth. 45,296,780,000 microseconds are 4,529,678 hundredths,
// written 12:34:56.78.
std::string timeText(int64_t microseconds) {
  const int64_t hundredths = microseconds / 10'000;
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d.%02d", int(hundredths / 360'000),
                int(hundredths / 6000 % 60), int(hundredths / 100 % 60), int(hundredths % 100));
  return text;
}

bool same(const SimOptions& a, const SimOptions& b) {
  return a.dir == b.dir && a.scriptPath == b.scriptPath && a.start.date == b.start.date &&
         a.start.microsecondsSinceMidnight == b.start.microsecondsSinceMidnight &&
         a.start.quantumMicroseconds == b.start.quantumMicroseconds && a.helpWanted == b.helpWanted;
}

void checkWrittenBack(const SimOptions& options) {
  // The written forms carry whole hundredths and whole milliseconds, so a finer value would be
  // lost and the comparison below would fail.
  FUZZ_CHECK(options.start.microsecondsSinceMidnight % 10'000 == 0);
  FUZZ_CHECK(options.start.quantumMicroseconds % 1000 == 0);
  const std::vector<std::string> arguments = {
      "--dir",           options.dir,
      "--date",          dateText(options.start.date),
      "--time",          timeText(options.start.microsecondsSinceMidnight),
      "--quantum-ms",    std::to_string(options.start.quantumMicroseconds / 1000),
      options.scriptPath};
  const std::optional<SimOptions> again = parse(arguments);
  FUZZ_CHECK(again.has_value() && same(*again, options));
}

void checkDateAndTime(const uint8_t* data, std::size_t size) {
  uint32_t bits = 0;
  // Input shorter than four bytes leaves the other bytes of bits zero.
  std::memcpy(&bits, data, std::min<std::size_t>(size, sizeof bits));
  // Days stop at 28, which every month has, so no combination needs rejecting. Bits of 1,231,999
  // give year 1999, month 4 and day 11.
  const talvex::CalendarDate date{int(bits % 10000), int(bits / 10000 % 12 + 1),
                                  int(bits / 120000 % 28 + 1)};
  const std::optional<talvex::CalendarDate> read = talvex::parseDateOption(dateText(date));
  FUZZ_CHECK(read.has_value() && *read == date);
  // A day has 8,640,000 hundredths, so the time runs from 00:00:00.00 to 23:59:59.99.
  const int64_t time = int64_t(bits % 8'640'000) * 10'000;
  FUZZ_CHECK(talvex::parseTimeOption(timeText(time)) == time);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  checkDateAndTime(data, size);
  const std::vector<std::string> arguments =
      splitAtNul(std::string_view(reinterpret_cast<const char*>(data), size));
  const std::optional<SimOptions> options = parse(arguments);
  // Options asking for help are left out: the arguments written back hold no help request, so
  // helpWanted would differ.
  if (options && !options->helpWanted) {
    FUZZ_CHECK(!options->dir.empty());
    checkWrittenBack(*options);
  }
  return 0;
}
