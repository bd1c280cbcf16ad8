#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "helpers.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/synth.h"

using platform::SdlAudio;
namespace synth = platform::synth;

namespace {

// SDL's dummy driver plays into nothing, like a machine without a sound card that still mixes.
struct AudioDriver {
  explicit AudioDriver(const char* name) { ::setenv("SDL_AUDIODRIVER", name, 1); }
  ~AudioDriver() { ::unsetenv("SDL_AUDIODRIVER"); }
};

TEST(SdlAudio, PlaysLoopsAndAppliesTheVolumeAtOnceToWhatIsPlaying) {
  testing_platform::QuietLog quiet;
  AudioDriver driver("dummy");
  SdlAudio audio;
  // Loaded and set before the device opens: kept until it does.
  audio.load("sndMusic", synth::tone(220, 500, 0.3));
  audio.setVolume(0.6);
  EXPECT_FALSE(audio.hasDevice());
  audio.open();
  ASSERT_TRUE(audio.hasDevice()) << (quiet.warnings().empty() ? "" : quiet.warnings()[0]);
  audio.load("sndBtn", synth::tone(880, 500, 0.5));
  audio.play("sndMusic", 9999);
  audio.play("sndBtn");
  EXPECT_EQ(Mix_Playing(-1), 2);
  for (int channel = 0; channel < Mix_AllocateChannels(-1); ++channel) {
    if (Mix_Playing(channel)) {
      EXPECT_EQ(Mix_Volume(channel, -1), 77) << channel;  // 0.6 of 128
    }
  }
  audio.setVolume(0);
  for (int channel = 0; channel < Mix_AllocateChannels(-1); ++channel) {
    if (Mix_Playing(channel)) {
      EXPECT_EQ(Mix_Volume(channel, -1), 0) << channel;
    }
  }
  audio.play("sndNeverLoaded");
  EXPECT_EQ(quiet.errors().size(), 1u);
  audio.stopAll();
  EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST(SdlAudio, WithoutADeviceItSaysSoOnceAndStaysSilent) {
  // No driver at all, and a driver whose device is not there.
  for (const char* device : {"", "no-such-device"}) {
    testing_platform::QuietLog quiet;
    AudioDriver driver(*device ? "alsa" : "no-such-driver");
    ::setenv("AUDIODEV", device, 1);
    SdlAudio audio;
    audio.load("sndMusic", synth::tone(220, 50, 0.3));
    audio.open();
    audio.open();  // tried once, logged once
    EXPECT_FALSE(audio.hasDevice()) << device;
    audio.play("sndMusic", 3);
    audio.load("sndBtn", synth::tone(880, 50, 0.5));
    audio.play("sndBtn");
    audio.setVolume(0.6);
    audio.stopAll();
    EXPECT_DOUBLE_EQ(audio.volume(), 0.6);
    // A warning: the game plays on, silently.
    EXPECT_EQ(quiet.warnings().size(), 1u) << device;
    EXPECT_TRUE(quiet.errors().empty()) << device;
    ::unsetenv("AUDIODEV");
  }
}

}  // namespace
