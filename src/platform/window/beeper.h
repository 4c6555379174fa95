// The PC speaker's beep through SDL audio: a square wave of about 900 Hz for a third of a second.
// Where there is no sound device the beep is silence and nothing fails.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace talvex {

constexpr int BEEP_HZ = 900;
constexpr int BEEP_MS = 330;

// One period after another of a square wave, as signed 16-bit samples.
std::vector<int16_t> squareWave(int sampleRate, int frequencyHz, int durationMs);

class Beeper {
 public:
  Beeper() = default;
  ~Beeper();
  Beeper(const Beeper&) = delete;
  Beeper& operator=(const Beeper&) = delete;

  // Starts SDL's audio by itself, so that a machine without sound still gets its window and
  // a failure there costs only the sound.
  void beep();
  // Closes the device and SDL's audio once the tone has played: open, they keep threads waking
  // the machine (playing silence, watching for devices), which an idle clock should not do.
  // Cheap; call it often.
  void closeWhenDone();
  // In how many milliseconds closeWhenDone() should next look (at least a few, so that a tone
  // still playing is not watched without a pause); nothing while the device is closed.
  std::optional<int64_t> closesInMs() const;

 private:
  bool openDevice();
  void close();

  bool soundUnavailable_ = false;
  SDL_AudioDeviceID device_ = 0;
  std::vector<int16_t> tone_;
  uint64_t closeAfterMs_ = 0;
};

}  // namespace talvex
