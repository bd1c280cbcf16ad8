#pragma once
// The document's state fields by name: Booleans, 32-bit ints, reals and texts. Room code,
// the shell, the headless runner and the tests all read the same fields by the same names.
// A name that was never declared is a programming error and throws std::logic_error, so a
// misspelt flag shows up in the first test that runs the handler.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>

namespace game {

class Fields {
public:
  void addFlag(const std::string& name);
  void addInt(const std::string& name);
  void addReal(const std::string& name, double initial);
  void addText(const std::string& name);  // unset until first assigned

  bool& flag(const std::string& name);
  std::int32_t& integer(const std::string& name);
  double& real(const std::string& name);
  // Unset (nullopt) differs from the empty text.
  std::optional<std::string>& text(const std::string& name);

  bool flag(const std::string& name) const;
  bool has(const std::string& name) const;
  bool isFlag(const std::string& name) const { return flags_.count(name) != 0; }

  void setFlags(std::span<const std::string> names, bool value);

  // The value as JSON: a Boolean, a number, a text, or null (unset text, real not a number).
  std::optional<nlohmann::json> get(const std::string& name) const;
  // Every field that is not false, 0, unset or empty.
  nlohmann::json nonDefault() const;

  std::size_t flagCount() const { return flags_.size(); }
  std::size_t intCount() const { return ints_.size(); }
  std::size_t realCount() const { return reals_.size(); }
  std::size_t textCount() const { return texts_.size(); }

private:
  void declare(const std::string& name);
  [[noreturn]] static void unknown(const std::string& name);

  std::map<std::string, bool> flags_;
  std::map<std::string, std::int32_t> ints_;
  std::map<std::string, double> reals_;
  std::map<std::string, std::optional<std::string>> texts_;
};

}  // namespace game
