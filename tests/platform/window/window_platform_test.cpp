#include "platform/window/window_platform.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/native/default_stop_signals.h"
#include "platform/window/window_test_support.h"

namespace talvex {
namespace {

using std::chrono::milliseconds;
using std::chrono::steady_clock;

void pushKeyDown(SDL_Scancode scancode, Uint16 modifiers) {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.state = SDL_PRESSED;
  event.key.keysym.scancode = scancode;
  event.key.keysym.mod = modifiers;
  SDL_PushEvent(&event);
}

void pushText(const char* typed) {
  SDL_Event event{};
  event.type = SDL_TEXTINPUT;
  std::strncpy(event.text.text, typed, sizeof(event.text.text) - 1);
  SDL_PushEvent(&event);
}

// Polls the keyboard for a while, as the core does while it waits, and collects what came; then
// takes what is still waiting, so that a machine too busy to poll within the span loses nothing.
std::vector<KeyStroke> keysWithin(WindowPlatform& platform, milliseconds span) {
  std::vector<KeyStroke> keys;
  const auto end = steady_clock::now() + span;
  while (steady_clock::now() < end) {
    if (const auto key = platform.nextKey()) keys.push_back(*key);
  }
  while (const auto key = platform.nextKey()) keys.push_back(*key);
  return keys;
}

using WindowPlatformTest = OffscreenVideo;

TEST_F(WindowPlatformTest, OpensAResizableWindowNamedTalvex) {
  WindowPlatform platform;
  SDL_Window* window = platform.window();
  ASSERT_NE(window, nullptr);
  EXPECT_STREQ(SDL_GetWindowTitle(window), "TALVEX");
  EXPECT_TRUE(SDL_GetWindowFlags(window) & SDL_WINDOW_RESIZABLE);
  int minimumWidth = 0, minimumHeight = 0;
  SDL_GetWindowMinimumSize(window, &minimumWidth, &minimumHeight);
  EXPECT_EQ(minimumWidth, SCREEN_WIDTH);
  EXPECT_EQ(minimumHeight, SCREEN_HEIGHT);
  int width = 0, height = 0;
  SDL_GetWindowSize(window, &width, &height);
  EXPECT_EQ(width * SCREEN_HEIGHT, height * SCREEN_WIDTH) << "a whole-number multiple";
}

TEST_F(WindowPlatformTest, KeysArriveInOrderAndFullScreenKeysStayOutOfTheQueue) {
  WindowPlatform platform;
  pushText("q");
  pushKeyDown(SDL_SCANCODE_F11, KMOD_NONE);
  pushKeyDown(SDL_SCANCODE_RETURN, KMOD_LALT);
  pushKeyDown(SDL_SCANCODE_F11, KMOD_NONE);
  pushKeyDown(SDL_SCANCODE_RETURN, KMOD_LALT);
  pushKeyDown(SDL_SCANCODE_UP, KMOD_NONE);
  const std::vector<KeyStroke> expected = {{'q', 0}, {0, 72}};
  EXPECT_EQ(keysWithin(platform, milliseconds(100)), expected);
  // Toggled four times: back to a window.
  EXPECT_FALSE(SDL_GetWindowFlags(platform.window()) & SDL_WINDOW_FULLSCREEN);
  EXPECT_FALSE(platform.fullScreen());
}

TEST_F(WindowPlatformTest, FullScreenStartsFullAndF11GivesBackTheWindowsSize) {
  WindowPlatform platform(WindowOptions{.fullScreen = true});
  EXPECT_TRUE(platform.fullScreen());
  EXPECT_TRUE(SDL_GetWindowFlags(platform.window()) & SDL_WINDOW_FULLSCREEN)
      << "off X11 the window system is asked";
  pushKeyDown(SDL_SCANCODE_F11, KMOD_NONE);
  keysWithin(platform, milliseconds(50));
  EXPECT_FALSE(platform.fullScreen());
  int width = 0, height = 0;
  SDL_GetWindowSize(platform.window(), &width, &height);
  EXPECT_EQ(width * SCREEN_HEIGHT, height * SCREEN_WIDTH) << "the window's own whole scale";
}

// Whether anything but silence reached the sound device (SDL's disk driver writes it to a file).
bool soundWasPlayed(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  char byte = 0;
  while (in.get(byte)) {
    if (byte != 0) return true;
  }
  return false;
}

TEST_F(WindowPlatformTest, ASixteenthWaitingKeyIsDroppedWithABeep) {
  const std::string file =
      testing::TempDir() + "talvex_overflow_beep_" + std::to_string(getpid()) + ".raw";
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
  for (const int typed : {15, 16}) {
    std::remove(file.c_str());
    std::string delivered;
    {
      WindowPlatform platform;
      for (int i = 0; i < typed; ++i) {
        const char one[2] = {static_cast<char>('a' + i), '\0'};
        pushText(one);
      }
      // Nothing is read until all have arrived, as when the core is busy drawing.
      SDL_Delay(20);
      for (const KeyStroke& key : keysWithin(platform, milliseconds(700))) {
        delivered += static_cast<char>(key.character);
      }
      // A beep that was asked for reaches the device, however slowly the machine plays it (a
      // guard of 10 s); without one the 700 ms above were its chance.
      const auto guard = steady_clock::now() + std::chrono::seconds(10);
      while (typed > 15 && !soundWasPlayed(file) && steady_clock::now() < guard) {
        platform.nextKey();
        SDL_Delay(10);
      }
    }
    EXPECT_EQ(delivered, "abcdefghijklmno") << typed << " typed";
    EXPECT_EQ(soundWasPlayed(file), typed > 15) << typed << " typed";
  }
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  unsetenv("SDL_DISKAUDIOFILE");
}

TEST_F(WindowPlatformTest, ClosingTheWindowStopsTheProgram) {
  for (const bool windowEvent : {false, true}) {
    WindowPlatform platform;
    SDL_Event event{};
    if (windowEvent) {
      event.type = SDL_WINDOWEVENT;
      event.window.event = SDL_WINDOWEVENT_CLOSE;
      event.window.windowID = SDL_GetWindowID(platform.window());
    } else {
      event.type = SDL_QUIT;
    }
    SDL_PushEvent(&event);
    EXPECT_THROW(keysWithin(platform, milliseconds(100)), ProgramStopped);
    EXPECT_THROW(platform.readClock(), ProgramStopped);  // and stays stopped
  }
}

TEST_F(WindowPlatformTest, CtrlCAndSigtermStopTheProgram) {
  const DefaultStopSignals defaults;
  for (const int signal : {SIGINT, SIGTERM}) {
    WindowPlatform platform;
    platform.readClock();
    ASSERT_EQ(std::raise(signal), 0) << "caught, so the test lives on";
    EXPECT_THROW(platform.nextKey(), ProgramStopped) << signal;
    EXPECT_THROW(platform.readClock(), ProgramStopped) << signal;
  }
}

TEST_F(WindowPlatformTest, AStopSignalEndsAWaitInProgress) {
  const DefaultStopSignals defaults;
  WindowPlatform platform;
  // The signal comes from another thread while the core waits on the clock, as Ctrl+C does.
  std::thread signaller([] {
    std::this_thread::sleep_for(milliseconds(200));
    kill(getpid(), SIGINT);
  });
  EXPECT_THROW(
      {
        for (;;) platform.readClock();
      },
      ProgramStopped);
  signaller.join();
}

TEST_F(WindowPlatformTest, APresentReachesTheWindowWithinOneTimerStep) {
  WindowPlatform platform;
  std::array<uint8_t, SCREEN_WIDTH * SCREEN_HEIGHT> frame{};
  for (size_t i = 0; i < frame.size(); ++i) frame[i] = static_cast<uint8_t>(i * 7 / 5 % 16);
  const std::array<PixelRect, 2> changed = {PixelRect{0, 0, 640, 240}, PixelRect{0, 240, 640, 240}};
  platform.present({frame.data(), changed});
  // The core reads the clock after presenting; a read a step later must find the frame in the
  // window. That read comes after the step however long the machine kept this test waiting.
  const auto end = steady_clock::now() + milliseconds(54);
  while (steady_clock::now() < end) platform.readClock();
  platform.readClock();
  EXPECT_EQ(platform.screen().store(), frame);
  EXPECT_TRUE(windowShows(platform.window(), frame.data()));
}

TEST_F(WindowPlatformTest, TheClockReadsTheMachineTime) {
  WindowPlatform platform;
  const auto before = std::chrono::system_clock::now();
  const ClockReading reading = platform.readClock();
  const time_t now = std::chrono::system_clock::to_time_t(before);
  std::tm local{};
  localtime_r(&now, &local);
  const int64_t secondOfDay = (local.tm_hour * 60 + local.tm_min) * 60 + local.tm_sec;
  // Within a second of the time taken just before, unless midnight fell in between.
  EXPECT_NEAR(static_cast<double>(reading.microsecondsSinceMidnight) / 1e6,
              static_cast<double>(secondOfDay), 2.0);
}

TEST_F(WindowPlatformTest, RestoringTheDisplayClosesTheWindow) {
  WindowPlatform platform;
  const Uint32 id = SDL_GetWindowID(platform.window());
  platform.restoreDisplay();
  EXPECT_EQ(platform.window(), nullptr);
  EXPECT_EQ(SDL_GetWindowFromID(id), nullptr);
  EXPECT_THROW(platform.nextKey(), ProgramStopped);
}

}  // namespace
}  // namespace talvex
