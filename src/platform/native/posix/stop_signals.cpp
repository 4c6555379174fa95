#include "platform/native/stop_signals.h"

#include <fcntl.h>
#include <semaphore.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <stdexcept>

namespace talvex {
namespace {

// What the handler may touch: a lock-free flag, a semaphore and a pipe, whose post and write are
// safe in a handler.
volatile std::sig_atomic_t stopFlag = 0;
sem_t wakeSemaphore;
int wakeWrite = -1;
std::atomic<bool> installed{false};
std::atomic<bool> wakerEnding{false};
// The actions the program found, put back at the end.
struct sigaction previousInterrupt {};
struct sigaction previousTerminate {};
bool interruptCaught = false;
bool terminateCaught = false;

extern "C" void onStopSignal(int) {
  const int savedErrno = errno;
  stopFlag = 1;
  sem_post(&wakeSemaphore);
  const char byte = 1;
  // A full pipe (many signals) is readable already.
  [[maybe_unused]] const ssize_t written = write(wakeWrite, &byte, 1);
  errno = savedErrno;
}

// Installs the handler unless the signal was ignored; keeps the earlier action to restore.
bool catchUnlessIgnored(int signal, struct sigaction& previous) {
  sigaction(signal, nullptr, &previous);
  if (previous.sa_handler == SIG_IGN) return false;
  struct sigaction action {};
  action.sa_handler = onStopSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no SA_RESTART: a wait in progress returns, to look at the flag
  sigaction(signal, &action, nullptr);
  return true;
}

}  // namespace

StopSignals::StopSignals() {
  if (installed.exchange(true)) throw std::logic_error("stop signals are already caught");
  stopFlag = 0;
  sem_init(&wakeSemaphore, 0, 0);
  int ends[2] = {-1, -1};
  if (pipe2(ends, O_NONBLOCK | O_CLOEXEC) == 0) {
    wakeRead_ = ends[0];
    wakeWrite = ends[1];
  }
  interruptCaught = catchUnlessIgnored(SIGINT, previousInterrupt);
  terminateCaught = catchUnlessIgnored(SIGTERM, previousTerminate);
}

StopSignals::~StopSignals() {
  stopWaking();
  if (interruptCaught) sigaction(SIGINT, &previousInterrupt, nullptr);
  if (terminateCaught) sigaction(SIGTERM, &previousTerminate, nullptr);
  sem_destroy(&wakeSemaphore);
  if (wakeRead_ >= 0) {
    close(wakeRead_);
    close(wakeWrite);
    wakeWrite = -1;
  }
  installed = false;
}

bool StopSignals::requested() const {
  return stopFlag != 0;
}

void StopSignals::startWaking(std::function<void()> wake) {
  stopWaking();
  wakerEnding = false;
  waker_ = std::thread([wake = std::move(wake)] {
    for (;;) {
      while (sem_wait(&wakeSemaphore) != 0 && errno == EINTR) {
      }
      if (wakerEnding) return;
      wake();
    }
  });
}

void StopSignals::stopWaking() {
  if (!waker_.joinable()) return;
  wakerEnding = true;
  sem_post(&wakeSemaphore);
  waker_.join();
}

}  // namespace talvex
