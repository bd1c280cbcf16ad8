#pragma once
// Simulated native parts behind the bridge interface: each call is recorded and answered from
// a script, and status events wait in a queue until Bridges::poll() delivers them.
#include <map>

#include "platform/bridges.h"

namespace platform {

class SimContext : public BridgeContext {
public:
  struct Call {
    std::string function;
    std::vector<json> args;
  };
  // What a call of one function does: its answer, and the events it sets off.
  struct Reaction {
    json answer;                       // null unless scripted
    std::vector<StatusEvent> events;
    int afterPolls = 0;
  };

  json call(const std::string& function, const std::vector<json>& args = {}) override;
  void onStatus(std::function<void(const StatusEvent&)> listener) override;
  // Drops the listeners and the queued events; later calls are not answered.
  void dispose() override;

  void on(const std::string& function, Reaction reaction) { reactions_[function] = std::move(reaction); }
  // Whether a test scripted the reaction of a function.
  bool scripted(const std::string& function) const { return reactions_.count(function) > 0; }
  // Queues an event: afterPolls polls pass without it, the next one delivers it.
  void emit(StatusEvent event, int afterPolls = 0);

  const std::vector<Call>& calls() const { return calls_; }
  void clearCalls() { calls_.clear(); }
  bool disposed() const { return disposed_; }

  // One poll of the bridges: delivers the events that are due, in the order they were queued.
  void tick();
  bool queued() const { return !queue_.empty(); }

protected:
  // What the native part does on a call; by default the scripted reaction.
  virtual json respond(const std::string& function, const std::vector<json>& args);

private:
  struct Queued {
    long due = 0;
    StatusEvent event;
  };
  std::map<std::string, Reaction> reactions_;
  std::vector<Call> calls_;
  std::vector<std::function<void(const StatusEvent&)>> listeners_;
  std::vector<Queued> queue_;
  long polls_ = 0;
  bool disposed_ = false;
};

class SimBridges : public Bridges {
public:
  using Factory = std::function<std::shared_ptr<SimContext>()>;

  // The native part answering to an id; a plain SimContext unless a factory is given.
  void registerContext(const std::string& id, Factory factory = {});

  std::shared_ptr<BridgeContext> create(const std::string& id) override;
  void poll() override;
  // Whether some context has events waiting for later polls.
  bool pending() const;

  // The last context created under an id while it is alive, for tests to script it.
  std::shared_ptr<SimContext> context(const std::string& id) const;

private:
  std::map<std::string, Factory> factories_;
  std::vector<std::pair<std::string, std::weak_ptr<SimContext>>> live_;
};

}  // namespace platform
