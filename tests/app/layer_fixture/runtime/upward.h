#pragma once
// A runtime header that reaches up into the game: the layer test must find it.
#include "game/game_document.h"
#include "platform/storage.h"
#include "runtime/clip.h"
