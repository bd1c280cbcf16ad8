/*
 * Checks an audio object through the history of plays it keeps, and a synthesizer through the raw
 * samples it returns. A sound has to be loaded under a name before play() accepts it, and the
 * entry then keeps the volume in force at that moment. plays() shows the history and leaves it
 * alone, while takePlayed() hands over only the names added since the last take.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "helpers.h"
#include "platform/null_audio.h"
#include "platform/synth.h"

using platform::NullAudio;
using platform::Pcm;
namespace synth = platform::synth;

namespace {

// Returns the largest distance from zero, or 0 for an empty sound. The work is done in int because
// the magnitude of -32768 does not fit in 16 bits.
int peak(const Pcm& pcm) {
  int p = 0;
  for (std::int16_t s : pcm.samples) p = std::max(p, std::abs(static_cast<int>(s)));
  return p;
}

TEST(NullAudio, RecordsEachPlayWithItsLoopsAndTheVolumeOfTheMoment) {
  testing_platform::QuietLog quiet;
  NullAudio audio;
  audio.load("sndBtn", synth::tone(880, 50, 0.5));
  audio.load("sndMusic", synth::tone(220, 200, 0.3));
  audio.setVolume(0.6);
  audio.play("sndMusic", 9999);
  audio.setVolume(0);
  audio.play("sndBtn");
  audio.play("sndNeverLoaded");
  // Three calls leave two entries, since the name that was never loaded is refused. The first
  // entry keeps 0.6 although the volume was set to 0 afterwards.
  ASSERT_EQ(audio.plays().size(), 2u);
  EXPECT_EQ(audio.plays()[0].name, "sndMusic");
  EXPECT_EQ(audio.plays()[0].loops, 9999);
  EXPECT_DOUBLE_EQ(audio.plays()[0].volume, 0.6);
  EXPECT_DOUBLE_EQ(audio.plays()[1].volume, 0);
  EXPECT_EQ(quiet.errors().size(), 1u) << "the unknown name is logged";

  EXPECT_EQ(audio.takePlayed(), (std::vector<std::string>{"sndMusic", "sndBtn"}));
  EXPECT_TRUE(audio.takePlayed().empty());
  audio.play("sndBtn");
  EXPECT_EQ(audio.takePlayed(), (std::vector<std::string>{"sndBtn"}));
}

// A long run keeps the recent plays only; what was not taken yet is the newest of them.
TEST(NullAudio, KeepsABoundedRecentHistory) {
  NullAudio audio;
  audio.load("a", synth::tone(880, 5, 0.5));
  audio.load("b", synth::tone(440, 5, 0.5));
  audio.play("a");
  EXPECT_EQ(audio.takePlayed(), std::vector<std::string>{"a"});
  // The play taken above is pushed out of the history by this loop, so afterwards everything that
  // is kept counts as not yet taken.
  for (int i = 0; i < 200000; ++i) audio.play("a");
  audio.play("b");
  EXPECT_EQ(audio.plays().size(), NullAudio::kHistory);
  EXPECT_EQ(audio.plays().back().name, "b");
  auto taken = audio.takePlayed();
  ASSERT_EQ(taken.size(), NullAudio::kHistory);
  EXPECT_EQ(taken.back(), "b");
  audio.play("b");
  EXPECT_EQ(audio.takePlayed(), std::vector<std::string>{"b"});
}

TEST(NullAudio, VolumeIsClampedToZeroToOne) {
  NullAudio audio;
  // NaN compares false with every number, so a clamp made of plain comparisons can let it through.
  // Here it has to end as 0.
  const std::pair<double, double> cases[] = {{0.6, 0.6}, {1.5, 1}, {-1, 0}, {std::nan(""), 0}};
  for (auto [asked, kept] : cases) {
    audio.setVolume(asked);
    EXPECT_DOUBLE_EQ(audio.volume(), kept) << asked;
  }
}

TEST(Synth, TonesHaveTheirLengthAreAudibleAndFadeInAndOut) {
  for (auto wave : {synth::Wave::Sine, synth::Wave::Square, synth::Wave::Triangle, synth::Wave::Noise}) {
    Pcm pcm = synth::tone(440, 200, 0.5, wave);
    SCOPED_TRACE(static_cast<int>(wave));
    // 200 ms is a fifth of a second, hence a fifth of the sample rate.
    ASSERT_EQ(pcm.samples.size(), static_cast<std::size_t>(Pcm::kRate / 5));
    // The level is 0.5. The lower bound of 0.4 leaves room for waves whose samples miss the exact
    // crest, and the upper one allows a single step of rounding.
    EXPECT_GT(peak(pcm), 32767 * 0.4);
    EXPECT_LE(peak(pcm), 32767 * 0.5 + 1);
    EXPECT_EQ(pcm.samples.front(), 0);
    EXPECT_EQ(pcm.samples.back(), 0);
  }
  EXPECT_EQ(synth::tone(440, 2, 1).samples.size(), 44u) << "a tone shorter than its envelope";
  EXPECT_EQ(synth::tone(440, 0, 1).samples.size(), 0u);
  EXPECT_EQ(peak(synth::tone(440, 100, 0)), 0);
  EXPECT_EQ(synth::tone(300, 100, 1, synth::Wave::Noise).samples,
            synth::tone(300, 100, 1, synth::Wave::Noise).samples) << "the same on every run";
}

TEST(Synth, ConcatenationAndMixing) {
  Pcm a = synth::tone(440, 100, 0.5), b = synth::silence(50), c = synth::tone(660, 100, 0.5);
  Pcm joined = synth::concat({a, b, c});
  EXPECT_EQ(joined.samples.size(), a.samples.size() + b.samples.size() + c.samples.size());
  EXPECT_EQ(peak(synth::silence(100)), 0);

  // The second sound starts at 200 ms, after the first has ended at 100 ms, so the result lasts
  // 200 + 100 = 300 ms with a gap between them.
  Pcm later = synth::mix(a, c, 200);
  EXPECT_EQ(later.samples.size(), synth::samplesIn(200) + c.samples.size()) << "grows to hold what is mixed in";

  // Two loud square waves in phase saturate instead of wrapping round to negative values.
  Pcm loud = synth::tone(100, 100, 1, synth::Wave::Square, {0, 0});
  Pcm sum = synth::mix(loud, loud);
  EXPECT_EQ(sum.samples.size(), loud.samples.size());
  for (std::size_t i = 0; i < sum.samples.size(); ++i) {
    // Twice 32767 is 65534, which would read as -2 if cut to 16 bits. The negative side stops at
    // -32767, the mirror of the positive limit. Every sample has to be loud for this to hold, so
    // the tone is made without faded ends.
    ASSERT_EQ(sum.samples[i], loud.samples[i] > 0 ? 32767 : -32767) << i;
  }
}

}  // namespace
