#include "platform/sdl/sdl_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>

#include "platform/log.h"

namespace platform {
namespace {

constexpr int kChannels = 16;  // the music loop and several effects at once

void put(std::vector<Uint8>& out, Uint32 value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<Uint8>(value >> (8 * i)));
}

// A WAV image of the samples: the mixer converts it to whatever format the device opened with.
std::vector<Uint8> wavOf(const Pcm& pcm) {
  const Uint32 dataBytes = static_cast<Uint32>(pcm.samples.size() * 2);
  std::vector<Uint8> out;
  out.reserve(44 + dataBytes);
  for (char c : std::string("RIFF")) out.push_back(static_cast<Uint8>(c));
  put(out, 36 + dataBytes, 4);
  for (char c : std::string("WAVEfmt ")) out.push_back(static_cast<Uint8>(c));
  put(out, 16, 4);                 // format chunk size
  put(out, 1, 2);                  // PCM
  put(out, 1, 2);                  // mono
  put(out, Pcm::kRate, 4);
  put(out, Pcm::kRate * 2, 4);     // bytes per second
  put(out, 2, 2);                  // bytes per frame
  put(out, 16, 2);                 // bits per sample
  for (char c : std::string("data")) out.push_back(static_cast<Uint8>(c));
  put(out, dataBytes, 4);
  for (std::int16_t s : pcm.samples) put(out, static_cast<Uint16>(s), 2);
  return out;
}

}  // namespace

void SdlAudio::open() {
  if (tried_) return;
  tried_ = true;
  std::map<std::string, Pcm> waiting = std::move(waiting_);
  waiting_.clear();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    logLine(std::string("Error Log:\taudio: no audio (") + SDL_GetError() + "); playing silently");
    return;
  }
  if (Mix_OpenAudio(Pcm::kRate, AUDIO_S16SYS, 2, 1024) != 0) {
    // The subsystem stays up: shutting it down now would wait for SDL's device-watch thread.
    logLine(std::string("Error Log:\taudio: could not open the audio device (") + Mix_GetError() +
            "); playing silently");
    return;
  }
  open_ = true;
  Mix_AllocateChannels(kChannels);
  Mix_Volume(-1, mixVolume());
  for (const auto& [name, pcm] : waiting) makeChunk(name, pcm);
}

SdlAudio::~SdlAudio() {
  if (!open_) return;
  Mix_HaltChannel(-1);
  for (auto& [name, chunk] : chunks_) Mix_FreeChunk(chunk);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int SdlAudio::mixVolume() const { return static_cast<int>(std::lround(volume_ * MIX_MAX_VOLUME)); }

void SdlAudio::load(const std::string& name, Pcm pcm) {
  if (open_) makeChunk(name, pcm);
  else if (!tried_) waiting_[name] = std::move(pcm);
}

void SdlAudio::makeChunk(const std::string& name, const Pcm& pcm) {
  std::vector<Uint8> wav = wavOf(pcm);
  Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
  if (!chunk) {
    logLine("Error Log:\taudio: could not load \"" + name + "\": " + Mix_GetError());
    return;
  }
  auto& slot = chunks_[name];
  if (slot) Mix_FreeChunk(slot);  // also stops it where it plays
  slot = chunk;
}

void SdlAudio::play(const std::string& name, int loops) {
  if (!open_) return;
  auto found = chunks_.find(name);
  if (found == chunks_.end()) {
    logLine("Error Log:\taudio: no sound named \"" + name + "\"");
    return;
  }
  int channel = Mix_PlayChannel(-1, found->second, std::max(loops, 0));
  if (channel < 0) {
    logLine("Error Log:\taudio: could not play \"" + name + "\": " + Mix_GetError());
    return;
  }
  Mix_Volume(channel, mixVolume());
}

void SdlAudio::stopAll() {
  if (open_) Mix_HaltChannel(-1);
}

void SdlAudio::setVolume(double volume) {
  volume_ = clampVolume(volume);
  if (open_) Mix_Volume(-1, mixVolume());
}

}  // namespace platform
