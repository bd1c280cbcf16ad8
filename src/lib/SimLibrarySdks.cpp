/*
 * Simulates the native sides of three SDK contexts in process. Every call passes first through the
 * base class, where a scripted answer wins; a null there falls through to the built-in behaviour,
 * chosen by function name, and unmatched names answer null. The analytics simulation carries its
 * settings and session state from call to call and adds them to the entries it writes.
 * registerLibrarySims ties each bridge id to a factory that builds a new simulation.
 */
#include "lib/SimLibrarySdks.h"

#include <filesystem>

#include "lib/Log.h"
#include "lib/MyFlurry.h"
#include "lib/MyShare.h"
#include "lib/RateUtil_milk_ane.h"
#include "lib/services.h"

namespace lib::sim {
namespace {

// A missing argument or one without a text form reads as "", so callers may index past the end of
// a short list.
std::string arg(const std::vector<json>& args, std::size_t i) {
  return i < args.size() ? toText(args[i]).value_or("") : "";
}

// Without an installed player there is no clock and the time reads 0.
std::int64_t now() {
  rt::Player* player = services().player;
  return player ? player->clock().nowMs() : 0;
}

}  // namespace

json RatePromptSim::respond(const std::string& function, const std::vector<json>& args) {
  json scripted = SimContext::respond(function, args);
  if (!scripted.is_null()) return scripted;
  if (function == "create") {
    texts_.clear();
    // Argument 0 is skipped here, so the texts are arguments 1 to 5, whereas "show" takes its five
    // from 0 to 4.
    for (std::size_t i = 1; i <= 5; ++i) texts_.push_back(arg(args, i));
  } else if (function == "onLaunch") {
    ++launches_;
  } else if (function == "isRated") {
    return *rated_;
  } else if (function == "show") {
    std::vector<std::string> t;
    for (std::size_t i = 0; i < 5; ++i) t.push_back(arg(args, i));
    if (platform::Dialogs* dialogs = services().dialogs) {
      // The prompt may outlive this context: the answer only touches the shared flag.
      dialogs->list(t[0], t[1], {t[2], t[3], t[4]}, [rated = rated_](int index) {
        // Index 0 is the first button, t[2]; the other two leave the flag as it was.
        if (index == 0) *rated = true;
      });
    }
  }
  return nullptr;
}

json ShareSim::respond(const std::string& function, const std::vector<json>& args) {
  json scripted = SimContext::respond(function, args);
  if (!scripted.is_null()) return scripted;
  if (function == "shareText") trace("share:", arg(args, 0), "|", arg(args, 1), "|", arg(args, 2));
  return nullptr;
}

json FlurrySim::respond(const std::string& function, const std::vector<json>& args) {
  json scripted = SimContext::respond(function, args);
  if (!scripted.is_null()) return scripted;
  const json first = args.empty() ? json() : args[0];
  if (function == "isSupported") return true;
  if (function == "getFlurryAgentVersion") return "sim-1";
  if (function == "setAppVersion") version_ = arg(args, 0);
  else if (function == "getSessionContinueSeconds") return continueSeconds_;
  else if (function == "setSessionContinueSeconds") continueSeconds_ = toInt(first);
  else if (function == "getSecureTransportEnabled") return secureTransport_;
  else if (function == "setSecureTransportEnabled") secureTransport_ = toBoolean(first);
  else if (function == "getEventLoggingEnabled") return loggingEnabled_;
  else if (function == "setEventLoggingEnabled") loggingEnabled_ = toBoolean(first);
  else if (function == "startSession") {
    // Set before record(), which copies the flag into the entry: the start line carries session
    // true, the end line false.
    sessionOpen_ = true;
    trace("analytics: session started, version", version_);
    // Just the length of the key goes into the entry; a call without one gives keyLength 0.
    record({{"call", "startSession"}, {"version", version_}, {"keyLength", arg(args, 0).size()}});
  } else if (function == "endSession") {
    sessionOpen_ = false;
    record({{"call", "endSession"}});
  } else if (function == "logEvent" || function == "startTimedEvent" || function == "endTimedEvent" ||
             function == "logError") {
    // With logging off the event reaches neither the log nor the file; session starts and ends are
    // still recorded.
    if (!loggingEnabled_) return nullptr;
    json entry = {{"call", function}, {"event", arg(args, 0)}};
    // The second argument keeps its JSON form: logEvent with "a" and {"b":1} gives params {"b":1},
    // while logError files it under message.
    if (args.size() > 1 && !args[1].is_null()) entry[function == "logError" ? "message" : "params"] = args[1];
    trace("analytics:", function, arg(args, 0), args.size() > 1 ? textOf(args[1]) : "");
    record(std::move(entry));
  }
  return nullptr;
}

void FlurrySim::record(json entry) {
  if (file_.path().empty()) return;
  entry["ms"] = now();
  entry["session"] = sessionOpen_;
  std::string why;
  // A failed write is reported to the log and goes no further; the bridge call still answers null.
  if (!file_.append(entry.dump(), why)) Log::error("analytics: could not write", file_.path(), why);
}

void registerLibrarySims(platform::SimBridges& bridges, const std::string& dataDir) {
  bridges.registerContext(RateUtil_milk_ane::BRIDGE_ID, [] { return std::make_shared<RatePromptSim>(); });
  bridges.registerContext(MyShare::BRIDGE_ID, [] { return std::make_shared<ShareSim>(); });
  const std::string file = dataDir.empty() ? "" : (std::filesystem::path(dataDir) / ANALYTICS_FILE).string();
  // The path is captured by value because the factory can run after this function has returned. An
  // empty path makes record() write nothing.
  bridges.registerContext(FlurryPackageAne::BRIDGE_ID, [file] { return std::make_shared<FlurrySim>(file); });
}

}  // namespace lib::sim
