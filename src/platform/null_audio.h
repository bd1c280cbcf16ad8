#pragma once
// Silent audio that records the recent plays (tests and the headless runner's "expect sound").
#include <deque>
#include <set>
#include <vector>

#include "platform/audio.h"

namespace platform {

struct PlayRecord {
  std::string name;
  int loops = 0;
  double volume = 0;  // the global volume when it was started
};

class NullAudio : public Audio {
public:
  // Plays kept: far more than a script plays between two checks, and a long run stays small.
  static constexpr std::size_t kHistory = 1000;

  void load(const std::string& name, Pcm pcm) override;
  // A name that was never loaded is logged and not recorded: the real backend plays nothing.
  void play(const std::string& name, int loops = 0) override;
  void stopAll() override {}
  void setVolume(double volume) override;
  double volume() const override { return volume_; }

  // The last kHistory plays, oldest first.
  const std::deque<PlayRecord>& plays() const { return plays_; }
  // The names played since the last call (of the last kHistory plays), oldest first.
  std::vector<std::string> takePlayed();

private:
  std::set<std::string> loaded_;
  std::deque<PlayRecord> plays_;
  std::size_t taken_ = 0;
  double volume_ = 1;
};

}  // namespace platform
