/*
 * Turns the command line into SimOptions and does the date arithmetic that keeps the virtual clock
 * within its range. parseSimOptions walks the arguments once; takeOption pairs an option with its
 * value and applyOption checks that value and stores it. Bad input surfaces as a UsageError, while
 * the date and time parsers return nothing and leave the wording to applyOption. Calendar work
 * goes through std::chrono day counts, so month lengths and leap years need no code here.
 */
#include "app/sim/sim_options.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>

#include "app/message_text.h"

namespace talvex {
namespace {

// A field of exactly `digits` decimal digits at text[start...]; nothing otherwise.
std::optional<int> fixedDigits(std::string_view text, size_t start, size_t digits) {
  // Callers pass at most four digits, so value cannot overflow an int. Signs and spaces fail the
  // digit test below, so "+1" is no two-digit field.
  if (start + digits > text.size()) return std::nullopt;
  int value = 0;
  for (size_t i = start; i < start + digits; ++i) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

int64_t parseQuantumMs(std::string_view text) {
  int64_t milliseconds = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), milliseconds);
  // A day of quantum is already meaningless; the bound keeps the arithmetic far from overflow.
  constexpr int64_t LONGEST_QUANTUM_MS = 86'400'000;
  // from_chars stops at the first character it cannot use, so the end check is what refuses "5ms"
  // or "1.5". A number too large for int64_t sets error instead of wrapping.
  if (error != std::errc() || end != text.data() + text.size() || milliseconds < 1 ||
      milliseconds > LONGEST_QUANTUM_MS) {
    throw UsageError("--quantum-ms needs a whole number of milliseconds from 1 to 86400000, not " +
                     quotedForMessage(text));
  }
  return milliseconds;
}

// The options that take a value; any other "--name" is unknown before its value is looked for.
constexpr std::array<std::string_view, 4> VALUE_OPTIONS = {"--dir", "--date", "--time",
                                                           "--quantum-ms"};

bool takesValue(std::string_view name) {
  return std::find(VALUE_OPTIONS.begin(), VALUE_OPTIONS.end(), name) != VALUE_OPTIONS.end();
}

// Both views point into the caller's arguments and own nothing.
struct OptionValue {
  std::string_view name;
  std::string_view value;
};

// Splits "--name=value" or takes the value from the next argument, advancing index past it.
OptionValue takeOption(std::span<const std::string_view> arguments, size_t& index) {
  const std::string_view argument = arguments[index];
  const size_t equals = argument.find('=');
  // Without "=", equals is npos and substr returns the whole argument, so both forms share the
  // name check.
  const std::string_view name = argument.substr(0, equals);
  if (!takesValue(name)) throw UsageError("unknown option " + excerptForMessage(name));
  if (equals != std::string_view::npos) return {name, argument.substr(equals + 1)};
  if (index + 1 >= arguments.size())
    throw UsageError(excerptForMessage(argument) + " needs a value");
  // The next argument is taken whatever it looks like: "--dir --help" names a folder called --help
  // and shows no usage. The step here, together with the one in the caller's loop, keeps the value
  // from being read again as an argument.
  ++index;
  return {argument, arguments[index]};
}

// Relies on takeOption having refused unknown names, so the chain needs no final else. An option
// given twice has both values checked, and the later one stays.
void applyOption(SimOptions& options, const OptionValue& option) {
  if (option.name == "--dir") {
    if (option.value.empty()) throw UsageError("--dir needs a folder");
    options.dir = option.value;
  } else if (option.name == "--date") {
    const std::optional<CalendarDate> date = parseDateOption(option.value);
    if (!date) {
      throw UsageError("--date needs a real day as MM-DD-YYYY, not " +
                       quotedForMessage(option.value));
    }
    if (!withinSimDates(*date)) {
      throw UsageError("--date needs a day from 01-01-1980 to 12-31-2099, not " +
                       quotedForMessage(option.value));
    }
    options.start.date = *date;
  } else if (option.name == "--time") {
    const std::optional<int64_t> time = parseTimeOption(option.value);
    if (!time)
      throw UsageError("--time needs a time of day as HH:MM:SS.cc, not " +
                       quotedForMessage(option.value));
    options.start.microsecondsSinceMidnight = *time;
  } else if (option.name == "--quantum-ms") {
    options.start.quantumMicroseconds = parseQuantumMs(option.value) * 1000;
  }
}

}  // namespace

std::optional<CalendarDate> parseDateOption(std::string_view text) {
  // The length test comes first because it makes the fixed positions below valid to index.
  if (text.size() != 10 || text[2] != '-' || text[5] != '-') return std::nullopt;
  const std::optional<int> month = fixedDigits(text, 0, 2);
  const std::optional<int> day = fixedDigits(text, 3, 2);
  const std::optional<int> year = fixedDigits(text, 6, 4);
  if (!month || !day || !year) return std::nullopt;
  const std::chrono::year_month_day calendarDay{std::chrono::year(*year),
                                                std::chrono::month(static_cast<unsigned>(*month)),
                                                std::chrono::day(static_cast<unsigned>(*day))};
  // Digits alone do not make a day: 02-29-2000 passes, 02-29-2001 is refused here.
  if (!calendarDay.ok()) return std::nullopt;
  return CalendarDate{*year, *month, *day};
}

namespace {

// Needs a real date, as parseDateOption ensures: the conversion does not refuse an excess day but
// counts on, so February 30 would silently become a day in March.
std::chrono::sys_days daysOf(CalendarDate date) {
  return std::chrono::year_month_day{std::chrono::year(date.year),
                                     std::chrono::month(static_cast<unsigned>(date.month)),
                                     std::chrono::day(static_cast<unsigned>(date.day))};
}

}  // namespace

bool withinSimDates(CalendarDate date) {
  return daysOf(date) >= daysOf(FIRST_SIM_DATE) && daysOf(date) <= daysOf(LAST_SIM_DATE);
}

CalendarDate dateAfter(const VirtualPlatform::Start& start, int64_t microseconds) {
  // Counts the midnights passed, not the 24-hour spans since the start: from 12:00:00, 12 hours of
  // virtual time already give one whole day. The division rounds down only while the sum is not
  // negative.
  const int64_t wholeDays = (start.microsecondsSinceMidnight + microseconds) / MICROSECONDS_PER_DAY;
  const std::chrono::year_month_day date{daysOf(start.date) + std::chrono::days(wholeDays)};
  return {static_cast<int>(date.year()), static_cast<int>(static_cast<unsigned>(date.month())),
          static_cast<int>(static_cast<unsigned>(date.day()))};
}

std::optional<int64_t> parseTimeOption(std::string_view text) {
  if (text.size() != 8 && text.size() != 11) return std::nullopt;
  if (text[2] != ':' || text[5] != ':') return std::nullopt;
  const std::optional<int> hours = fixedDigits(text, 0, 2);
  const std::optional<int> minutes = fixedDigits(text, 3, 2);
  const std::optional<int> seconds = fixedDigits(text, 6, 2);
  std::optional<int> hundredths = 0;
  // A hundredths field that is present but malformed replaces the initial 0 with nothing, so
  // "12:00:00:50" fails instead of passing as 12:00:00.
  if (text.size() == 11) hundredths = text[8] == '.' ? fixedDigits(text, 9, 2) : std::nullopt;
  if (!hours || !minutes || !seconds || !hundredths) return std::nullopt;
  if (*hours > 23 || *minutes > 59 || *seconds > 59) return std::nullopt;
  const int64_t wholeSeconds = (*hours * 60 + *minutes) * 60 + *seconds;
  // "00:01:02.50" gives 62 whole seconds and 50 hundredths, which is 62,500,000 microseconds.
  return wholeSeconds * MICROSECONDS_PER_SECOND + *hundredths * (MICROSECONDS_PER_SECOND / 100);
}

SimOptions parseSimOptions(std::span<const std::string_view> arguments) {
  SimOptions options;
  // A flag rather than a test for an empty scriptPath, so that an empty argument still counts as
  // the one script.
  bool haveScript = false;
  for (size_t index = 0; index < arguments.size(); ++index) {
    const std::string_view argument = arguments[index];
    // Returns before the check for a missing script, so help needs none. Arguments ahead of it
    // have already been applied, and a bad one there throws first.
    if (argument == "--help" || argument == "-h") {
      options.helpWanted = true;
      return options;
    }
    if (argument == "--version") {
      options.versionWanted = true;
      return options;
    }
    if (argument.starts_with("--")) {
      applyOption(options, takeOption(arguments, index));
      continue;
    }
    // A lone "-" falls through to become the script path, meaning standard input.
    if (argument.starts_with("-") && argument != "-") {
      throw UsageError("unknown option " + excerptForMessage(argument));
    }
    if (haveScript) throw UsageError("only one script, please: " + quotedForMessage(argument));
    options.scriptPath = argument;
    haveScript = true;
  }
  if (!haveScript) throw UsageError("no script given");
  return options;
}

}  // namespace talvex
