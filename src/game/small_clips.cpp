// The shell's small clips: the tutorial, the sound switch and the loading gear.
#include "game/game_document.h"
#include "lib/Log.h"
#include "lib/services.h"

namespace game {
namespace {

constexpr const char* kTutorial = "tut1_mc_338";
constexpr const char* kSoundSwitch = "soundfx_mc_220";
constexpr const char* kLoading = "loading_mc_239";
// One turn step per frame at 24 frames a second.
constexpr std::int64_t kGearTickMs = 1000 / 24;

// Makes fn the click listener of a button of the clip, for the clip's current frame.
void wireIn(rt::Clip& c, const std::string& button, const std::string& handler, std::function<void(rt::Clip&)> fn) {
  rt::DisplayObject* o = c.getChildByName(button);
  if (!o) {
    lib::Log::error(c.timeline().name, "frame", c.currentFrame(), "has no", button);
    return;
  }
  std::weak_ptr<rt::DisplayObject> clip = c.weak_from_this();
  o->addEventListener(rt::EventType::CLICK, handler, [clip, fn = std::move(fn)](rt::Event&) {
    if (auto self = std::dynamic_pointer_cast<rt::Clip>(clip.lock())) fn(*self);
  });
}

rt::TimelineDef& symbol(rt::Library& library, const char* name, int frames) {
  rt::TimelineDef* def = library.find(name);
  if (!def) throw std::runtime_error(std::string("content: the symbol \"") + name + "\" is missing (content/shell/)");
  if (def->frameCount < frames)
    throw std::runtime_error(std::string("content: the symbol \"") + name + "\" needs " + std::to_string(frames) + " frames");
  return *def;
}

}  // namespace

void GameDocument::buildTutorial() {
  rt::TimelineDef& tut = symbol(*library_, kTutorial, 14);
  tut.setScript(1, [this](rt::Clip& c) {
    c.stop();
    wireIn(c, "tt_next", "ft_next", [this](rt::Clip& t) {
      play("sndBtn");
      t.nextFrame();
    });
    wireIn(c, "tt_skip", "ft_skip", [this](rt::Clip&) {
      play("sndBtn");
      gotoAndStop("level_1");
    });
  });
  // Steps 1 to 13: the button of frame K+1 and the sound its handler plays.
  struct Step {
    const char* handler;
    const char* sound;
  };
  const Step det{"ft_det", ""}, get{"ft_get", "sndGetitem"}, met{"ft_met", "sndMove1"}, oet{"ft_oet", "sndOpendoor"};
  const Step steps[] = {get, det, get, det, det, get, det, det, met, get, det, oet};
  for (int k = 1; k <= 12; ++k) {
    const Step s = steps[k - 1];
    tut.setScript(k + 1, [this, k, s](rt::Clip& c) {
      c.stop();
      wireIn(c, "tt_btn" + std::to_string(k), s.handler, [this, s](rt::Clip& t) {
        if (*s.sound) play(s.sound);
        t.nextFrame();
      });
    });
  }
  tut.setScript(14, [this](rt::Clip& c) {
    c.stop();
    wireIn(c, "tt_btn13", "ft_ret", [this](rt::Clip&) { tutorialEnd(); });
  });
}

void GameDocument::buildSmallClips() {
  rt::TimelineDef& sw = symbol(*library_, kSoundSwitch, 2);
  sw.setScript(1, [this](rt::Clip& c) {
    // A switch shows the current setting wherever it comes onto the stage.
    if (!flag("isound")) return c.gotoAndStop(2);
    c.stop();
    wireIn(c, "soundfxoff_btn", "soundoff", [this](rt::Clip& s) {
      soundoff();
      s.gotoAndStop(2);
    });
  });
  sw.setScript(2, [this](rt::Clip& c) {
    c.stop();
    wireIn(c, "soundfxon_btn", "soundon", [this](rt::Clip& s) {
      soundon();
      s.gotoAndStop(1);
    });
  });

  rt::TimelineDef& loading = symbol(*library_, kLoading, 1);
  loading.setScript(1, [this](rt::Clip& c) {
    c.stop();
    startGear(c);
  });
}

void GameDocument::soundoff() {
  flag("isound") = false;
  if (auto* a = lib::services().audio) a->setVolume(0);
}

void GameDocument::soundon() {
  play("sndBeep");
  flag("isound") = true;
  if (auto* a = lib::services().audio) a->setVolume(soundVal);
}

void GameDocument::startGear(rt::Clip& c) {
  rt::Player* player = lib::services().player;
  if (!player) return;
  std::weak_ptr<rt::DisplayObject> clip = c.weak_from_this();
  auto id = std::make_shared<std::uint64_t>(0);
  // The gear turns while its clip is on the stage; leaving the stage stops its timer.
  *id = player->timers().every(kGearTickMs, [clip, id, player] {
    auto self = std::dynamic_pointer_cast<rt::Clip>(clip.lock());
    rt::DisplayObject* gear = self ? self->getChildByName("gear") : nullptr;
    if (!gear) return player->timers().cancel(*id);
    gear->setRotation(gear->rotation() + 2);
  });
  gearTimers_.push_back(*id);
  c.addEventListener(rt::EventType::REMOVED_FROM_STAGE, "loading.stopGear",
                     [id, player](rt::Event&) { player->timers().cancel(*id); });
}

}  // namespace game
