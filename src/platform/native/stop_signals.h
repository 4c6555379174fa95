// Ctrl+C in the terminal and the system's request to end (SIGTERM; on Windows also closing the
// console, logging off, shutting down) end the program as Q does. The handler only raises a flag,
// which the platform checks where the core polls, and (on POSIX) makes a pipe readable for a wait
// that polls; a small thread turns the request into a wake-up call for a wait inside SDL, so that
// either kind of wait ends at once. posix/stop_signals.cpp and windows/stop_signals.cpp each
// catch their system's requests.
#pragma once

#include <functional>
#include <thread>

namespace talvex {

class StopSignals {
 public:
  // Catches SIGINT and SIGTERM, except a signal that was ignored when the program started (under
  // nohup, or as a background job of a script): that one stays ignored. On Windows: Ctrl+C,
  // Ctrl+Break and the console's close, log-off and shut-down events. One at a time.
  StopSignals();
  // Stops waking and puts the earlier handlers back.
  ~StopSignals();
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;

  // Whether a stop signal has arrived since this object was made.
  bool requested() const;
  // Becomes readable when a stop signal arrives; for poll. -1 on Windows, which has no such wait.
  int wakeFd() const { return wakeRead_; }

  // Calls wake (on a thread of its own) each time a stop signal arrives, until stopWaking.
  void startWaking(std::function<void()> wake);
  // Ends the waking thread; wake is not called any more once this returns. Signals still raise
  // the flag.
  void stopWaking();

 private:
  std::thread waker_;
  int wakeRead_ = -1;
};

}  // namespace talvex
