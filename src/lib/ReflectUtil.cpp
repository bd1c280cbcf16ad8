/*
 * Walks the class description and reads each listed field's current value by name into a JSON
 * object.
 */
#include "lib/ReflectUtil.h"

namespace lib {

json ReflectUtil::getPropertyList(const Reflectable& object, bool writableOnly) {
  json list = json::object();
  for (const PropertyInfo& p : object.describeType().propertys) {
    if (writableOnly && p.readonly) continue;
    list[p.name] = object.getProperty(p.name);
  }
  return list;
}

}  // namespace lib
