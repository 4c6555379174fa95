#include "platform/window/beeper.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace talvex {
namespace {

// The number of times the signal crosses between high and low.
int signChanges(const std::vector<int16_t>& samples, size_t first, size_t last) {
  int changes = 0;
  for (size_t i = first + 1; i <= last; ++i) {
    if ((samples[i] > 0) != (samples[i - 1] > 0)) ++changes;
  }
  return changes;
}

TEST(Beeper, SquareWaveHasTheRequestedPitchAndLength) {
  const std::vector<int16_t> wave = squareWave(44'100, 900, 330);
  ASSERT_EQ(wave.size(), 14'553u);  // 0.33 s of 44,100 samples a second
  EXPECT_GT(wave.front(), 0);
  // 900 periods a second, two crossings each: 594 in 0.33 s, give or take the last half period.
  EXPECT_NEAR(signChanges(wave, 0, wave.size() - 1), 594, 1);
  for (int16_t sample : wave) ASSERT_TRUE(sample == wave.front() || sample == -wave.front());
}

class AudioDriver : public testing::Test {
 protected:
  void use(const char* driver) {
    if (const char* old = std::getenv("SDL_AUDIODRIVER")) old_ = old;
    setenv("SDL_AUDIODRIVER", driver, 1);
  }
  void TearDown() override {
    if (old_.empty()) {
      unsetenv("SDL_AUDIODRIVER");
    } else {
      setenv("SDL_AUDIODRIVER", old_.c_str(), 1);
    }
    unsetenv("SDL_DISKAUDIOFILE");
  }

 private:
  std::string old_;
};

std::vector<int16_t> samplesIn(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), {}};
  std::vector<int16_t> samples(bytes.size() / 2);
  if (!samples.empty()) std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
  return samples;
}

// The device has played a tone to its end: silence follows it for a whole buffer of 1,024
// samples.
bool toneEnded(const std::vector<int16_t>& samples) {
  const auto last =
      std::find_if(samples.rbegin(), samples.rend(), [](int16_t s) { return s != 0; });
  return last != samples.rend() && last - samples.rbegin() >= 1024;
}

TEST_F(AudioDriver, ABeepPlaysThroughTheSoundDevice) {
  const std::string file = testing::TempDir() + "talvex_beep_" + std::to_string(getpid()) + ".raw";
  std::remove(file.c_str());
  use("disk");  // SDL's disk driver writes the samples it plays to a file
  setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
  {
    Beeper beeper;
    beeper.beep();
    // Until the tone has played out, however slowly the machine plays it (a guard of 10 s).
    for (int waited = 0; waited < 10000 && !toneEnded(samplesIn(file)); waited += 20) {
      SDL_Delay(20);
      beeper.closeWhenDone();
    }
  }
  const std::vector<int16_t> samples = samplesIn(file);
  ASSERT_FALSE(samples.empty()) << "no sound was written to " << file;

  size_t first = 0, last = samples.size();
  while (first < samples.size() && samples[first] == 0) ++first;
  ASSERT_LT(first, samples.size()) << "only silence was played";
  while (samples[last - 1] == 0) --last;
  const double seconds = static_cast<double>(last - first) / 44'100;
  EXPECT_NEAR(seconds, 0.33, 0.01);
  const double hertz = signChanges(samples, first, last - 1) / 2.0 / seconds;
  EXPECT_NEAR(hertz, 900, 10);
}

TEST_F(AudioDriver, WithoutSoundTheBeepIsSilence) {
  use("no-such-driver");
  Beeper beeper;
  EXPECT_NO_THROW(beeper.beep());
  EXPECT_NO_THROW(beeper.closeWhenDone());
}

}  // namespace
}  // namespace talvex
