// The simulator's command line.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/virtual/virtual_platform.h"

namespace talvex {

constexpr std::string_view SIM_USAGE =
    "usage: talvex-sim [--dir DIR] [--date MM-DD-YYYY] [--time HH:MM:SS.cc] [--quantum-ms N] "
    "SCRIPT\n"
    "       talvex-sim --help | --version\n"
    "  Runs TALVEX on a virtual clock with DIR (default: the current directory) as its current\n"
    "  directory, following SCRIPT (a file, or - for standard input). Defaults: 03-10-1993,\n"
    "  12:00:00.00, 1 ms.\n"
    "  Dates run from 01-01-1980 to 12-31-2099, the days a PC's clock can be set to (and so\n"
    "  the program's date); the script's waits may not carry the clock past the end of 2099.\n";

// The first and the last day the virtual clock may show.
constexpr CalendarDate FIRST_SIM_DATE{1980, 1, 1};
constexpr CalendarDate LAST_SIM_DATE{2099, 12, 31};

struct SimOptions {
  std::string dir = ".";
  std::string scriptPath;  // "-" for standard input
  VirtualPlatform::Start start;
  bool helpWanted = false;     // --help: print the usage and do nothing else
  bool versionWanted = false;  // --version: print the version and do nothing else
};

// A command line the simulator cannot follow; the message says what is wrong with it.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The options from the arguments after the program name. Each option but --help (-h) and
// --version takes its value as the next argument or after "="; the first --help or --version
// decides, and nothing after it is looked at. Throws UsageError.
SimOptions parseSimOptions(std::span<const std::string_view> arguments);

// "MM-DD-YYYY" as a date of the Gregorian calendar; nothing when malformed or not a real day.
// Whether it lies from FIRST_SIM_DATE to LAST_SIM_DATE is for withinSimDates to say.
std::optional<CalendarDate> parseDateOption(std::string_view text);

bool withinSimDates(CalendarDate date);

// The date the virtual clock shows the given virtual time after it started.
CalendarDate dateAfter(const VirtualPlatform::Start& start, int64_t microseconds);
// "HH:MM:SS.cc" (or "HH:MM:SS") as microseconds since midnight; nothing when malformed.
std::optional<int64_t> parseTimeOption(std::string_view text);

}  // namespace talvex
