// The end of a run from outside, which the core lets through every guard.
#pragma once

#include <exception>

namespace talvex {

// Thrown by a platform from readClock or nextKey when the run must end from outside: the user
// closed the window, or a simulation script is over. The program ends as it does for Q.
class ProgramStopped : public std::exception {
 public:
  const char* what() const noexcept override { return "the program was stopped from outside"; }
};

}  // namespace talvex
