#pragma once
// One run of the game: the stage, its player, the platform services the front end picked,
// and the document. Both front ends build one; only the choice of services differs.
#include <memory>
#include <string>

#include "game/document_api.h"
#include "lib/services.h"
#include "platform/sim_bridges.h"
#include "runtime/dialog_layer.h"
#include "runtime/stage.h"

namespace app {

struct Options;

struct Session {
  explicit Session(rt::Clock& clock);
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // Installs the services (the ones set below, the device and the options) and makes the
  // document. The services must be set first. Throws when the document cannot start.
  void start(const Options& options, const std::string& dataDir, const game::DocumentFactory& factory);

  rt::Stage stage;
  rt::Player player;
  rt::DialogLayer dialogs{stage};
  platform::SimBridges bridges;
  std::unique_ptr<platform::Storage> storage;
  std::unique_ptr<platform::Http> http;
  std::unique_ptr<platform::Links> links;
  std::unique_ptr<platform::Audio> audio;
  std::unique_ptr<platform::Random> random;
  std::unique_ptr<game::Document> document;
  // Set when the game asked to quit (or the back key was left to its default).
  bool quitRequested = false;
};

// Services that keep a run to itself on a virtual clock: stores in memory, an HTTP that never
// reaches the network, recorded links, a fixed random sequence. The audio is left to the caller.
void useStandIns(Session& session, rt::VirtualClock& clock);

}  // namespace app
