/*
 * Builds the game's root clip from loaded content and keeps what the rooms share: named fields,
 * the hud with its inventory and close-up view, sound and the start-up timer. Construction fills
 * the library settings, declares the fields, builds the frames and the hud, installs the rooms and
 * calls startUp last. Handlers reach objects by name; a missing object is logged and play goes on,
 * while missing core symbols or an unregistered room throw and stop the start. The services must
 * be installed beforehand.
 */
#include "game/game_document.h"

#include <limits>
#include <stdexcept>

#include "game/room.h"
#include "game/rooms/kit.h"
#include "game/sounds.h"
#include "lib/DeviceUtil.h"
#include "lib/GameURLs.h"
#include "lib/LibConsts.h"
#include "lib/Log.h"
#include "lib/MyStatistics.h"
#include "lib/build_settings.h"
#include "lib/services.h"

namespace game {
namespace {

// The destructor removes the listeners by these same keys, so adding and removing must use the
// same constants.
constexpr const char* kActivateKey = "GameDocument.handleActivate";
constexpr const char* kDeactivateKey = "GameDocument.handleDeactivate";
constexpr std::int64_t kStartUpJumpMs = 5000;

// Looked up afresh on each call and possibly null, so callers test the result.
platform::Audio* audio() { return lib::services().audio; }

// Lets Inventory reach flags, the close-up and sounds through the small InventoryHost interface.
// It only borrows the document, which owns it and so outlives its use.
class DocumentInventoryHost : public InventoryHost {
public:
  explicit DocumentInventoryHost(GameDocument& doc) : doc_(doc) {}
  bool& flag(const std::string& name) override { return doc_.flag(name); }
  void showCloseup(int frame) override { doc_.showCloseup(frame); }
  void hideCloseup() override { doc_.hideCloseup(); }
  void play(const std::string& sound) override { doc_.play(sound); }

private:
  GameDocument& doc_;
};

}  // namespace

// The base is initialised first and takes the raw library pointer while content still owns it;
// moving the owner into library_ afterwards leaves the library at the same address.
GameDocument::GameDocument(Content content)
    : lib::Root(content.timeline, content.library.get()), library_(std::move(content.library)) {
  setName("root");
  fillLibrarySettings();
  // The stage quality setting has no counterpart here: our renderer draws at one quality.
  declareFields();
  timeline().frameCount = std::max(timeline().frameCount, kFrameCount);
  buildCloseup();
  buildSmallClips();
  buildTutorial();
  buildShellFrames();

  // The parts of the screen that outlive every frame: the inventory bar with its icons, the
  // close-up view, and the menu and walkthrough buttons of the rooms.
  if (!library_->find("hud")) throw std::runtime_error("content: the symbol \"hud\" is missing (content/shell/)");
  rt::ObjectSpec design;
  design.kind = rt::Kind::Clip;
  design.name = "hud";
  design.symbol = "hud";
  hud_ = std::dynamic_pointer_cast<rt::Clip>(library_->create(design));
  // Both lookups stay inside hud_, and the check below turns a content mistake into a clear error
  // before anything uses the pointers.
  examine_ = dynamic_cast<rt::Clip*>(hud_->findByName("examine_mc"));
  auto* bar = dynamic_cast<rt::Container*>(hud_->findByName("roomhud"));
  if (!examine_ || !bar) throw std::runtime_error("content: the hud lacks \"examine_mc\" or \"roomhud\"");
  addChild(hud_);
  // Stays hidden until setHud asks for a visible mode.
  hud_->setVisible(false);
  // The host must exist before the inventory, which is constructed with a reference to it.
  inventoryHost_ = std::make_unique<DocumentInventoryHost>(*this);
  inventory_ = std::make_unique<Inventory>(*inventoryHost_, *bar, *library_);

  // Rooms are installed once the fields, the close-up and the inventory exist, so their code can
  // use all three.
  installRooms();
  startUp();
}

GameDocument::~GameDocument() {
  *alive_ = false;
  // The settler, timers and listeners all capture this, so they are taken off here while the
  // services are still reachable. Either service may already be null.
  if (rt::Player* player = lib::services().player) {
    if (layoutSettler_) player->removeSettler(layoutSettler_);
    player->timers().cancel(myDelay_);
    for (auto id : gearTimers_) player->timers().cancel(id);
  }
  if (rt::Stage* stage = lib::services().stage) {
    stage->removeEventListener(rt::EventType::ACTIVATE, kActivateKey);
    stage->removeEventListener(rt::EventType::DEACTIVATE, kDeactivateKey);
  }
  // Cleared only if it still points here, so that a document made later keeps its own entry.
  if (lib::LibConsts::root == this) lib::LibConsts::root = nullptr;
}

// These are static values shared through the library, not members: they outlast the document, and
// the destructor takes back only root.
void GameDocument::fillLibrarySettings() {
  using lib::LibConsts;
  namespace settings = lib::settings;
  LibConsts::SHARED_OBJECT_NAME = "Marlwick_kqv_so";
  LibConsts::frameRate = 24;
  LibConsts::targetAppStore = LibConsts::TARGET_APP_STORE_GOOGLE;
  LibConsts::stage = lib::services().stage;
  LibConsts::root = this;
  LibConsts::isIOS = lib::DeviceUtil::isIOS();
  LibConsts::statistics = std::make_shared<lib::MyStatistics>();
  LibConsts::statistics->initialize();
  LibConsts::WIDTH_FLA = 960;
  LibConsts::HEIGHT_FLA = 640;
  LibConsts::SCALE_Y_DEFAULT = 1;
  lib::GameURLs::PLAY_APP_ID = settings::kPlayAppId;
  LibConsts::app_version = "1.0.0";
  LibConsts::APP_NAME_EN = settings::kAppNameEn;
  LibConsts::APP_NAME_CN = settings::kAppNameCn;
  LibConsts::APP_NAME_TW = settings::kAppNameTw;
  LibConsts::APP_NAME_RU = settings::kAppNameEn;
  LibConsts::APP_NAME_IT = settings::kAppNameEn;
  LibConsts::isLandscape = true;
  LibConsts::isDebug = false;
  LibConsts::SPLASH_TIME = 5000;
  LibConsts::FLURRY_API_KEY_ANDROID = settings::kFlurryApiKeyAndroid;
}

// Declares every field the room tables name, then the shell's own. Fields::declare throws on a
// repeat, so names must be unique across all rooms, not just within one.
void GameDocument::declareFields() {
  for (const RoomTable& room : roomTables()) {
    for (const auto* family : {&room.possession, &room.used, &room.roomState})
      for (const auto& name : *family) fields_.addFlag(name);
    for (const ItemRow& item : room.items) fields_.addFlag(room.focus(item));
    for (const auto& name : room.counters) fields_.addInt(name);
    for (const auto& w : room.working) {
      // NaN marks a real that has no value yet; fieldValue reports it as null, and fieldValues
      // leaves it out.
      if (w.kind == WorkKind::Int) fields_.addInt(w.name);
      else if (w.kind == WorkKind::Real) fields_.addReal(w.name, std::numeric_limits<double>::quiet_NaN());
      else fields_.addText(w.name);
    }
  }
  fields_.addFlag("isound");
  fields_.addFlag("iplayed");
  fields_.addFlag("itut1");
  for (int n = 1; n <= 20; ++n) fields_.addFlag("ilvl" + std::to_string(n));
  // Starts at 2, which makes 19 flags; testLevel1 is not declared, so asking for it throws.
  for (int n = 2; n <= 20; ++n) fields_.addFlag("testLevel" + std::to_string(n));
  fields_.addReal("soundVal", soundVal);
}

std::optional<nlohmann::json> GameDocument::fieldValue(const std::string& name) const {
  // wintimes_ is a member outside fields_, so it is answered by hand here and in fieldValues,
  // which drops it at 0 like any other default.
  if (name == "wintimes") return nlohmann::json(wintimes_);
  return fields_.get(name);
}

nlohmann::json GameDocument::fieldValues() const {
  nlohmann::json all = fields_.nonDefault();
  if (wintimes_) all["wintimes"] = wintimes_;
  return all;
}

rt::DisplayObject* GameDocument::find(const std::string& name) const { return findByName(name); }

// The object must already be on the current frame, since it is looked up now and not at the click.
// The handler name is the listener's key, so wiring a kept object again under it leaves one
// listener.
void GameDocument::wire(const std::string& object, const std::string& handler, Handler fn) {
  rt::DisplayObject* o = find(object);
  if (!o) {
    lib::Log::error("wire: no object", object, "for", handler, "on frame", currentFrame());
    return;
  }
  o->addEventListener(rt::EventType::CLICK, handler, [fn = std::move(fn)](rt::Event&) { fn(); });
}

void GameDocument::wirePress(const std::string& object, const std::string& handler, Handler fn) {
  rt::DisplayObject* o = find(object);
  if (!o) {
    lib::Log::error("wirePress: no object", object, "for", handler, "on frame", currentFrame());
    return;
  }
  // Acts as the press begins, where wire waits for a completed click.
  o->addEventListener(rt::EventType::MOUSE_DOWN, handler, [fn = std::move(fn)](rt::Event&) { fn(); });
}

void GameDocument::show(const std::string& object, bool visible) {
  // Icons go through the inventory rather than straight to setVisible. The null test covers calls
  // made before the constructor has built it.
  if (inventory_ && inventory_->isIcon(object)) return inventory_->showIcon(object, visible);
  if (rt::DisplayObject* o = find(object)) o->setVisible(visible);
  else lib::Log::error("show: no object", object, "on frame", currentFrame());
}

void GameDocument::play(const std::string& sound) {
  if (platform::Audio* a = audio()) a->play(soundAsset(sound));
}

void GameDocument::startMusic() {
  // Keeps a second call from starting the music over the first; the mark is set even without an
  // audio service.
  if (musicStarted_) return;
  if (platform::Audio* a = audio()) a->play(soundAsset("sndMusic"), 9999);
  musicStarted_ = true;
}

void GameDocument::setHud(Hud mode) {
  // Icons shown or hidden by direct calls are laid out again before the next frame is drawn,
  // while the bar can be seen: after a step that changed the display, so a still room sleeps.
  rt::Player* player = lib::services().player;
  // A zero layoutSettler_ means none is registered, which the destructor also relies on.
  if (mode == Hud::Hidden) {
    if (player && layoutSettler_) player->removeSettler(layoutSettler_);
    layoutSettler_ = 0;
  } else {
    // Lays the icons out at once, then registers a settler only if there is none, so changing from
    // one visible mode to another does not add a second.
    inventory_->layoutIfChanged();
    if (player && !layoutSettler_) layoutSettler_ = player->addSettler([this] { inventory_->layoutIfChanged(); });
  }
  hud_->setVisible(mode != Hud::Hidden);
  // Only Full shows the bar. Any other visible mode hides it but keeps hud_ on show, so the
  // close-up inside it can still appear.
  if (auto* room = hud_->findByName("roomhud")) room->setVisible(mode == Hud::Full);
}

bool GameDocument::hudShown() const { return hud_->visible(); }

// One-time set-up of the run: listeners, starting flags, saved unlocks, sounds, the timer and the
// first jump to "mm". The guard matters because a second pass would wipe the rooms' flags and
// start another repeating timer.
void GameDocument::asdasdasd() {
  if (initialised_) return;
  initialised_ = true;
  auto& s = lib::services();
  // No focus rectangle and no ambient audio mode exist to set on the desktop.
  if (s.stage) {
    s.stage->addEventListener(rt::EventType::DEACTIVATE, kDeactivateKey, [this](rt::Event&) { handleDeactivate(); });
    s.stage->addEventListener(rt::EventType::ACTIVATE, kActivateKey, [this](rt::Event&) { handleActivate(); });
  }
  lib::trace("fullScreenWidth", s.device.screenWidth);
  flag("isound") = true;
  flag("iplayed") = false;
  closeCloseup();
  if (platform::Audio* a = audio()) a->setVolume(soundVal);

  flag("itut1") = false;
  for (int n = 1; n <= 20; ++n) flag("ilvl" + std::to_string(n)) = false;
  for (int n = 2; n <= 20; ++n) flag("testLevel" + std::to_string(n)) = false;
  // Read after the flags are cleared, so the saved state wins. The index is the level number
  // itself: unlocked[5] sets testLevel5, and entries 0 and 1 are not used.
  const auto unlocked = savedstuff_.read();
  for (int n = 2; n <= 20; ++n) flag("testLevel" + std::to_string(n)) = unlocked[static_cast<std::size_t>(n)];

  const RoomTable& r11 = roomTable(11);
  for (const ItemRow& item : r11.items) showIcon(r11.icon(item), false);
  for (const PieceRow& p : r11.pieces) showIcon(p.name, false);
  for (const RoomTable& room : roomTables()) {
    // Only flags are reset here; counters and working values keep what they hold.
    for (const auto* family : {&room.possession, &room.used, &room.roomState}) fields_.setFlags(*family, false);
    for (const ItemRow& item : room.items) flag(room.focus(item)) = false;
  }

  if (platform::Audio* a = audio())
    for (const char* name : soundNames()) a->load(soundAsset(name), soundPcm(name));

  // The start-up timer ticks every 5000 ms for the whole run; its listener acts once.
  showMessageHooked_ = true;
  if (s.player) {
    std::weak_ptr<bool> alive = alive_;
    // The weak pointer is tested first, so a tick after the document has gone touches no member.
    // If the hook is still set at 5000 ms, showMessage runs and clears it, and the tick at 10000
    // does nothing.
    myDelay_ = s.player->timers().every(kStartUpJumpMs, [this, alive] {
      if (alive.lock() && showMessageHooked_) showMessage();
    });
  }
  inventory_->wireIcons();
  // Comes last, so the frame is entered with flags, sounds and icons already prepared.
  gotoAndStop("mm");
}

// Goes to "mm" from whatever frame is current, then clears the hook so that later ticks pass by.
void GameDocument::showMessage() {
  gotoAndStop("mm");
  showMessageHooked_ = false;
}

void GameDocument::handleActivate() {
  // With the sound switched off the volume stays silent, whatever Root set just before.
  if (platform::Audio* a = audio()) a->setVolume(flag("isound") ? soundVal : 0);
}

// Mutes without touching "isound", which handleActivate reads to decide whether to bring the
// volume back.
void GameDocument::handleDeactivate() {
  if (platform::Audio* a = audio()) a->setVolume(0);
}

// Every room of the table is in the index of rooms; one missing is a build fault.
void GameDocument::installRooms() {
  // A throw here leaves the constructor, so the document does not start with some of its rooms
  // absent.
  for (const RoomTable& room : roomTables()) {
    RoomMaker make = roomMaker(room.room);
    if (!make) throw std::logic_error("room " + room.prefix() + " is not in src/game/rooms/index.inc");
    make(*this)->install();
  }
}

}  // namespace game
