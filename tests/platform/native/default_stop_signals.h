// Ctrl+C and SIGTERM at their default disposition for as long as a test holds this: a test run
// from a script's background job inherits SIGINT ignored, and the program rightly keeps an
// ignored SIGINT ignored, so a test of what the signal does must first make it count.
#pragma once

#include <csignal>

namespace talvex {

class DefaultStopSignals {
 public:
  DefaultStopSignals()
      : interruptBefore_(std::signal(SIGINT, SIG_DFL)),
        terminateBefore_(std::signal(SIGTERM, SIG_DFL)) {}
  ~DefaultStopSignals() {
    std::signal(SIGINT, interruptBefore_);
    std::signal(SIGTERM, terminateBefore_);
  }
  DefaultStopSignals(const DefaultStopSignals&) = delete;
  DefaultStopSignals& operator=(const DefaultStopSignals&) = delete;

 private:
  using Handler = void (*)(int);
  Handler interruptBefore_;
  Handler terminateBefore_;
};

}  // namespace talvex
