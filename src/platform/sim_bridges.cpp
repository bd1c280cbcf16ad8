/*
 * Plays the native side of the bridges from scripted reactions, with time counted in polls. A call
 * is recorded and answered at once, while its events go into the context's queue.
 * SimBridges::poll() ticks each living context, and the tick hands due events to the listeners.
 */
#include "platform/sim_bridges.h"

#include <algorithm>

namespace platform {

json SimContext::call(const std::string& function, const std::vector<json>& args) {
  if (disposed_) return nullptr;
  calls_.push_back({function, args});
  return respond(function, args);
}

json SimContext::respond(const std::string& function, const std::vector<json>& /*args*/) {
  auto found = reactions_.find(function);
  if (found == reactions_.end()) return nullptr;
  for (const StatusEvent& event : found->second.events) emit(event, found->second.afterPolls);
  return found->second.answer;
}

void SimContext::onStatus(std::function<void(const StatusEvent&)> listener) {
  if (!disposed_ && listener) listeners_.push_back(std::move(listener));
}

void SimContext::dispose() {
  disposed_ = true;
  listeners_.clear();
  queue_.clear();
}

void SimContext::emit(StatusEvent event, int afterPolls) {
  if (disposed_) return;
  // With polls_ at 4 and afterPolls 2 the event is due at 7: polls 5 and 6 pass without it. The
  // added 1 makes an event emitted during a tick wait for a later one.
  queue_.push_back({polls_ + 1 + std::max(afterPolls, 0), std::move(event)});
}

void SimContext::tick() {
  ++polls_;
  // Take the due events out first: listeners may call in and queue more, for later polls.
  auto keep = std::stable_partition(queue_.begin(), queue_.end(), [&](const Queued& q) { return q.due > polls_; });
  std::vector<Queued> taken(std::make_move_iterator(keep), std::make_move_iterator(queue_.end()));
  queue_.erase(keep, queue_.end());
  std::stable_sort(taken.begin(), taken.end(), [](const Queued& a, const Queued& b) { return a.due < b.due; });
  for (const Queued& q : taken) {
    // A listener may dispose the context: nothing more is delivered then.
    auto listeners = listeners_;
    // Walks the copy, since a listener may add another or have dispose() clear the original.
    for (const auto& listener : listeners) {
      if (disposed_) return;
      listener(q.event);
    }
  }
}

void SimBridges::registerContext(const std::string& id, Factory factory) {
  if (!factory) factory = [] { return std::make_shared<SimContext>(); };
  factories_[id] = std::move(factory);
}

std::shared_ptr<BridgeContext> SimBridges::create(const std::string& id) {
  auto found = factories_.find(id);
  if (found == factories_.end()) return nullptr;
  std::shared_ptr<SimContext> context = found->second();
  // Held weakly, so the list keeps no context alive; poll() drops expired entries.
  if (context) live_.emplace_back(id, context);
  return context;
}

void SimBridges::poll() {
  std::erase_if(live_, [](const auto& entry) { return entry.second.expired(); });
  // Contexts created by a listener during this poll start with the next one.
  auto contexts = live_;
  for (const auto& [id, weak] : contexts) {
    // The lock keeps the context alive through its tick, even if a listener lets go of it.
    if (auto context = weak.lock()) context->tick();
  }
}

bool SimBridges::pending() const {
  return std::any_of(live_.begin(), live_.end(), [](const auto& entry) {
    auto context = entry.second.lock();
    return context && context->queued();
  });
}

std::shared_ptr<SimContext> SimBridges::context(const std::string& id) const {
  // Newest first: creating an id again appends an entry and leaves the older one in place.
  for (auto it = live_.rbegin(); it != live_.rend(); ++it) {
    if (it->first == id) {
      if (auto context = it->second.lock()) return context;
    }
  }
  return nullptr;
}

}  // namespace platform
