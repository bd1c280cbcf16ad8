#include "lib/SharedObjectUtil.h"

#include "lib/Log.h"
#include "lib/services.h"

namespace lib {
namespace {

// The storage service, or null (with an error line) when there is none or the store has
// no name: a store without a name would mean the settings were not filled in yet.
platform::Storage* storageFor(const char* op, const std::string& store) {
  platform::Storage* storage = services().storage;
  if (!storage) {
    Log::error(op, store, "no storage service");
    return nullptr;
  }
  if (store.empty()) {
    Log::error(op, "store without a name");
    return nullptr;
  }
  return storage;
}

// Texts may carry configuration ids and signatures: they are logged by length only.
std::string loggedValue(const json& value) {
  if (value.is_string()) return "(text of " + std::to_string(value.get_ref<const std::string&>().size()) + " bytes)";
  return textOf(value);
}

}  // namespace

json SharedObjectUtil::getSharedObjectData(const std::string& store) {
  platform::Storage* storage = storageFor("getSharedObjectData", store);
  json data = storage ? storage->all(store) : json::object();
  return data.is_object() ? data : json::object();
}

std::optional<json> SharedObjectUtil::getProperty(const std::string& store, const std::string& key) {
  platform::Storage* storage = storageFor("getProperty", store);
  return storage ? storage->get(store, key) : std::nullopt;
}

bool SharedObjectUtil::setProperty(const std::string& store, const std::string& key, const json& value) {
  platform::Storage* storage = storageFor("setProperty", store);
  if (!storage) return false;
  bool ok = storage->set(store, key, value);
  Log::traced("setProperty", store, key, loggedValue(value));
  if (!ok) Log::error("setProperty", store, key, "could not be flushed");
  return ok;
}

bool SharedObjectUtil::removeProperty(const std::string& store, const std::string& key) {
  platform::Storage* storage = storageFor("removeProperty", store);
  bool ok = storage && storage->remove(store, key);
  if (storage && !ok) Log::error("removeProperty", store, key, "could not be flushed");
  return ok;
}

bool SharedObjectUtil::clear(const std::string& store) {
  platform::Storage* storage = storageFor("clear", store);
  bool ok = storage && storage->clear(store);
  if (storage && !ok) Log::error("clear", store, "could not be flushed");
  return ok;
}

}  // namespace lib
