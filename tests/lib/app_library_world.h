#pragma once
// The world of the app-library tests beyond the main road: LibWorld plus the modal dialog
// layer, simulated native parts, scripted HTTP (or real HTTP against a loopback server),
// recording ad managers and a document derived from Root. Every run-wide state of the
// library is put back at construction and at the end.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "lib/AdManifest.h"
#include "lib/Debug.h"
#include "lib/GameFlurry.h"
#include "lib/KeyboardManager.h"
#include "lib/ManifestUtil_IOS.h"
#include "lib/MovieMonitor.h"
#include "lib/MyShare.h"
#include "lib/MyStatistics.h"
#include "lib/RateUtil_milk_ane.h"
#include "lib/Root.h"
#include "lib/SimLibrarySdks.h"
#include "lib/VideoMediation.h"
#include "lib/build_settings.h"
#include "lib_world.h"
#include "platform/curl_http.h"
#include "platform/fake_http.h"
#include "platform/sim_bridges.h"
#include "runtime/dialog_layer.h"

namespace libtest {

constexpr const char* kLibStore = "Marlwick_kqv_so";

// Every call the loader makes of the main ad manager, in order.
struct StartAds : lib::AdMediation {
  bool on = false;
  std::vector<std::string> calls;
  int banners() const { return static_cast<int>(std::count(calls.begin(), calls.end(), "showBannerAd(true)")); }
  bool enable() const override { return on; }
  void setEnable(bool v) override {
    on = v;
    calls.push_back(v ? "setEnable(true)" : "setEnable(false)");
  }
  void init(lib::AdManifest&) override { calls.push_back("init"); }
  void setBannerAligh(int anchor) override { calls.push_back("setBannerAligh(" + std::to_string(anchor) + ")"); }
  void showGameStartInterstitial() override { calls.push_back("showGameStartInterstitial"); }
  void showInterstitialAd() override { calls.push_back("showInterstitialAd"); }
  void showBannerAd(bool small) override { calls.push_back(small ? "showBannerAd(true)" : "showBannerAd(false)"); }
};

// A video adapter and manager whose answers the test sets.
struct ScriptedVideo : lib::VideoMediation, lib::VideoAdapter {
  bool on = false, listed = true, avariable = true, ready = true;
  std::vector<std::string> calls;
  bool enable() const override { return on; }
  void setEnable(bool v) override { on = v; }
  void init(lib::AdManifest&) override { calls.push_back("init"); }
  lib::VideoAdapter* getAdPlatformByName(const std::string& tag) override {
    calls.push_back("getAdPlatformByName(" + tag + ")");
    return listed ? this : nullptr;
  }
  void showInterstitialByAdType(const std::string& tag) override { calls.push_back("show(" + tag + ")"); }
  bool isInterstitialAvariable() override {
    calls.push_back("isInterstitialAvariable");
    return avariable;
  }
  bool isInterstitialReady() override {
    calls.push_back("isInterstitialReady");
    return ready;
  }
};

// A scripted HTTP answer.
inline platform::FakeResponse answer(int status, std::string body, std::int64_t delayMs = 0) {
  platform::FakeResponse r;
  r.status = status;
  r.body = std::move(body);
  r.delayMs = delayMs;
  return r;
}

inline void resetLibraryRun() {
  lib::ManifestUtil_IOS::reset();
  lib::RateUtil_milk_ane::reset();
  lib::GameFlurry::reset();
  lib::MyShare::getInstance().dispose();
  lib::KeyboardManager::getInstance().reset();
  lib::Debug::reset();
  lib::MovieMonitor::memorySource = nullptr;
  lib::ManifestUtil_IOS::requestOptions = platform::HttpOptions{64 * 1024, 30000};
}

struct AppWorld : LibWorld {
  rt::DialogLayer dialogs{stage};
  platform::SimBridges bridges;
  platform::FakeHttp fakeHttp;
  std::unique_ptr<platform::CurlHttp> curl;
  StartAds startAds;
  ScriptedVideo video;
  bool quit = false;

  // realHttp: CurlHttp (loopback tests); otherwise FakeHttp on the world's clock.
  explicit AppWorld(const std::string& language = "en", bool realHttp = false) : LibWorld(language) {
    resetLibraryRun();
    lib::sim::registerLibrarySims(bridges, "");
    fakeHttp.setClock([this] { return clock.nowMs(); });
    if (realHttp) curl = std::make_unique<platform::CurlHttp>();
    lib::Services& s = lib::services();
    s.dialogs = &dialogs;
    s.bridges = &bridges;
    s.http = http();
    s.ads = &startAds;
    s.video = &video;
    s.exit = [this] { quit = true; };
    player.addPoller([this] {
      http()->poll();
      bridges.poll();
    });
    lib::LibConsts::SHARED_OBJECT_NAME = kLibStore;
    lib::GameURLs::PLAY_APP_ID = lib::settings::kPlayAppId;
    lib::ManifestLoader::factory = lib::ManifestLoader::makeManifestUtil_IOS;
  }
  ~AppWorld() {
    stage.overlay().removeAllChildren();
    // Documents go while the services they use are still there.
    std::vector<rt::DisplayObject*> kids;
    for (const auto& c : stage.children())
      if (c.get() != &stage.overlay()) kids.push_back(c.get());
    for (auto* c : kids) stage.removeChild(c);
    lib::LibConsts::root = nullptr;
    lib::LibConsts::promotion.reset();
    resetLibraryRun();
  }

  platform::Http* http() { return curl ? static_cast<platform::Http*>(curl.get()) : &fakeHttp; }

  // Real time passes while the virtual clock stands still, until the condition holds (or 5 s).
  bool waitReal(const std::function<bool()>& done) {
    for (int i = 0; i < 5000 && !done(); ++i) {
      player.advance(clock, 0);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
  }

  // The open dialogs, bottom first: title, then each button's label.
  std::vector<std::vector<std::string>> openDialogs() {
    std::vector<std::vector<std::string>> out;
    for (const auto& layer : stage.overlay().children()) {
      std::vector<std::string> d;
      for (const auto& c : static_cast<const rt::Container&>(*layer).children()) {
        if (c->kind() == rt::Kind::Text) d.push_back(static_cast<const rt::TextField&>(*c).text());
        if (c->kind() == rt::Kind::Button) d.push_back("[" + static_cast<const rt::SimpleButton&>(*c).label + "]");
      }
      out.push_back(d);
    }
    return out;
  }
  int dialogCount() { return static_cast<int>(stage.overlay().numChildren()); }

  // Taps the button of the top dialog with that label, through the stage's hit testing.
  bool press(const std::string& label) {
    if (!dialogCount()) return false;
    auto& top = static_cast<rt::Container&>(*stage.overlay().children().back());
    for (const auto& c : top.children()) {
      if (c->kind() != rt::Kind::Button || static_cast<rt::SimpleButton&>(*c).label != label) continue;
      rt::Rect b = c->stageBounds();
      rt::Point p{b.x + b.w / 2, b.y + b.h / 2};
      stage.pointerDown(p);
      stage.pointerUp(p);
      return true;
    }
    return false;
  }

  std::vector<std::string> openedLinks() {
    std::vector<std::string> out;
    for (const auto& l : links.opened()) out.push_back(l.url);
    links.clear();
    return out;
  }
};


// A document derived from Root, started as the game's is, on the world's stage.
class Doc : public lib::Root {
public:
  Doc() : Root(std::make_shared<rt::TimelineDef>(), nullptr) {}
  static std::shared_ptr<Doc> launch(AppWorld& world) {
    auto doc = std::make_shared<Doc>();
    fillSettings(*doc);
    doc->startUp();
    world.stage.addChild(doc);
    doc->start();
    return doc;
  }
  lib::ManifestUtil_IOS* loader() const { return dynamic_cast<lib::ManifestUtil_IOS*>(manifest.get()); }
};

}  // namespace libtest
