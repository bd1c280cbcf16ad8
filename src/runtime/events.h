#pragma once
// Events and dispatchers. A listener has an identity (its key): adding the same
// key for the same event type again leaves one listener.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace rt {

class DisplayObject;

namespace EventType {
inline constexpr const char* CLICK = "click";
inline constexpr const char* MOUSE_DOWN = "mouseDown";
inline constexpr const char* MOUSE_UP = "mouseUp";
inline constexpr const char* ENTER_FRAME = "enterFrame";
inline constexpr const char* KEY_DOWN = "keyDown";
inline constexpr const char* ACTIVATE = "activate";
inline constexpr const char* DEACTIVATE = "deactivate";
inline constexpr const char* ADDED_TO_STAGE = "addedToStage";
inline constexpr const char* REMOVED_FROM_STAGE = "removedFromStage";
}  // namespace EventType

enum class Key { None, Back, Menu, Other };

struct Event {
  std::string type;
  bool bubbles = false;
  DisplayObject* target = nullptr;         // the object the event happened to
  DisplayObject* currentTarget = nullptr;  // the object whose listener runs
  Key key = Key::None;
  double stageX = 0, stageY = 0;
  // Free-form data carried by library events.
  std::shared_ptr<void> data;

  void stopPropagation() { stopped_ = true; }
  void preventDefault() { defaultPrevented_ = true; }
  bool isDefaultPrevented() const { return defaultPrevented_; }
  bool isPropagationStopped() const { return stopped_; }

  Event() = default;
  explicit Event(std::string t, bool bubble = false) : type(std::move(t)), bubbles(bubble) {}

private:
  bool stopped_ = false;
  bool defaultPrevented_ = false;
};

using Listener = std::function<void(Event&)>;

class EventDispatcher {
public:
  virtual ~EventDispatcher() = default;
  // Same (type, key) twice keeps the first listener only.
  void addEventListener(const std::string& type, const std::string& key, Listener fn);
  void removeEventListener(const std::string& type, const std::string& key);
  bool hasEventListener(const std::string& type) const;
  bool hasListener(const std::string& type, const std::string& key) const;
  std::size_t listenerCount(const std::string& type) const;
  // Runs this dispatcher's listeners only (no bubbling); returns false if the default was prevented.
  bool dispatchEvent(Event& e);
  bool dispatchEvent(const std::string& type);

protected:
  // Runs the listeners registered here; a snapshot, so listeners may add or remove others.
  void runListeners(Event& e);

private:
  struct Entry {
    std::string key;
    std::shared_ptr<Listener> fn;
  };
  std::map<std::string, std::vector<Entry>> listeners_;
};

}  // namespace rt
