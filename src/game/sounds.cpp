/*
 * Synthesises the game's sounds from short recipes instead of loading recordings. Small helpers
 * wrap the synthesiser's tone, silence, join and mix calls, and the recipes in one table combine
 * them under the sound's field name. A request by name runs the matching recipe the first time and
 * is answered from a process-wide store after that. The list of names is taken from the same
 * table, so a new row is enough to add a sound to both.
 */
#include "game/sounds.h"

#include <cctype>
#include <cmath>
#include <functional>
#include <map>

#include "platform/synth.h"

namespace game {
namespace {

using platform::Pcm;
using namespace platform::synth;

// The envelope is a fade in and a fade out in milliseconds. Very short sounds pass their own
// values because the default decay of 40 would outlast them: the 15 ms of "sndTick" use a decay of
// 10.
Pcm t(double hz, int ms, double vol, Wave w = Wave::Sine, int attack = 5, int decay = 40) {
  return tone(hz, ms, vol, w, {attack, decay});
}
// Noise whose pitch is how often it changes value: low pitches rumble, high ones hiss.
Pcm hiss(double pitch, int ms, double vol, int decay = 60) { return tone(pitch, ms, vol, Wave::Noise, {3, decay}); }
Pcm gap(int ms) { return silence(ms); }
Pcm seq(std::vector<Pcm> parts) { return concat(parts); }
// Lays b over a, starting at the given number of milliseconds into a. With the default of 0 both
// start together.
Pcm over(Pcm a, const Pcm& b, int at = 0) { return mix(std::move(a), b, at); }
// The volume applies to each voice and the voices add up: three tones at 0.12, as in "sndGlass",
// can reach 0.36 together. Mixing starts from an empty Pcm, so this relies on mix lengthening its
// first argument to fit the second.
Pcm chord(std::initializer_list<double> hz, int ms, double vol, Wave w = Wave::Sine, int decay = 40) {
  Pcm out;
  for (double f : hz) out = mix(std::move(out), t(f, ms, vol, w, 3, decay));
  return out;
}
// A tone sliding from one pitch to another, in short steps.
Pcm glide(double from, double to, int ms, double vol, Wave w = Wave::Square) {
  // Each step holds one steady pitch for 10 ms, so a 120 ms slide is made of 12 tones.
  constexpr int kStep = 10;
  std::vector<Pcm> steps;
  // The pitch is taken at the start of each step, so k stays below 1 and the target is approached
  // but not reached. Sliding from 70 to 110 over 800 ms, the last step starts at 790 with k =
  // 0.9875 and sounds at 109.5.
  for (int done = 0; done < ms; done += kStep) {
    double k = static_cast<double>(done) / ms;
    // Cuts the last step to what is left, so the total is exactly ms: a length of 25 gives steps
    // of 10, 10 and 5.
    int len = std::min(kStep, ms - done);
    // Only the last step fades out, and below only the first fades in. An envelope on every step
    // would make the slide pulse at each join.
    int fadeOut = done + kStep >= ms ? len : 0;
    steps.push_back(tone(from + (to - from) * k, len, vol, w, {done == 0 ? 3 : 0, fadeOut}));
  }
  return concat(steps);
}
Pcm thump(double hz = 90, int ms = 90, double vol = 0.5) { return t(hz, ms, vol, Wave::Sine, 2, 80); }

// A door, drawer or lid: a creak or slide, then the knock of it reaching its end.
Pcm opening(double creakFrom, double creakTo, int ms, double vol) {
  // The knock starts 40 ms before the creak ends and rings past it: with 520 ms it runs from 480
  // to 560. A length under 40 would give a negative start. Creak and hiss are scaled down from vol
  // so that the knock stands out.
  return over(glide(creakFrom, creakTo, ms, vol * 0.35), over(hiss(400, ms, vol * 0.25), thump(110, 80, vol), ms - 40));
}
// The hiss fades over its second half while the knock comes in 60 ms before its end, so ms must be
// at least 60. For 200 ms the knock runs from 140 to 250.
Pcm closing(double pitch, int ms, double vol) { return over(hiss(pitch, ms, vol * 0.3, ms / 2), thump(80, 110, vol), ms - 60); }

Pcm music() {
  // A calm A minor loop: a melody in eighths over one bass note per bar, 9.6 s long.
  constexpr double A2 = 110, F2 = 87.31, G2 = 98, C3 = 130.81;
  // R is a rest, not a pitch. The exact comparison with it below works because both sides are the
  // same constant zero.
  constexpr double G4 = 392, A4 = 440, C5 = 523.25, D5 = 587.33, E5 = 659.25, G5 = 783.99, R = 0;
  const double melody[] = {E5, D5, C5, A4, C5, D5, E5, G5, E5, D5, C5, D5, E5, R,  A4, R,
                           A4, C5, D5, E5, G5, E5, D5, C5, D5, C5, A4, G4, A4, R,  R,  R};
  // Eight notes of 1200 ms last as long as the 32 melody entries of 300 ms, 9600 ms each. Four
  // melody entries must be added or removed with every bass note, or the two parts end apart and
  // the loop point shifts.
  const double bass[] = {A2, F2, C3, G2, A2, F2, G2, A2};
  std::vector<Pcm> lead, low;
  for (double f : melody) lead.push_back(f == R ? gap(300) : t(f, 300, 0.13, Wave::Triangle, 10, 140));
  // Each bass note carries a quieter tone an octave higher, 220 over 110 for A2, which gives the
  // low note more definition.
  for (double f : bass) low.push_back(over(t(f, 1200, 0.10, Wave::Sine, 40, 400), t(f * 2, 1200, 0.03, Wave::Triangle, 40, 400)));
  return over(concat(lead), concat(low));
}

using Recipe = std::function<Pcm()>;
// The recipe is stored as a function, so building the table makes no audio; the samples come into
// being when make is called.
struct Sound {
  const char* name;
  Recipe make;
};

// The row order is the order soundNames reports, so "sndMusic" has to stay first. Names are
// matched exactly, including case, and of two rows with one name only the first would be played.
const Sound kSounds[] = {
    {"sndMusic", music},
    {"sndBeep", [] { return t(1046, 90, 0.3, Wave::Square, 2, 20); }},
    {"sndBeepreset", [] { return seq({t(784, 90, 0.3, Wave::Square, 2, 20), gap(30), t(1175, 160, 0.3, Wave::Square, 2, 60)}); }},
    {"sndBtn", [] { return over(t(700, 45, 0.35, Wave::Sine, 1, 35), t(1400, 20, 0.1, Wave::Triangle, 1, 15)); }},
    {"sndGetitem", [] { return seq({t(660, 70, 0.3, Wave::Triangle, 2, 30), t(880, 70, 0.3, Wave::Triangle, 2, 30), t(1320, 160, 0.3, Wave::Triangle, 2, 120)}); }},
    {"sndOpendrwr1", [] { return over(hiss(900, 260, 0.3, 80), thump(140, 70, 0.4), 200); }},
    {"sndClosedrwr1", [] { return closing(700, 200, 0.45); }},
    {"sndOpendoor", [] { return opening(180, 320, 520, 0.5); }},
    {"sndClosed", [] { return seq({thump(120, 90, 0.55), gap(60), thump(110, 110, 0.5)}); }},
    {"sndTick", [] { return t(2200, 15, 0.3, Wave::Square, 1, 10); }},
    {"sndOpenbook", [] { return seq({hiss(5000, 160, 0.18, 120), thump(200, 50, 0.2)}); }},
    {"sndClosebook", [] { return seq({hiss(4000, 90, 0.15, 60), thump(160, 80, 0.45)}); }},
    {"sndLap1", [] { return seq({t(523, 110, 0.25), t(659, 110, 0.25), t(784, 220, 0.25, Wave::Sine, 5, 160)}); }},
    {"sndMove1", [] { return over(hiss(350, 420, 0.3, 150), glide(70, 60, 420, 0.12)); }},
    {"sndOpenbox", [] { return opening(300, 420, 260, 0.4); }},
    {"sndClosebox", [] { return closing(900, 160, 0.45); }},
    {"sndOpencloset", [] { return opening(220, 300, 420, 0.45); }},
    {"sndClosecloset", [] { return closing(600, 260, 0.5); }},
    {"sndLock", [] { return seq({t(1600, 12, 0.4, Wave::Square, 1, 8), gap(40), t(900, 18, 0.4, Wave::Square, 1, 12)}); }},
    {"sndClick", [] { return t(1250, 22, 0.35, Wave::Square, 1, 16); }},
    {"sndPaper", [] { return hiss(7000, 260, 0.14, 180); }},
    {"sndBlade", [] { return over(hiss(9000, 220, 0.15, 150), glide(2400, 3600, 220, 0.08, Wave::Sine)); }},
    {"sndSaw", [] { return seq({hiss(2500, 110, 0.25), gap(30), hiss(2000, 110, 0.25), gap(30), hiss(2500, 110, 0.25), gap(30), hiss(2000, 110, 0.25)}); }},
    {"sndMovechair", [] { return over(hiss(450, 380, 0.25, 120), glide(140, 110, 380, 0.12)); }},
    {"sndOpenwardrobe", [] { return opening(150, 260, 600, 0.5); }},
    {"sndClosewardrobe", [] { return closing(500, 320, 0.55); }},
    {"sndWater1", [] { return seq({t(420, 50, 0.2), t(640, 40, 0.2), gap(30), t(520, 60, 0.2), t(880, 40, 0.2), gap(20), t(700, 50, 0.2)}); }},
    {"sndClean", [] { return seq({hiss(6000, 120, 0.15), hiss(4500, 120, 0.15), hiss(6000, 120, 0.15)}); }},
    {"sndScratch", [] { return seq({hiss(3500, 60, 0.3), gap(40), hiss(3000, 60, 0.3), gap(40), hiss(3500, 80, 0.3)}); }},
    {"sndSpill", [] { return hiss(1500, 650, 0.3, 500); }},
    {"sndOpenfridge", [] { return over(hiss(1200, 220, 0.2, 160), t(60, 600, 0.15, Wave::Square, 100, 200), 120); }},
    {"sndClosefridge", [] { return over(hiss(800, 150, 0.2, 100), thump(90, 120, 0.5), 100); }},
    {"sndCoffe", [] { return over(hiss(600, 700, 0.12, 200), seq({t(300, 40, 0.15), gap(80), t(360, 40, 0.15), gap(60), t(330, 40, 0.15)})); }},
    {"sndPaperflip", [] { return seq({hiss(6500, 70, 0.18), gap(50), hiss(6500, 70, 0.18), gap(50), hiss(6500, 70, 0.18)}); }},
    {"sndGun", [] { return over(hiss(3000, 180, 0.5, 160), thump(70, 160, 0.6)); }},
    {"sndGlass", [] { return chord({2500, 3700, 5200}, 500, 0.12, Wave::Sine, 460); }},
    {"sndIron", [] { return chord({440, 1108, 1760}, 600, 0.15, Wave::Triangle, 560); }},
    {"sndToy", [] { return seq({glide(1100, 1600, 120, 0.2, Wave::Sine), glide(1600, 1200, 120, 0.2, Wave::Sine)}); }},
    {"sndWater2", [] { return over(hiss(2000, 500, 0.3, 420), t(250, 120, 0.2), 20); }},
    {"sndSpray", [] { return hiss(11000, 450, 0.2, 100); }},
    {"sndGun2", [] { return glide(1800, 300, 260, 0.25); }},
    {"sndHorn", [] { return chord({330, 415}, 520, 0.18, Wave::Square, 80); }},
    {"sndSword", [] { return seq({hiss(8000, 120, 0.2, 80), t(2000, 380, 0.15, Wave::Triangle, 2, 360)}); }},
    {"sndBall", [] { return seq({thump(160, 70, 0.5), gap(180), thump(170, 60, 0.4), gap(110), thump(180, 50, 0.3), gap(60), thump(190, 40, 0.2)}); }},
    {"sndCoin", [] { return seq({t(988, 80, 0.25, Wave::Square, 1, 10), t(1319, 300, 0.25, Wave::Square, 1, 260)}); }},
    {"sndWhip", [] { return seq({glide(600, 2400, 120, 0.08, Wave::Sine), hiss(5000, 60, 0.5, 50)}); }},
    {"sndLighter", [] { return seq({t(3000, 10, 0.4, Wave::Square, 1, 5), gap(40), hiss(2500, 350, 0.15, 200)}); }},
    {"sndCar", [] { return over(glide(70, 110, 800, 0.2), hiss(300, 800, 0.15, 200)); }},
    {"sndCrash", [] { return over(hiss(2200, 700, 0.5, 600), thump(60, 250, 0.6)); }},
    {"sndZip", [] { return seq({hiss(2500, 50, 0.22), hiss(3000, 50, 0.22), hiss(3500, 50, 0.22), hiss(4000, 60, 0.22)}); }},
    {"sndFlush", [] { return over(hiss(700, 1200, 0.3, 700), hiss(1800, 900, 0.12, 600), 150); }},
};

}  // namespace

// The vector is built on the first call and lives as long as the process, so the returned span and
// the names in it stay valid for callers that keep them.
std::span<const char* const> soundNames() {
  static const std::vector<const char*> names = [] {
    std::vector<const char*> n;
    for (const auto& s : kSounds) n.push_back(s.name);
    return n;
  }();
  return names;
}

// The cast to unsigned char is needed because tolower is undefined for negative values, which a
// plain char can hold.
std::string soundAsset(const std::string& field) {
  std::string out = field;
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// The reference stays valid when other sounds are made later, because a std::map does not move its
// elements on insertion.
const platform::Pcm& soundPcm(const std::string& field) {
  // Made once per process: every document of a test run shares them.
  static std::map<std::string, Pcm> made;
  // Unknown names share this one empty sound and are not entered in the map, so repeated wrong
  // names do not make it grow.
  static const Pcm none;
  if (auto it = made.find(field); it != made.end()) return it->second;
  for (const auto& s : kSounds)
    if (field == s.name) return made[field] = s.make();
  return none;
}

}  // namespace game
