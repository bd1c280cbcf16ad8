#pragma once
// Helpers on loosely typed values.
#include <optional>
#include <string>
#include <vector>

#include "lib/Conversions.h"

namespace lib {

// The kinds a loosely typed value can be an instance of, named as the runtime names them.
enum class ValueType { Boolean, Number, Int, String, Array, Object };

class Util {
public:
  Util() = delete;
  // True when the value is an instance of one of the types; false when there is no list.
  // Null is an instance of none.
  static bool isIn(const json& value, const std::optional<std::vector<ValueType>>& types);
  static const char* typeName(ValueType type);
};

}  // namespace lib
