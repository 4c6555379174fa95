// TALVEXIN.DAT: the three base figures as one text record (deficit, base debt, taxpayers).
#pragma once

#include <string>
#include <string_view>

#include "state/program.h"

namespace talvex {

constexpr const char* DATA_FILE_NAME = "TALVEXIN.DAT";

// The record as saved: each figure in free format without its leading blank, separated by commas,
// ended by CR LF. The default figures give "483000000000,4217332692117,1.124922E+08\r\n".
std::string formatFigureRecord(const DebtFigures& figures);

// Reads the three figures from the text of a data file into deficit, baseDebt and taxpayers, one
// after the other; each figure read takes effect at once. Raises error 62 "Input past end of
// file" when the text ends before all three, leaving the rest unchanged.
void readFigureRecord(std::string_view text, DebtFigures& figures);

// Reads the data file of the current directory into the figures. Error 53 "File not found" when
// there is none, which unwinds to the driver; any other failure (an unreadable file, a short
// record) is recovered and leaves the figures not read as they were.
void readDataFile(Program& program);

// Writes deficit, baseDebt and taxpayers to the data file. The new record is written beside the
// old file and replaces it only once it is complete on disk, so a failed save (skipped without a
// message) leaves the earlier content as it was.
void saveFigures(Program& program);

}  // namespace talvex
