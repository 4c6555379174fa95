// TALVEXIN.DAT: the three base figures as one text record (deficit, base debt, taxpayers).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/files/record_save.h"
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

// The most of the data file that is read: its record is some 50 bytes, and a file of any size
// costs no more than this. A longer file reads as if it ended after its first
// DATA_FILE_READ_LIMIT bytes.
constexpr std::size_t DATA_FILE_READ_LIMIT = std::size_t{1} << 20;

// Reads the data file of the current directory into the figures, only as far as the three
// figures go (at most DATA_FILE_READ_LIMIT bytes). Error 53 "File not found" when there is none,
// which unwinds to the driver; any other failure (an unreadable file, a folder, a FIFO or a
// device under the name, a short record) is recovered and leaves the figures not read as they
// were.
void readDataFile(Program& program);

// Writes deficit, baseDebt and taxpayers to the data file, through a link to the file it names
// (a link to a missing file creates that file). The record is written to a new file made beside
// the target under a fresh name that nothing else held, with the target's mode and, where the
// process may set them, its owner and group; once it is complete on disk it takes the target's
// place. Where no new file can take its place (a folder that may not be written, or a sticky one
// holding another user's file) but the target may be written, the record is written over the
// target itself from its start and the file then cut to the record's length, its earlier content
// kept in memory and written back if that write fails. A failed save leaves the earlier file byte
// for byte and no new file behind; a data file that is not a regular file is never replaced.
// Every byte of the new record goes through program.recordWrite. Nothing when the record was
// saved, else why not.
std::optional<SaveFailure> saveFigures(Program& program);

// Removes the new files that saves killed on the way (by a crash, a power cut, kill -9) left
// beside the data file of the current folder: only those of their name, the user's own and held
// by no save still running.
void removeLeftoverSaveFiles();

}  // namespace talvex
