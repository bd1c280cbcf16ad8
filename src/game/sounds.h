#pragma once
// The game's 51 sound objects: effects and the music loop, all made in code.
#include <span>
#include <string>

#include "platform/audio.h"

namespace game {

// The sound fields in their order of creation, "sndMusic" first.
std::span<const char* const> soundNames();
// The asset a sound field plays: its name in lower case ("sndGetitem" plays "sndgetitem").
std::string soundAsset(const std::string& field);
// The sound of a field, made the same way on every run; empty for an unknown name.
const platform::Pcm& soundPcm(const std::string& field);

}  // namespace game
