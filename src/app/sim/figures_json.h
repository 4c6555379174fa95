// The figures record and the virtual clock as one JSON object, for scenario checks.
#pragma once

#include <string>

#include "platform/virtual/virtual_platform.h"
#include "state/debt_figures.h"

namespace talvex {

// Every DebtFigures field under its own name, the shared base-debt/increment storage under both
// "baseDebt" and "increment"; then "timeOfDay", the seconds since midnight that the program's own
// secondsSinceMidnight gives at this reading (a single, stepped like the PC timer), and "date"
// as MM-DD-YYYY.
std::string figuresJson(const DebtFigures& figures, const ClockReading& clock);

// Writes figuresJson to path; throws std::runtime_error naming the file when it cannot.
void writeFiguresJson(const std::string& path, const DebtFigures& figures,
                      const ClockReading& clock);

}  // namespace talvex
