#include "platform/sdl/sdl_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "platform/log.h"
#include "platform/shared_library.h"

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

// SDL_mixer and its many codec libraries are loaded only once a device has opened: a start
// without sound never maps them.
struct Mixer {
  decltype(&Mix_OpenAudio) OpenAudio = nullptr;
  decltype(&Mix_CloseAudio) CloseAudio = nullptr;
  decltype(&Mix_AllocateChannels) AllocateChannels = nullptr;
  decltype(&Mix_Volume) Volume = nullptr;
  decltype(&Mix_LoadWAV_RW) LoadWAV_RW = nullptr;
  decltype(&Mix_FreeChunk) FreeChunk = nullptr;
  decltype(&Mix_PlayChannel) PlayChannel = nullptr;
  decltype(&Mix_HaltChannel) HaltChannel = nullptr;
};

namespace {

// Null when it cannot be loaded; `why` says why.
const Mixer* loadMixer(std::string& why) {
  static std::string failure;
  static const Mixer* loaded = [] {
    void* lib = openLibrary("libSDL2_mixer-2.0.so.0", failure);
    if (!lib) return static_cast<Mixer*>(nullptr);
    static Mixer m;
    bool all = librarySymbol(lib, "Mix_OpenAudio", m.OpenAudio) &&
               librarySymbol(lib, "Mix_CloseAudio", m.CloseAudio) &&
               librarySymbol(lib, "Mix_AllocateChannels", m.AllocateChannels) &&
               librarySymbol(lib, "Mix_Volume", m.Volume) && librarySymbol(lib, "Mix_LoadWAV_RW", m.LoadWAV_RW) &&
               librarySymbol(lib, "Mix_FreeChunk", m.FreeChunk) &&
               librarySymbol(lib, "Mix_PlayChannel", m.PlayChannel) &&
               librarySymbol(lib, "Mix_HaltChannel", m.HaltChannel);
    if (!all) failure = "SDL_mixer is incomplete";
    return all ? &m : nullptr;
  }();
  why = failure;
  return loaded;
}

// Whether SDL can open a device at all, tried without the mixer.
bool deviceOpens() {
  SDL_AudioSpec want{}, have{};
  want.freq = Pcm::kRate;
  want.format = AUDIO_S16SYS;
  want.channels = 2;
  want.samples = 1024;
  SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_ANY_CHANGE);
  if (id == 0) return false;
  SDL_CloseAudioDevice(id);
  return true;
}

// ALSA prints its complaints on standard error while SDL looks for a device, on every start of
// a machine without one; they go to the log as trace lines instead (seen with --verbose).
void alsaComplaint(const char* file, int line, const char* function, int err, const char* fmt, ...) {
  char text[512];
  va_list args;
  va_start(args, fmt);
  std::vsnprintf(text, sizeof text, fmt ? fmt : "", args);
  va_end(args);
  std::string where = std::string(file ? file : "?") + ":" + std::to_string(line) + " (" + (function ? function : "?") + ")";
  logLine("Traced Log:\taudio: ALSA " + where + " " + text + (err ? std::string(": ") + std::strerror(err < 0 ? -err : err) : ""));
}

// Only once SDL has loaded ALSA: a start that uses another sound server never maps it.
void quietAlsa() {
  void* lib = dlopen("libasound.so.2", RTLD_LAZY | RTLD_NOLOAD);
  if (!lib) return;
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  int (*setHandler)(Handler) = nullptr;
  if (librarySymbol(lib, "snd_lib_error_set_handler", setHandler)) setHandler(&alsaComplaint);
  dlclose(lib);  // the library stays loaded: SDL holds it
}

}  // namespace

void SdlAudio::open() {
  if (tried_) return;
  tried_ = true;
  std::map<std::string, Pcm> waiting = std::move(waiting_);
  waiting_.clear();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    logLine(std::string("Warning Log:\taudio: no audio (") + SDL_GetError() + "); playing silently");
    return;
  }
  inited_ = true;
  quietAlsa();
  if (!deviceOpens()) {
    logLine(std::string("Warning Log:\taudio: could not open the audio device (") + SDL_GetError() +
            "); playing silently");
    // Closed again at once: SDL's device-watch thread would otherwise wake ten times a second
    // for the rest of the run. Closing waits for that thread once (at most 0.1 s).
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    inited_ = false;
    return;
  }
  std::string why;
  mix_ = loadMixer(why);
  if (!mix_) {
    logLine("Warning Log:\taudio: no SDL_mixer (" + why + "); playing silently");
    return;
  }
  if (mix_->OpenAudio(Pcm::kRate, AUDIO_S16SYS, 2, 1024) != 0) {
    logLine(std::string("Warning Log:\taudio: could not open the audio device (") + Mix_GetError() +
            "); playing silently");
    return;
  }
  open_ = true;
  mix_->AllocateChannels(kChannels);
  mix_->Volume(-1, mixVolume());
  for (const auto& [name, pcm] : waiting) makeChunk(name, pcm);
}

SdlAudio::~SdlAudio() {
  if (open_) {
    mix_->HaltChannel(-1);
    for (auto& [name, chunk] : chunks_) mix_->FreeChunk(chunk);
    mix_->CloseAudio();
  }
  if (inited_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int SdlAudio::mixVolume() const { return static_cast<int>(std::lround(volume_ * MIX_MAX_VOLUME)); }

void SdlAudio::load(const std::string& name, Pcm pcm) {
  if (open_) makeChunk(name, pcm);
  else if (!tried_) waiting_[name] = std::move(pcm);
}

void SdlAudio::makeChunk(const std::string& name, const Pcm& pcm) {
  std::vector<Uint8> wav = wavOf(pcm);
  Mix_Chunk* chunk = mix_->LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
  if (!chunk) {
    logLine("Error Log:\taudio: could not load \"" + name + "\": " + Mix_GetError());
    return;
  }
  auto& slot = chunks_[name];
  if (slot) mix_->FreeChunk(slot);  // also stops it where it plays
  slot = chunk;
}

void SdlAudio::play(const std::string& name, int loops) {
  if (!open_) return;
  auto found = chunks_.find(name);
  if (found == chunks_.end()) {
    logLine("Error Log:\taudio: no sound named \"" + name + "\"");
    return;
  }
  int channel = mix_->PlayChannel(-1, found->second, std::max(loops, 0));
  if (channel < 0) {
    logLine("Error Log:\taudio: could not play \"" + name + "\": " + Mix_GetError());
    return;
  }
  mix_->Volume(channel, mixVolume());
}

void SdlAudio::stopAll() {
  if (open_) mix_->HaltChannel(-1);
}

void SdlAudio::setVolume(double volume) {
  volume_ = clampVolume(volume);
  if (open_) mix_->Volume(-1, mixVolume());
}

}  // namespace platform
