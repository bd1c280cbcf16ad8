#pragma once
// Simulations of the native parts the library talks to: the rate prompt, the share service
// and the analytics package. Each records its calls (SimContext) and behaves as the SDK is
// described; scripted reactions (SimContext::on) take precedence over the built-in answers.
#include <memory>
#include <string>

#include "lib/Conversions.h"
#include "platform/line_file.h"
#include "platform/sim_bridges.h"

namespace lib::sim {

// The analytics file in a data directory, and its size limit (some thousands of launches).
inline constexpr const char* ANALYTICS_FILE = "analytics.jsonl";
inline constexpr std::size_t ANALYTICS_MAX_BYTES = 1024 * 1024;

// Creates its prompt with the texts it is given, counts launches, and shows the prompt
// through the dialogs service when asked; "Rate Now" marks this version rated.
class RatePromptSim : public platform::SimContext {
public:
  int launches() const { return launches_; }
  bool rated() const { return *rated_; }

protected:
  json respond(const std::string& function, const std::vector<json>& args) override;

private:
  std::vector<std::string> texts_;  // title, message, rate, remind, cancel
  int launches_ = 0;
  std::shared_ptr<bool> rated_ = std::make_shared<bool>(false);
};

// Writes what it would share to the log.
class ShareSim : public platform::SimContext {
protected:
  json respond(const std::string& function, const std::vector<json>& args) override;
};

// Keeps the package's settings, writes each logged event to the log and, when it has a file,
// one JSON object a line to it (at most ANALYTICS_MAX_BYTES, then one older file is kept). The
// session key is never written anywhere.
class FlurrySim : public platform::SimContext {
public:
  explicit FlurrySim(std::string file = "") : file_(std::move(file), ANALYTICS_MAX_BYTES) {}
  const std::string& file() const { return file_.path(); }

protected:
  json respond(const std::string& function, const std::vector<json>& args) override;

private:
  void record(json entry);

  platform::LineFile file_;
  std::string version_;
  bool loggingEnabled_ = true;
  bool secureTransport_ = false;
  int continueSeconds_ = 10;
  bool sessionOpen_ = false;
};

// Registers the three simulations under the ids the library calls; with a data directory the
// analytics events also go to ANALYTICS_FILE in it.
void registerLibrarySims(platform::SimBridges& bridges, const std::string& dataDir);

}  // namespace lib::sim
