/*
 * Turns the header's field table into working code: one expansion assigns the defaults, another
 * builds a list that pairs each name with a pointer to its member. Access by name looks up that
 * pair and lets the pointer's type choose the conversion. JSON configuration passes through apply
 * to set, while the typed reads and the reflection calls go through get.
 */
#include "lib/AdManifest.h"

#include <map>

#include "lib/GameURLs.h"
#include "lib/LibConsts.h"
#include "lib/Log.h"
#include "lib/build_settings.h"

namespace lib {
namespace {

AdManifest::S defaultManifestUrl() { return LibConsts::configServerBase() + "public/project/"; }

AdManifest::S playDetailsPage(const char* id) { return GameURLs::googlePlayPage(id); }

AdManifest::S chinaSequelPage() {
  return std::string(settings::kChinaStoreHost) + "/apps/" + settings::kOtherGameId;
}

// Joins several lambdas into one callable, so std::visit can pick the lambda that fits the member
// pointer's type.
template <class... Fs>
struct Overload : Fs... {
  using Fs::operator()...;
};
template <class... Fs>
Overload(Fs...) -> Overload<Fs...>;  // clang before 17 does not deduce it for aggregates

}  // namespace

// Both arms are converted to T because the conditional operator needs one common type. Only the
// chosen arm is evaluated. For example, ad_interstitial_times_admob starts at 2, or at 1 with the
// China defaults.
AdManifest::AdManifest(ManifestDefaults which) {
  const bool chinese = which == ManifestDefaults::China;
#define ESC_INIT_F(T, name, def) name = def;
#define ESC_INIT_C(T, name, def, chinaDef) name = chinese ? T(chinaDef) : T(def);
  ESC_AD_MANIFEST_FIELDS(ESC_INIT_F, ESC_INIT_C)
#undef ESC_INIT_F
#undef ESC_INIT_C
}

std::span<const AdManifest::Field> AdManifest::fields() {
  static const Field kFields[] = {
#define ESC_FIELD_F(T, name, def) {#name, &AdManifest::name},
#define ESC_FIELD_C(T, name, def, chinaDef) {#name, &AdManifest::name},
      ESC_AD_MANIFEST_FIELDS(ESC_FIELD_F, ESC_FIELD_C)
#undef ESC_FIELD_F
#undef ESC_FIELD_C
  };
  return kFields;
}

// The map is built once and points into the static field list, so the result outlives any record.
// A null result means the name is not declared.
const AdManifest::Field* AdManifest::field(std::string_view name) {
  static const auto kByName = [] {
    std::map<std::string_view, const Field*> m;
    for (const Field& f : fields()) m.emplace(f.name, &f);
    return m;
  }();
  auto it = kByName.find(name);
  return it == kByName.end() ? nullptr : it->second;
}

// A declared text that is null comes back as JSON null inside a filled optional, which keeps it
// apart from the nullopt of an undeclared name.
std::optional<json> AdManifest::get(std::string_view name) const {
  const Field* f = field(name);
  if (!f) return std::nullopt;
  return std::visit(Overload{[&](B AdManifest::*m) { return json(this->*m); },
                             [&](I AdManifest::*m) { return json(this->*m); },
                             [&](S AdManifest::*m) { return this->*m ? json(*(this->*m)) : json(nullptr); }},
                    f->member);
}

bool AdManifest::getBool(std::string_view name) const { return toBoolean(get(name).value_or(nullptr)); }
int AdManifest::getInt(std::string_view name) const { return toInt(get(name).value_or(nullptr)); }
Text AdManifest::getText(std::string_view name) const { return toText(get(name).value_or(nullptr)); }

bool AdManifest::set(std::string_view name, const json& value) {
  const Field* f = field(name);
  if (!f) return false;
  // Tested before the assignment, so a refused value leaves the field as it was. JSON null passes
  // this test and goes through the field's conversion.
  if (value.is_structured() || value.is_binary() || value.is_discarded()) {
    Log::error("AdManifest", std::string(name), "ignored: no field takes a value of type", value.type_name());
    return false;
  }
  std::visit(Overload{[&](B AdManifest::*m) { this->*m = toBoolean(value); },
                      [&](I AdManifest::*m) { this->*m = toInt(value); },
                      [&](S AdManifest::*m) { this->*m = toText(value); }},
             f->member);
  return true;
}

void AdManifest::apply(const json& object) {
  if (!object.is_object()) {
    Log::error("AdManifest", "ignored: the configuration is a", object.type_name(), "not an object");
    return;
  }
  // The result of set is not used: one refused value is logged and the remaining keys are still
  // assigned.
  for (const auto& [key, value] : object.items())
    if (field(key)) set(key, value);
}

std::string AdManifest::defaultsText(ManifestDefaults which) {
  if (which == ManifestDefaults::China) return ReflectUtil::getPropertyList(AdManifest_china()).dump();
  return ReflectUtil::getPropertyList(AdManifest()).dump();
}

const TypeDescription& AdManifest::describeType() const {
  static const TypeDescription kDescription = [] {
    TypeDescription d{"AdManifest", {}};
    for (const Field& f : fields()) {
      const char* type = std::visit(Overload{[](B AdManifest::*) { return "Boolean"; },
                                             [](I AdManifest::*) { return "int"; },
                                             [](S AdManifest::*) { return "String"; }},
                                    f.member);
      // The type word follows from the member pointer, so it cannot drift from the declared type.
      d.propertys.push_back({f.name, type});
    }
    return d;
  }();
  return kDescription;
}

json AdManifest::getProperty(const std::string& name) const { return get(name).value_or(nullptr); }

}  // namespace lib
