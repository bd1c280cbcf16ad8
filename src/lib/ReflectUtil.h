#pragma once
// Listing a record's declared fields with their current values. A class describes itself
// once (a static table); every listing is served from that description.
#include <string>
#include <vector>

#include "lib/Conversions.h"

namespace lib {

struct PropertyInfo {
  std::string name;
  std::string type;  // "Boolean", "int", "String"
  bool readonly = false;
};

struct TypeDescription {
  std::string name;
  std::vector<PropertyInfo> propertys;  // in declaration order
};

class Reflectable {
public:
  virtual ~Reflectable() = default;
  // The one description of the object's class.
  virtual const TypeDescription& describeType() const = 0;
  virtual json getProperty(const std::string& name) const = 0;
};

class ReflectUtil {
public:
  ReflectUtil() = delete;
  // A JSON object of every described property's current value (writableOnly: skip read-only
  // ones). Callers must not rely on the order of the names.
  static json getPropertyList(const Reflectable& object, bool writableOnly = false);
};

}  // namespace lib
