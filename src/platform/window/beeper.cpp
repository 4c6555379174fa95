#include "platform/window/beeper.h"

#include <algorithm>

namespace talvex {
namespace {

constexpr int16_t BEEP_AMPLITUDE = 6000;  // loud enough to notice, well short of clipping
constexpr int PREFERRED_SAMPLE_RATE = 44'100;
constexpr uint64_t CLOSE_GRACE_MS = 250;
constexpr int64_t CLOSE_RECHECK_MS = 20;  // a tone still queued at its closing time

}  // namespace

std::vector<int16_t> squareWave(int sampleRate, int frequencyHz, int durationMs) {
  const int64_t sampleCount = int64_t{sampleRate} * durationMs / 1000;
  std::vector<int16_t> samples(static_cast<size_t>(sampleCount));
  for (int64_t i = 0; i < sampleCount; ++i) {
    // The first half of every period high, the second low, counted in whole samples.
    const bool high = (2 * i * frequencyHz / sampleRate) % 2 == 0;
    samples[static_cast<size_t>(i)] = high ? BEEP_AMPLITUDE : -BEEP_AMPLITUDE;
  }
  return samples;
}

Beeper::~Beeper() {
  close();
}

bool Beeper::openDevice() {
  if (soundUnavailable_) return false;
  // Trying costs milliseconds; a machine that had no sound once is taken to have none.
  soundUnavailable_ = true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  SDL_AudioSpec wanted{};
  wanted.freq = PREFERRED_SAMPLE_RATE;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = 1;
  wanted.samples = 1024;
  SDL_AudioSpec obtained{};
  // No callback: the tone is queued. A device of 0 means no sound here; that is silence.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (device_ == 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  tone_ = squareWave(obtained.freq, BEEP_HZ, BEEP_MS);
  soundUnavailable_ = false;
  return true;
}

void Beeper::beep() {
  if (device_ == 0 && !openDevice()) return;
  const auto toneBytes = static_cast<Uint32>(tone_.size() * sizeof(int16_t));
  // Beeps asked for while one plays join it rather than piling up seconds of sound.
  if (SDL_GetQueuedAudioSize(device_) < toneBytes) {
    SDL_QueueAudio(device_, tone_.data(), toneBytes);
  }
  SDL_PauseAudioDevice(device_, 0);
  closeAfterMs_ = SDL_GetTicks64() + BEEP_MS + CLOSE_GRACE_MS;
}

void Beeper::closeWhenDone() {
  if (device_ == 0 || SDL_GetTicks64() < closeAfterMs_) return;
  if (SDL_GetQueuedAudioSize(device_) != 0) return;
  close();
}

std::optional<int64_t> Beeper::closesInMs() const {
  if (device_ == 0) return std::nullopt;
  const uint64_t now = SDL_GetTicks64();
  const int64_t remaining = closeAfterMs_ > now ? static_cast<int64_t>(closeAfterMs_ - now) : 0;
  return std::max(remaining, CLOSE_RECHECK_MS);
}

void Beeper::close() {
  if (device_ == 0) return;
  SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  device_ = 0;
}

}  // namespace talvex
