// The two sounds made in code, and the mixer that plays them together.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/desktop/Synth.h"

namespace {
using platform::desktop::Mixer;
using platform::desktop::Samples;
using platform::desktop::SynthesizeClip;

// The largest distance from zero, so negative swings count as well; 0 for no samples.
float Peak(const Samples& s) {
  float p = 0;
  for (float v : s) p = std::max(p, std::abs(v));
  return p;
}

// Lengths are checked in seconds, so the same bounds hold at every rate: at 44100 a click must
// have more than 441 and fewer than 4410 samples.
TEST(Sound, TheClickIsShortAndTheWinLongerBothAudibleAndInRange) {
  for (int rate : {22050, 44100, 48000}) {
    Samples click = SynthesizeClip("click", rate);
    Samples win = SynthesizeClip("win", rate);
    const double clickSeconds = static_cast<double>(click.size()) / rate;
    const double winSeconds = static_cast<double>(win.size()) / rate;
    EXPECT_GT(clickSeconds, 0.01);
    EXPECT_LT(clickSeconds, 0.1);
    EXPECT_GT(winSeconds, 0.5);
    EXPECT_LT(winSeconds, 2.0);
    for (const Samples* s : {&click, &win}) {
      EXPECT_GT(Peak(*s), 0.1f);
      EXPECT_LE(Peak(*s), 1.0f);
      // Starts from silence and has died away at its end: no click of its own.
      EXPECT_LT(std::abs(s->front()), 0.05f);
      EXPECT_LT(std::abs(s->back()), 0.05f);
    }
  }
}

// An empty result, not an error, is the answer to a name or rate that cannot be used.
TEST(Sound, AnUnknownClipOrRateGivesNothing) {
  EXPECT_TRUE(SynthesizeClip("fanfare", 44100).empty());
  EXPECT_TRUE(SynthesizeClip("", 44100).empty());
  EXPECT_TRUE(SynthesizeClip("click", 0).empty());
}

TEST(Sound, TheMixerSumsOverlappingSoundsHoldsThemInRangeAndLetsThemGo) {
  Mixer m;
  m.Play(std::make_shared<const Samples>(Samples{0.5f, 0.5f, 0.5f, 0.5f}));
  m.Play(std::make_shared<const Samples>(Samples{0.2f, 0.7f}));
  m.Play(std::make_shared<const Samples>(Samples{}));  // nothing to play
  m.Play(nullptr);
  EXPECT_EQ(m.playing(), 2u);
  // Filled with 9, a value outside the range, so a sample that Mix left alone or added to would
  // show.
  float out[3] = {9, 9, 9};
  m.Mix(out, 3);
  EXPECT_FLOAT_EQ(out[0], 0.7f);
  EXPECT_FLOAT_EQ(out[1], 1.0f);  // 1.2 held to 1
  EXPECT_FLOAT_EQ(out[2], 0.5f);
  EXPECT_EQ(m.playing(), 1u);
  // The longer sound goes on from its fourth and last sample, 0.5; the rest of the buffer is
  // silence.
  m.Mix(out, 3);
  EXPECT_FLOAT_EQ(out[0], 0.5f);
  EXPECT_FLOAT_EQ(out[1], 0.0f);
  EXPECT_EQ(m.playing(), 0u);
  // With nothing left to play, Mix still has to deliver silence.
  m.Mix(out, 3);
  EXPECT_FLOAT_EQ(out[2], 0.0f);
}
}  // namespace

#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/desktop/SdlSound.h"

namespace {
using platform::desktop::SdlSound;

TEST(SoundOutput, PlaysTheGamesClipsThroughAnAudioDeviceUntilTheyEnd) {
  // SDL's stand-in device takes samples at the real rate and sends them nowhere.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  // Created after the variable is set, because SDL reads it when it opens its audio.
  SdlSound sound;
  ASSERT_TRUE(sound.hasDevice());
  sound.Emit("click");
  sound.Emit("win");
  sound.Emit("no such clip");
  EXPECT_EQ(sound.playing(), 2u);
  // The win lasts under two seconds; the limit makes a device that stops taking samples fail the
  // test instead of hanging it.
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (sound.playing() > 0 && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(sound.playing(), 0u);
}

// The last argument of setenv replaces the "dummy" an earlier test may have left in this process.
// Emit without a device must queue nothing.
TEST(SoundOutput, WithoutAnAudioDeviceTheGameIsSilentAndCarriesOn) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  SdlSound sound;
  EXPECT_FALSE(sound.hasDevice());
  sound.Emit("click");
  EXPECT_EQ(sound.playing(), 0u);
}
}  // namespace
