// Run errors with the program's numbers and texts, and the step guard that recovers from them.
#pragma once

#include <cstdint>
#include <new>
#include <stdexcept>
#include <string>
#include <utility>

#include "platform/program_stopped.h"

namespace talvex {

enum class ErrorCode : int16_t {
  IllegalFunctionCall = 5,
  Overflow = 6,
  OutOfMemory = 7,
  DivisionByZero = 11,
  InternalError = 51,
  FileNotFound = 53,
  BadFileMode = 54,
  DeviceIoError = 57,
  DiskFull = 61,
  InputPastEndOfFile = 62,
  BadFileName = 64,
  PermissionDenied = 70,
  PathFileAccessError = 75,
};

// The text the program uses for an error number, for example "Overflow" for 6.
const char* errorText(ErrorCode code);

// Holds no text of its own (what() is errorText), so raising one needs no memory: "Out of
// memory" can be raised when none is left.
class RunError : public std::exception {
 public:
  explicit RunError(ErrorCode code) noexcept : code_(code) {}
  const char* what() const noexcept override { return errorText(code_); }
  ErrorCode code() const { return code_; }
  int number() const { return static_cast<int>(code_); }

 private:
  ErrorCode code_;
};

[[noreturn]] void raiseError(ErrorCode code);

// Whether the program-wide recovery is in force (from the first load of the data file on).
struct ErrorRecovery {
  bool installed = false;
};

// Runs one step of an operation. Once the recovery is installed, a run error abandons the rest of
// the step and the operation goes on with its next step. "File not found" is never recovered
// here: it unwinds to the driver, which carries on with the built-in figures. Before the recovery
// is installed every error unwinds. Running out of memory is the run error "Out of memory" and
// any other failure of the library "Internal error", so only a run error or ProgramStopped (the
// run ended from outside, which always passes) ever leaves a step.
template <class Step>
void guardStep(const ErrorRecovery& recovery, Step&& step) {
  try {
    try {
      step();
    } catch (const RunError&) {
      throw;
    } catch (const ProgramStopped&) {
      throw;
    } catch (const std::bad_alloc&) {
      raiseError(ErrorCode::OutOfMemory);
    } catch (const std::length_error&) {
      raiseError(ErrorCode::OutOfMemory);  // a size no allocation can meet
    } catch (const std::exception&) {
      raiseError(ErrorCode::InternalError);
    }
  } catch (const RunError& error) {
    if (!recovery.installed || error.code() == ErrorCode::FileNotFound) throw;
  }
}

// Runs the steps of one operation in order, each under guardStep.
template <class... Steps>
void guardSteps(const ErrorRecovery& recovery, Steps&&... steps) {
  (guardStep(recovery, std::forward<Steps>(steps)), ...);
}

}  // namespace talvex
