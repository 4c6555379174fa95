// The program in its window, as both the Linux and the Windows entry point run it.
#pragma once

#include <ostream>

#include "app/command_line.h"

namespace talvex {

// Runs the program on the window platform in the current folder until it ends: EXIT_ENDED, or
// EXIT_COULD_NOT_RUN with one line on err when there is no window or a run error escaped.
int runInWindow(const CommandLine& commandLine, std::ostream& err);

}  // namespace talvex
