/*
 * Keeps an ordered list of keyed listeners for each event type and runs them in the order they
 * were added. Adding, removing and querying share one map, and removal drops a type once its list
 * is empty. Dispatch copies the list, then checks each entry against the live map, so callbacks
 * may change the registrations.
 */
#include "runtime/events.h"

#include <algorithm>

namespace rt {

void EventDispatcher::addEventListener(const std::string& type, const std::string& key, Listener fn) {
  auto& list = listeners_[type];
  for (const auto& e : list)
    if (e.key == key) return;
  // Sharing the callable keeps snapshots cheap and keeps a listener alive while it runs, even if
  // it removes itself.
  list.push_back({key, std::make_shared<Listener>(std::move(fn))});
}

void EventDispatcher::removeEventListener(const std::string& type, const std::string& key) {
  auto it = listeners_.find(type);
  if (it == listeners_.end()) return;
  auto& list = it->second;
  list.erase(std::remove_if(list.begin(), list.end(), [&](const Entry& e) { return e.key == key; }),
             list.end());
  if (list.empty()) listeners_.erase(it);
}

bool EventDispatcher::hasEventListener(const std::string& type) const {
  auto it = listeners_.find(type);
  return it != listeners_.end() && !it->second.empty();
}

bool EventDispatcher::hasListener(const std::string& type, const std::string& key) const {
  auto it = listeners_.find(type);
  if (it == listeners_.end()) return false;
  for (const auto& e : it->second)
    if (e.key == key) return true;
  return false;
}

std::size_t EventDispatcher::listenerCount(const std::string& type) const {
  auto it = listeners_.find(type);
  return it == listeners_.end() ? 0 : it->second.size();
}

void EventDispatcher::runListeners(Event& e) {
  auto it = listeners_.find(e.type);
  if (it == listeners_.end()) return;
  // A snapshot: a listener may add or remove listeners (or destroy objects) while we run.
  std::vector<Entry> snapshot = it->second;
  for (const auto& entry : snapshot) {
    // Tested before each listener, so an event that arrives already stopped runs none.
    if (e.isPropagationStopped()) break;
    // Skip listeners removed by an earlier listener of this same dispatch.
    if (!hasListener(e.type, entry.key)) continue;
    (*entry.fn)(e);
  }
}

bool EventDispatcher::dispatchEvent(Event& e) {
  runListeners(e);
  // Also true when nothing listens for the type.
  return !e.isDefaultPrevented();
}

bool EventDispatcher::dispatchEvent(const std::string& type) {
  Event e(type);
  return dispatchEvent(e);
}

}  // namespace rt
