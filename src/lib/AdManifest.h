/*
 * Holds the remote configuration as ordinary typed members that can also be reached by their
 * names. A record starts with one of two sets of defaults, and a parsed JSON object is then laid
 * over it, so keys absent from the JSON keep their defaults. Named access finds a table entry that
 * leads to the member and converts the value to or from that member's type. The field macro is
 * expanded here to declare the members and in the source file to fill and list them, so one new
 * row extends the record everywhere.
 */
#pragma once
// The remote configuration record: 105 fields whose names are the keys of the configuration
// file. The field table below is the only list of them; it gives the members, the defaults,
// the China defaults, access by name, JSON apply and the listing of the defaults text.
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "lib/Conversions.h"
#include "lib/ReflectUtil.h"

// F(type, name, default) for a field with one default; C(type, name, default, china) for the
// fields whose China default differs. Types: B Boolean, I int, S a text that may be null.
// The string defaults use helpers of AdManifest.cpp.
#define ESC_AD_MANIFEST_FIELDS(F, C)                                                   \
  F(S, manifest_url, defaultManifestUrl())                                             \
  F(S, app_id, S(settings::kPlayAppId))                                                \
  F(S, url_moregame, playDetailsPage(settings::kOtherGameId))                          \
  F(S, url_moregame_amazon, S(settings::kOtherGameId))                                 \
  F(S, url_moregame_samsung, S(settings::kOtherGameId))                                \
  F(S, url_allgame, playDetailsPage(settings::kOtherGameId))                           \
  F(B, is_landscape, true)                                                             \
  F(B, is_enable_rate, true)                                                           \
  F(B, is_enable_illegal_rate, false)                                                  \
  F(B, is_show_interstitial_on_start, false)                                           \
  F(B, is_show_banner_on_game_view, false)                                             \
  F(B, is_show_promotion_on_start, false)                                              \
  F(S, promotion_app, S(settings::kOtherGameId))                                       \
  F(B, is_force_user_promotion, false)                                                 \
  F(B, is_yes_no_both_promotion, false)                                                \
  F(B, is_show_promotion_on_gameing, false)                                            \
  F(S, promotion_app_gameing, S(settings::kOtherGameId))                               \
  F(B, is_force_user_promotion_gameing, false)                                         \
  F(B, is_yes_no_both_promotion_gameing, false)                                        \
  F(S, promotion_app_by_country, S(""))                                                \
  F(B, ad_enable_all, true)                                                            \
  F(B, ad_hide_banner_when_interstitial, true)                                         \
  C(B, ad_enable_interstitial_admob, true, false)                                      \
  C(B, ad_enable_banner_admob, true, false)                                            \
  C(B, ad_show_interstitial_at_game_start_admob, true, false)                          \
  C(B, ad_cache_interstitial_admob, true, false)                                       \
  F(S, ad_id1_admob, S(settings::kAdmobBannerUnit))                                    \
  F(S, ad_id2_admob, S(settings::kAdmobInterstitialUnit))                              \
  F(I, ad_interstitial_ration_admob, 1)                                                \
  C(I, ad_interstitial_times_admob, 2, 1)                                              \
  F(I, ad_banner_ration_admob, 100)                                                    \
  C(B, ad_enable_interstitial_chartboost, true, false)                                 \
  F(B, ad_enable_banner_chartboost, false)                                             \
  F(B, ad_show_interstitial_at_game_start_chartboost, false)                           \
  C(B, ad_cache_interstitial_chartboost, true, false)                                  \
  F(S, ad_id1_chartboost, S(settings::kChartboostAppId))                               \
  F(S, ad_id2_chartboost, S(settings::kChartboostSignature))                           \
  F(S, ad_id1_amazon_chartboost, S(settings::kChartboostAmazonAppId))                  \
  F(S, ad_id2_amazon_chartboost, S(settings::kChartboostAmazonSignature))              \
  F(I, ad_interstitial_ration_chartboost, 2)                                           \
  F(I, ad_interstitial_times_chartboost, 999)                                          \
  F(I, ad_banner_ration_chartboost, 0)                                                 \
  F(B, ad_enable_interstitial_inmobi, false)                                           \
  F(B, ad_enable_banner_inmobi, false)                                                 \
  F(B, ad_show_interstitial_at_game_start_inmobi, false)                               \
  F(B, ad_cache_interstitial_inmobi, false)                                            \
  F(S, ad_id1_inmobi, S(settings::kInmobiPropertyId))                                  \
  F(S, ad_id2_inmobi, S(settings::kInmobiPropertyId))                                  \
  F(I, ad_interstitial_ration_inmobi, 3)                                               \
  F(I, ad_interstitial_times_inmobi, 2)                                                \
  F(I, ad_banner_ration_inmobi, 100)                                                   \
  C(B, ad_enable_interstitial_baidu, false, true)                                      \
  C(B, ad_enable_banner_baidu, false, true)                                            \
  C(B, ad_show_interstitial_at_game_start_baidu, false, true)                          \
  C(B, ad_cache_interstitial_baidu, false, true)                                       \
  F(S, ad_id1_baidu, S(settings::kBaiduAdId))                                          \
  F(S, ad_id2_baidu, S(settings::kBaiduAdId))                                          \
  F(I, ad_interstitial_ration_baidu, 4)                                                \
  C(I, ad_interstitial_times_baidu, 2, 1)                                              \
  C(I, ad_banner_ration_baidu, 100, 900)                                               \
  F(B, ad_enable_interstitial_iad, false)                                              \
  F(B, ad_enable_banner_iad, false)                                                    \
  F(B, ad_show_interstitial_at_game_start_iad, false)                                  \
  F(B, ad_cache_interstitial_iad, false)                                               \
  F(S, ad_id1_iad, S(""))                                                              \
  F(S, ad_id2_iad, S(""))                                                              \
  F(I, ad_interstitial_ration_iad, 5)                                                  \
  F(I, ad_interstitial_times_iad, 3)                                                   \
  C(I, ad_banner_ration_iad, 900, 100)                                                 \
  F(B, ad_enable_interstitial_adcolony, false)                                         \
  F(B, ad_enable_banner_adcolony, false)                                               \
  F(B, ad_show_interstitial_at_game_start_adcolony, false)                             \
  F(B, ad_cache_interstitial_adcolony, false)                                          \
  F(S, ad_id1_adcolony, S(settings::kAdcolonyAmazonAppId))                             \
  F(S, ad_id2_adcolony, S(settings::kAdcolonyAmazonZoneId))                            \
  F(S, ad_id1_google_adcolony, S(settings::kAdcolonyGoogleAppId))                      \
  F(S, ad_id2_google_adcolony, S(settings::kAdcolonyGoogleZoneId))                     \
  F(I, ad_interstitial_ration_adcolony, 6)                                             \
  F(I, ad_interstitial_times_adcolony, 0)                                              \
  F(I, ad_banner_ration_adcolony, 0)                                                   \
  F(B, is_adcolony_danduxianshi_buheqitaguanggaoyiqixianshi, true)                     \
  F(B, is_show_adcolony_video_icon_when_video_loaded, false)                           \
  F(B, is_show_walkthrough_after_adcolony_video_finish_by_default, false)              \
  F(B, is_show_walkthrough_after_adcolony_video_finish_by_dialog_choose, false)        \
  F(B, is_hide_adcolony_video_icon_when_video_played_once, false)                      \
  F(B, is_hide_adcolony_video_icon_when_video_finish_all_times, true)                  \
  F(B, is_show_adcolony_video_only_in_wifi, true)                                      \
  F(B, is_hide_and_show_each_video_finish_and_cached, true)                            \
  F(S, walkthrough, S(""))                                                             \
  F(B, is_moregame_target_one, false)                                                  \
  F(B, is_moregame_linkto_all_apps, true)                                              \
  C(S, sequel_app, S(settings::kOtherGameId), chinaSequelPage())                       \
  F(S, app_link, playDetailsPage(settings::kPlayAppId))                                \
  F(I, interstitial_frequency, 5)                                                      \
  F(I, interstitial_frequency_gameFail, 1)                                             \
  F(S, ad_interstitial_gameFail, S("chartboost"))                                      \
  F(I, hints_rate, 5)                                                                  \
  F(I, hints_share, 5)                                                                 \
  F(B, rate_for_walkthrough, true)                                                     \
  F(B, share_for_walkthrough, false)                                                   \
  F(I, hints_default, 5)                                                               \
  F(B, promotion_enable, false)                                                        \
  F(S, wechatAppId, S(settings::kWechatAppId))                                         \
  F(B, is_scale_y_small_banner, false)                                                 \
  F(B, is_scale_y_large_banner, true)

namespace lib {

// Selects which default a C row of the table supplies; F rows give the same value for both. With
// Standard, ad_banner_ration_baidu starts at 100 and ad_banner_ration_iad at 900; with China they
// start at 900 and 100, while hints_rate is 5 either way.
enum class ManifestDefaults { Standard, China };

// The fields are public, so code can read and assign them directly, without the conversions that
// set applies. Later calls of apply win key by key over earlier ones, and nothing here returns a
// changed field to its default; a new record is needed for that. The generated members share the
// class scope with the methods and type aliases, so a configuration key cannot be called get, set,
// apply or field, for instance.
class AdManifest : public Reflectable {
public:
  using B = bool;
  using I = int;
  using S = Text;

  // One row of the table at run time. It belongs to the class and not to a particular record: the
  // same entry reads or writes the member of whichever record it is applied to. The name is made
  // from the member's identifier, so renaming a member also renames its configuration key.
  struct Field {
    const char* name;
    // The alternative in use doubles as the field's type tag. For hints_rate it is the int
    // pointer, so set converts with toInt and describeType answers "int". A fourth field type
    // would need an alternative here and a matching lambda in get, set and describeType, each of
    // which fails to compile without it.
    std::variant<B AdManifest::*, I AdManifest::*, S AdManifest::*> member;
  };

  // Every field at its default.
  AdManifest() : AdManifest(ManifestDefaults::Standard) {}

#define ESC_DECLARE_F(T, name, def) T name{};
// Does the same for rows with a second default and ignores both values. A separate macro is needed
// because the number of arguments must match: a C row has four and an F row three, and a row under
// the wrong letter does not compile.
#define ESC_DECLARE_C(T, name, def, china) T name{};
  // The row order becomes the declaration order and also the order of fields and of the type
  // description. The two helper macros are removed right after use so that they do not reach
  // including files, while the table macro stays defined because the source file expands it again.
  ESC_AD_MANIFEST_FIELDS(ESC_DECLARE_F, ESC_DECLARE_C)
#undef ESC_DECLARE_F
#undef ESC_DECLARE_C

  // The field table, in declaration order.
  static std::span<const Field> fields();
  // Looks for an exact match, case included: "hints_rate" is found and "Hints_Rate" gives null, so
  // the result must be tested before use. The entry is static and may be kept. This is also how
  // apply skips undeclared keys before it calls set.
  static const Field* field(std::string_view name);

  // A field's value by name: nullopt for a name the record does not declare.
  std::optional<json> get(std::string_view name) const;
  // Typed reads by name with the record's conversions (false, 0, null for an unknown name).
  bool getBool(std::string_view name) const;
  // Works on a field of any declared type, since the value passes through JSON and is then
  // converted to int. A result of 0 may be a stored 0 or an unknown name; call get where the
  // difference matters.
  int getInt(std::string_view name) const;
  // Null has two meanings here, an unknown name or a text field that holds null. Only get tells
  // them apart.
  Text getText(std::string_view name) const;
  // Assigns with the conversion of the field's type. False for a name the record does not
  // declare, and for an array or object value, which no field can take (logged by key).
  bool set(std::string_view name, const json& value);
  // Assigns every declared key of a JSON object; other keys are ignored and missing keys
  // leave their fields as they are. Anything but an object changes nothing.
  void apply(const json& object);

  // The defaults as the configuration loader writes them: one JSON object of all fields.
  static std::string defaultsText(ManifestDefaults which);

  // The description is built on the first call and then shared by all records. It holds names and
  // types but no values, so it does not change when a configuration is applied. Each name it lists
  // can be passed to getProperty.
  const TypeDescription& describeType() const override;
  // Like get, but flattened to a plain JSON value for the reflection interface: an undeclared name
  // and a null text both give JSON null. Names taken from describeType are all declared, so for
  // them null can only mean a null text.
  json getProperty(const std::string& name) const override;

protected:
  // Protected, so outside code gets the standard defaults from the public constructor and only a
  // derived class can ask for the others. The body is in the source file because the defaults call
  // helpers that exist only there.
  explicit AdManifest(ManifestDefaults which);
};

// The same record with the China defaults; only used to list those defaults.
class AdManifest_china : public AdManifest {
public:
  // Choosing the defaults is the only difference: there are no further fields or overrides, so the
  // type description still carries the name "AdManifest". A new object has ad_enable_banner_baidu
  // true and ad_enable_banner_admob false, the reverse of the standard record.
  AdManifest_china() : AdManifest(ManifestDefaults::China) {}
};

}  // namespace lib
