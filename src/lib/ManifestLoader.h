#pragma once
// What Root and the store links need of the configuration loader. The loader
// (ManifestUtil_IOS) derives from this class, so its statics read as ManifestUtil_IOS::...;
// Root makes its one loader through `factory` (ManifestUtil_IOS unless replaced), and runs
// without one while it is empty.
#include <functional>
#include <memory>
#include <string>

#include "lib/Conversions.h"

namespace lib {

class ManifestLoader {
public:
  virtual ~ManifestLoader() = default;
  // Applies the stored copy or the defaults and sends the configuration request.
  virtual void initialize(const std::string& ignored) = 0;
  // The start-up promotion dialog (at most once per run unless forced).
  virtual void tryPromotion(bool force = false) = 0;
  // The in-game promotion dialog (only while the configuration asks for it).
  virtual void tryPromotion_gameing(bool /*force*/ = false) {}

  // The more-games target for the platform language, once found (null until then).
  static inline Text cur_promotion_app_by_country;
  // The first banner has been asked for.
  static inline bool is_already_show_banner_at_first = false;

  // A new ManifestUtil_IOS (defined with it).
  static std::unique_ptr<ManifestLoader> makeManifestUtil_IOS();
  static inline std::function<std::unique_ptr<ManifestLoader>()> factory = makeManifestUtil_IOS;
};

}  // namespace lib
