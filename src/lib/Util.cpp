/*
 * Tests JSON values against the runtime's loose types and names those types for messages. A value
 * can match more than one type: 3 is both a Number and an Int.
 */
#include "lib/Util.h"

#include <algorithm>
#include <cmath>

namespace lib {
namespace {

bool isInstance(const json& v, ValueType type) {
  switch (type) {
    case ValueType::Boolean: return v.is_boolean();
    case ValueType::Number: return v.is_number();
    case ValueType::Int: {
      if (v.is_number_integer()) return true;
      if (!v.is_number_float()) return false;
      double d = v.get<double>();
      // A float counts as Int when it is whole and within the bound: 3.0 passes, 3.5 does not. NaN
      // fails the first test, infinity the second.
      return std::trunc(d) == d && std::fabs(d) <= 2147483647.0;
    }
    case ValueType::String: return v.is_string();
    case ValueType::Array: return v.is_array();
    case ValueType::Object: return v.is_object();
  }
  return false;
}

}  // namespace

bool Util::isIn(const json& value, const std::optional<std::vector<ValueType>>& types) {
  // An empty list also gives false, since nothing in it can match.
  if (!types) return false;
  return std::any_of(types->begin(), types->end(), [&](ValueType t) { return isInstance(value, t); });
}

const char* Util::typeName(ValueType type) {
  switch (type) {
    case ValueType::Boolean: return "Boolean";
    case ValueType::Number: return "Number";
    case ValueType::Int: return "int";
    case ValueType::String: return "String";
    case ValueType::Array: return "Array";
    case ValueType::Object: return "Object";
  }
  return "";
}

}  // namespace lib
