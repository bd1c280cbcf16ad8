/*
 * Stores named state in four maps, one for each value type, under a single shared set of names.
 * Each add function first passes through declare, and the typed accessors throw when the name is
 * not in their own map. get and nonDefault turn the same values into JSON for callers that do not
 * know the type.
 */
#include "game/fields.h"

#include <cmath>
#include <stdexcept>

namespace game {

void Fields::unknown(const std::string& name) { throw std::logic_error("no field named \"" + name + "\""); }

// Checks all four maps, so a name has one type only; get relies on this when it returns the first
// match.
void Fields::declare(const std::string& name) {
  if (has(name)) throw std::logic_error("field \"" + name + "\" declared twice");
}

void Fields::addFlag(const std::string& name) {
  declare(name);
  flags_[name] = false;
}

void Fields::addInt(const std::string& name) {
  declare(name);
  ints_[name] = 0;
}

void Fields::addReal(const std::string& name, double initial) {
  declare(name);
  reals_[name] = initial;
}

void Fields::addText(const std::string& name) {
  declare(name);
  texts_[name] = std::nullopt;
}

// The reference stays valid while more fields are added, because std::map does not move its
// elements. A name declared with another type throws too, even though has() is true for it.
bool& Fields::flag(const std::string& name) {
  auto it = flags_.find(name);
  if (it == flags_.end()) unknown(name);
  return it->second;
}

bool Fields::flag(const std::string& name) const {
  auto it = flags_.find(name);
  if (it == flags_.end()) unknown(name);
  return it->second;
}

std::int32_t& Fields::integer(const std::string& name) {
  auto it = ints_.find(name);
  if (it == ints_.end()) unknown(name);
  return it->second;
}

double& Fields::real(const std::string& name) {
  auto it = reals_.find(name);
  if (it == reals_.end()) unknown(name);
  return it->second;
}

std::optional<std::string>& Fields::text(const std::string& name) {
  auto it = texts_.find(name);
  if (it == texts_.end()) unknown(name);
  return it->second;
}

bool Fields::has(const std::string& name) const {
  return flags_.count(name) || ints_.count(name) || reals_.count(name) || texts_.count(name);
}

// Throws at the first undeclared name, with the names before it already set.
void Fields::setFlags(std::span<const std::string> names, bool value) {
  for (const auto& n : names) flag(n) = value;
}

std::optional<nlohmann::json> Fields::get(const std::string& name) const {
  if (auto it = flags_.find(name); it != flags_.end()) return nlohmann::json(it->second);
  if (auto it = ints_.find(name); it != ints_.end()) return nlohmann::json(it->second);
  // JSON has no NaN or infinity, so these become null; that still differs from nullopt, which
  // means no such field.
  if (auto it = reals_.find(name); it != reals_.end())
    return std::isfinite(it->second) ? nlohmann::json(it->second) : nlohmann::json(nullptr);
  if (auto it = texts_.find(name); it != texts_.end())
    return it->second ? nlohmann::json(*it->second) : nlohmann::json(nullptr);
  return std::nullopt;
}

nlohmann::json Fields::nonDefault() const {
  nlohmann::json out = nlohmann::json::object();
  for (const auto& [name, v] : flags_)
    if (v) out[name] = true;
  for (const auto& [name, v] : ints_)
    if (v) out[name] = v;
  // The finite test is needed because NaN != 0 is true and would let an unset real through.
  for (const auto& [name, v] : reals_)
    if (std::isfinite(v) && v != 0) out[name] = v;
  for (const auto& [name, v] : texts_)
    if (v && !v->empty()) out[name] = *v;
  return out;
}

}  // namespace game
