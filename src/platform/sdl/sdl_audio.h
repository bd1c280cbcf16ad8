#pragma once
// Sounds through SDL2_mixer, one chunk per name. The device opens on open(), which the front
// end calls once its first frame is on screen: sounds loaded before are kept and handed to
// the mixer then. SDL_mixer itself is loaded only when a device opens. Without an audio device (no sound card) it says so once in the log and
// stays silent; the volume is still kept.
#include <map>

#include "platform/audio.h"

struct Mix_Chunk;

namespace platform {

struct Mixer;

class SdlAudio : public Audio {
public:
  SdlAudio() = default;
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  void load(const std::string& name, Pcm pcm) override;
  void play(const std::string& name, int loops = 0) override;
  void stopAll() override;
  void setVolume(double volume) override;
  double volume() const override { return volume_; }

  // Opens the device once; later calls do nothing. Silent from here on when it fails.
  void open();
  bool hasDevice() const { return open_; }

private:
  int mixVolume() const;
  void makeChunk(const std::string& name, const Pcm& pcm);

  const Mixer* mix_ = nullptr;  // loaded when a device opened
  std::map<std::string, Mix_Chunk*> chunks_;
  std::map<std::string, Pcm> waiting_;  // loaded before the device was opened
  bool tried_ = false;
  bool inited_ = false;
  double volume_ = 1;
  bool open_ = false;
};

}  // namespace platform
