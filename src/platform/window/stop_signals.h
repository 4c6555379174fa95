// Ctrl+C in the terminal (SIGINT) and SIGTERM end the program as Q does. The handler only raises
// a flag, which the platform checks where the core polls, and makes a pipe readable for a wait
// that polls; a small thread turns the signal into a wake-up call for a wait inside SDL, so that
// either kind of wait ends at once.
#pragma once

#include <csignal>
#include <functional>
#include <thread>

namespace talvex {

class StopSignals {
 public:
  // Catches SIGINT and SIGTERM, except a signal that was ignored when the program started (under
  // nohup, or as a background job of a script): that one stays ignored. One at a time.
  StopSignals();
  // Stops waking and puts the earlier handlers back.
  ~StopSignals();
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;

  // Whether a stop signal has arrived since this object was made.
  bool requested() const;
  // Becomes readable when a stop signal arrives; for poll.
  int wakeFd() const { return wakeRead_; }

  // Calls wake (on a thread of its own) each time a stop signal arrives, until stopWaking.
  void startWaking(std::function<void()> wake);
  // Ends the waking thread; wake is not called any more once this returns. Signals still raise
  // the flag.
  void stopWaking();

 private:
  struct sigaction previousInterrupt_ {};
  struct sigaction previousTerminate_ {};
  bool interruptCaught_ = false;
  bool terminateCaught_ = false;
  std::thread waker_;
  int wakeRead_ = -1;
};

}  // namespace talvex
