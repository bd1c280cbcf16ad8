/*
 * Turns the timeline data in the content folder's "test" directory into a playable document whose
 * behaviour hangs on frame scripts. The constructor loads the data, sets the scripts, loads two
 * synthesised sounds, listens on the stage and starts the root clip last. From then on, entering a
 * frame stops it and wires its buttons, and the handlers change a few plain members, which field()
 * and fields() report as JSON. It draws the stage, audio, storage, player and dialogs from
 * lib::services(), so those must be installed before it is made.
 */
#include "app/test_document.h"

#include "app/content_files.h"
#include "lib/services.h"
#include "platform/log.h"
#include "platform/synth.h"

namespace app {

namespace {

using nlohmann::json;

class TestDocument : public game::Document {
public:
  explicit TestDocument(const std::string& contentDir) {
    auto def = std::make_shared<rt::TimelineDef>();
    // Fills both the library and the root definition, so the scripts below attach to frames that
    // are already loaded.
    loadContentFiles(jsonFiles(std::filesystem::path(contentDir) / "test"), library_, *def);
    def->setScript(1, [this](rt::Clip& c) { enterStart(c); });
    def->setScript(2, [this](rt::Clip& c) { enterRoom(c); });
    def->setScript(3, [this](rt::Clip& c) { enterEnd(c); });
    // The close-up is optional: without the symbol nothing is wired here, and closeup() is checked
    // for null wherever it is used.
    if (rt::TimelineDef* closeup = library_.find("closeup_mc")) {
      auto wireClose = [this](rt::Clip& c) {
        c.stop();
        on(c.getChildByName("closeup_close"), [this] { closeCloseup(); });
      };
      closeup->setScript(1, [](rt::Clip& c) { c.stop(); });
      closeup->setScript(2, wireClose);
      closeup->setScript(3, wireClose);
    }
    if (rt::TimelineDef* lamp = library_.find("lamp_mc")) lamp->setScript(1, [](rt::Clip& c) { c.stop(); });

    auto& s = lib::services();
    s.audio->load("click", platform::synth::tone(880, 60, 0.5));
    s.audio->load("bell", platform::synth::tone(1320, 400, 0.4, platform::synth::Wave::Triangle));
    s.stage->addEventListener(rt::EventType::KEY_DOWN, "test_document", [this](rt::Event& e) { onKey(e); });
    s.stage->addEventListener(rt::EventType::DEACTIVATE, "test_document", [this](rt::Event&) { paused_ = true; });
    s.stage->addEventListener(rt::EventType::ACTIVATE, "test_document", [this](rt::Event&) { paused_ = false; });

    root_ = std::make_shared<rt::Clip>(def, &library_);
    root_->setName("root");
    s.stage->addChild(root_);
    // Starting comes after the scripts are set and the clip is on the stage, so that the first
    // frame's script finds both in place.
    root_->start();
  }

  // The timer and the stage listeners capture this, so they must go before the members do. Session
  // destroys the document while its services are still installed; the null checks cover a run that
  // has no player or stage.
  ~TestDocument() override {
    auto& s = lib::services();
    if (s.player) s.player->timers().cancel(bellTimer_);
    if (s.stage) {
      for (const char* type : {rt::EventType::KEY_DOWN, rt::EventType::DEACTIVATE, rt::EventType::ACTIVATE})
        s.stage->removeEventListener(type, "test_document");
      s.stage->removeChild(root_.get());
    }
  }

  rt::Clip& timeline() override { return *root_; }
  rt::Clip* closeup() override { return root_->child<rt::Clip>("closeup"); }

  // Gives nullopt for an unknown name only. A known field that is false or zero is returned here,
  // although fields() leaves it out.
  std::optional<json> field(const std::string& name) const override {
    json all = everyField();
    if (!all.contains(name)) return std::nullopt;
    return all[name];
  }

  json fields() const override {
    json out = json::object();
    const json all = everyField();
    for (const auto& [name, value] : all.items())
      if (value != false && value != 0 && value != "") out[name] = value;
    return out;
  }

private:
  // Both queries read this snapshot, so a new field needs a row here and nothing else.
  json everyField() const {
    return {{"taps", taps_},         {"lamp_on", lampOn_},          {"paused", paused_},
            {"bell", bell_},         {"menu_presses", menuPresses_}, {"last_tap", lastTap_}};
  }

  // Click handlers by listener identity: wiring a kept object again leaves one listener.
  void on(rt::DisplayObject* o, std::function<void()> fn) {
    if (!o) return;
    std::string name = o->name();
    o->addEventListener(rt::EventType::CLICK, "test_document", [this, name, fn = std::move(fn)](rt::Event&) {
      lastTap_ = name;
      lib::services().audio->play("click");
      fn();
    });
  }

  void enterStart(rt::Clip& c) {
    c.stop();
    on(c.getChildByName("next_btn"), [this] { next(); });
  }

  void enterRoom(rt::Clip& c) {
    c.stop();
    on(c.getChildByName("next_btn"), [this] { next(); });
    if (auto* lamp = c.child<rt::Clip>("lamp")) {
      // lampOn_ holds the state across visits, so a room entered again shows the lamp as it was
      // left. The frame is chosen before lamp_switch is looked up, so the lookup sees the frame on
      // show.
      if (lampOn_) lamp->gotoAndStop("on");
      on(lamp->getChildByName("lamp_switch"), [this, lamp] {
        lampOn_ = !lampOn_;
        lamp->gotoAndStop(lampOn_ ? "on" : "off");
      });
    }
    on(c.getChildByName("note_btn"), [this] { openCloseup("note"); });
    on(c.getChildByName("leave_btn"), [this] {
      lib::services().dialogs->alert(
          "Leave the room?", "The lamp stays as it is.", "Leave", [this] { root_->gotoAndStop("end"); }, "Stay", [] {});
    });
  }

  void enterEnd(rt::Clip& c) {
    c.stop();
    if (auto* title = c.child<rt::TextField>("title")) title->setText("Well done");
    auto& s = lib::services();
    s.storage->set("escape_test", "finished", true);
    // Entering the end frame again restarts the wait instead of adding a second bell: entered at 0
    // and again at 600 ms, it rings at 1600.
    s.player->timers().cancel(bellTimer_);
    bellTimer_ = s.player->timers().once(1000, [this] {
      bell_ = true;
      lib::services().audio->play("bell");
    });
  }

  // Only next_btn counts in taps_; the other wired buttons change lastTap_ and leave the count
  // alone.
  void next() {
    ++taps_;
    platform::logLine("Traced Log:\tnext " + std::to_string(taps_));
    root_->nextFrame();
  }

  void openCloseup(const std::string& label) {
    if (auto* v = closeup()) {
      v->setVisible(true);
      v->gotoAndStop(label);
    }
  }

  void closeCloseup() {
    if (auto* v = closeup()) {
      v->setVisible(false);
      v->gotoAndStop("closed");
    }
  }

  // Back undoes one thing per press. On frame 2 with the close-up open, the first press closes it,
  // the second returns to frame 1, and a third is not prevented, so the default action follows.
  void onKey(rt::Event& e) {
    if (e.key == rt::Key::Menu) ++menuPresses_;
    if (e.key != rt::Key::Back || root_->currentFrame() == 1) return;  // on the first frame back quits
    e.preventDefault();
    if (auto* v = closeup(); v && v->visible()) closeCloseup();
    else root_->prevFrame();
  }

  // Declared before root_ and therefore destroyed after it, since the root clip was given a
  // pointer to this library.
  rt::Library library_;
  std::shared_ptr<rt::Clip> root_;
  // Kept so that a pending bell can be cancelled by a new visit to the end frame or by the
  // destructor.
  rt::TimerQueue::Id bellTimer_ = 0;
  int taps_ = 0;
  int menuPresses_ = 0;
  bool lampOn_ = false;
  bool paused_ = false;
  bool bell_ = false;
  std::string lastTap_;
};

}  // namespace

std::unique_ptr<game::Document> makeTestDocument(const std::string& contentDir) {
  return std::make_unique<TestDocument>(contentDir);
}

}  // namespace app
