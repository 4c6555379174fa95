/*
 * Raises real signals in the test process to check that a StopSignals object catches them, sets
 * its flag and calls the waking function, and that it leaves ignored signals alone. Handlers
 * belong to the whole process, so the tests start from default dispositions and put the earlier
 * ones back afterwards.
 */
#include "platform/native/stop_signals.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <csignal>
#include <mutex>

#include "platform/native/default_stop_signals.h"

namespace talvex {
namespace {

using HandlerFunction = void (*)(int);

HandlerFunction currentHandler(int signal) {
  // The word struct is needed because the function sigaction hides the type of the same name. A
  // null new action makes the call a pure query, whereas std::signal could only tell the handler
  // by replacing it.
  struct sigaction action {};
  sigaction(signal, nullptr, &action);
  return action.sa_handler;
}

class StopSignalsTest : public testing::TestWithParam<int> {
  DefaultStopSignals defaults_;
};

TEST_P(StopSignalsTest, ASignalRaisesTheFlagAndWakesOnce) {
  const int signal = GetParam();
  std::mutex mutex;
  std::condition_variable woken;
  int wakes = 0;
  {
    StopSignals stop;
    EXPECT_FALSE(stop.requested());
    stop.startWaking([&] {
      const std::lock_guard lock(mutex);
      ++wakes;
      woken.notify_all();
    });
    ASSERT_EQ(std::raise(signal), 0);  // the process lives on: the signal is caught
    EXPECT_TRUE(stop.requested());
    // raise returns only after the handler has run, so the flag could be read at once, but the
    // wake may come later. This lock is declared after stop and so is released before stop is
    // destroyed.
    std::unique_lock lock(mutex);
    // A guard against hanging, not a measure of speed.
    EXPECT_TRUE(woken.wait_for(lock, std::chrono::seconds(10), [&] { return wakes > 0; }));
  }
  // Read without the mutex, which holds only if no wake can run once stop is gone.
  EXPECT_EQ(wakes, 1);
  EXPECT_EQ(currentHandler(signal), SIG_DFL) << "the earlier handler is back";
}

TEST_P(StopSignalsTest, AnIgnoredSignalStaysIgnored) {
  const int signal = GetParam();
  // Must come before StopSignals is made, since it is the disposition found then that decides.
  std::signal(signal, SIG_IGN);  // as under nohup, or in a script's background job
  {
    StopSignals stop;
    EXPECT_EQ(currentHandler(signal), SIG_IGN);
    ASSERT_EQ(std::raise(signal), 0);
    EXPECT_FALSE(stop.requested());
  }
  EXPECT_EQ(currentHandler(signal), SIG_IGN);
  std::signal(signal, SIG_DFL);
}

INSTANTIATE_TEST_SUITE_P(InterruptAndTerminate, StopSignalsTest, testing::Values(SIGINT, SIGTERM),
                         [](const testing::TestParamInfo<int>& param) {
                           return param.param == SIGINT ? std::string("SIGINT")
                                                        : std::string("SIGTERM");
                         });

TEST(StopSignals, EachNewWatchStartsUnstopped) {
  // Without this an inherited ignored SIGINT would leave the first flag down.
  const DefaultStopSignals defaults;
  {
    StopSignals first;
    std::raise(SIGINT);
    ASSERT_TRUE(first.requested());
  }
  StopSignals second;
  EXPECT_FALSE(second.requested());
}

TEST(StopSignals, OnlyOneAtATime) {
  StopSignals first;
  EXPECT_THROW(StopSignals second, std::logic_error);
}

}  // namespace
}  // namespace talvex
