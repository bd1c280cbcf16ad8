#pragma once
// Sounds through SDL2_mixer, one chunk per name. Without an audio device (no sound card) it
// says so once in the log and stays silent; the volume is still kept.
#include <map>

#include "platform/audio.h"

struct Mix_Chunk;

namespace platform {

class SdlAudio : public Audio {
public:
  SdlAudio();
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  void load(const std::string& name, Pcm pcm) override;
  void play(const std::string& name, int loops = 0) override;
  void stopAll() override;
  void setVolume(double volume) override;
  double volume() const override { return volume_; }

  bool hasDevice() const { return open_; }

private:
  int mixVolume() const;

  std::map<std::string, Mix_Chunk*> chunks_;
  double volume_ = 1;
  bool open_ = false;
};

}  // namespace platform
