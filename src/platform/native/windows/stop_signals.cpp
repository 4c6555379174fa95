// Windows sends Ctrl+C, Ctrl+Break and the console's close, log-off and shut-down as console
// events, each on a thread of its own. Ctrl+C that the starting process disabled (a program
// started in a new process group) never arrives, and so stays ignored as on POSIX.
#include "platform/native/stop_signals.h"

#include <windows.h>

#include <atomic>
#include <stdexcept>

namespace talvex {
namespace {

// After a close, log-off or shut-down event Windows ends the process as soon as the handler
// returns (and after 5 s at the latest): the handler waits this long for the program to end.
constexpr DWORD CLOSE_GRACE_MS = 4'000;

std::atomic<bool> stopFlag{false};
std::atomic<bool> installed{false};
std::atomic<bool> wakerEnding{false};
// Made once and kept for the process: a handler thread may still wait on them after the end.
HANDLE wakeSemaphore = nullptr;
HANDLE programEnded = nullptr;

void raiseStop() {
  stopFlag = true;
  ReleaseSemaphore(wakeSemaphore, 1, nullptr);
}

BOOL WINAPI onConsoleEvent(DWORD event) {
  switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
      raiseStop();
      return TRUE;
    case CTRL_CLOSE_EVENT:
    case CTRL_LOGOFF_EVENT:
    case CTRL_SHUTDOWN_EVENT:
      raiseStop();
      WaitForSingleObject(programEnded, CLOSE_GRACE_MS);
      return TRUE;
    default:
      return FALSE;
  }
}

}  // namespace

StopSignals::StopSignals() {
  if (installed.exchange(true)) throw std::logic_error("stop signals are already caught");
  if (wakeSemaphore == nullptr) wakeSemaphore = CreateSemaphoreW(nullptr, 0, LONG_MAX, nullptr);
  if (programEnded == nullptr) programEnded = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  ResetEvent(programEnded);
  stopFlag = false;
  SetConsoleCtrlHandler(onConsoleEvent, TRUE);
}

StopSignals::~StopSignals() {
  stopWaking();
  SetEvent(programEnded);
  SetConsoleCtrlHandler(onConsoleEvent, FALSE);
  installed = false;
}

bool StopSignals::requested() const {
  return stopFlag;
}

void StopSignals::startWaking(std::function<void()> wake) {
  stopWaking();
  wakerEnding = false;
  waker_ = std::thread([wake = std::move(wake)] {
    for (;;) {
      WaitForSingleObject(wakeSemaphore, INFINITE);
      if (wakerEnding) return;
      wake();
    }
  });
}

void StopSignals::stopWaking() {
  if (!waker_.joinable()) return;
  wakerEnding = true;
  ReleaseSemaphore(wakeSemaphore, 1, nullptr);
  waker_.join();
}

}  // namespace talvex
