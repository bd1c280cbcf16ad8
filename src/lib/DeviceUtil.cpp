/*
 * Answers platform and Apple model questions from two strings of the device profile. osWords cuts
 * the system string at blanks, modelIdentifier picks the fourth word, and the iPad, low-end and
 * model-table tests build on that word. Nothing is cached, so a changed profile shows on the next
 * call.
 */
#include "lib/DeviceUtil.h"

#include <array>

#include "lib/Log.h"
#include "lib/services.h"

namespace lib {
namespace {

const std::string& runtimeVersion() { return services().device.runtimeVersion; }
const std::string& osString() { return services().device.os; }

bool startsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// The one character after the prefix as a digit; anything else (or nothing) reads 0.
int generationAfter(const std::string& model, std::size_t prefixLength) {
  if (model.size() <= prefixLength) return 0;
  char c = model[prefixLength];
  return c >= '0' && c <= '9' ? c - '0' : 0;
}

}  // namespace

std::vector<std::string> DeviceUtil::osWords(const std::string& os) {
  std::vector<std::string> words;
  std::size_t start = 0;
  for (;;) {
    std::size_t blank = os.find(' ', start);
    // For the last word blank is npos; the count is then too large and substr clips it to the end.
    words.push_back(os.substr(start, blank - start));
    if (blank == std::string::npos) return words;
    start = blank + 1;
  }
}

std::optional<std::string> DeviceUtil::modelIdentifier(const std::string& os) {
  auto words = osWords(os);
  // The size test runs first to keep the indexing in range. Two blanks in a row add an empty word
  // and push the model out of fourth place.
  if (words.size() < 4 || words[0] + " " + words[1] != "iPhone OS") return std::nullopt;
  return words[3];
}

bool DeviceUtil::isIOS() { return runtimeVersion().substr(0, 3) == "IOS"; }
bool DeviceUtil::isAndroid() { return runtimeVersion().substr(0, 3) == "AND"; }
bool DeviceUtil::isMac() { return runtimeVersion().substr(0, 3) == "MAC"; }

bool DeviceUtil::isIpad() {
  auto model = modelIdentifier(osString());
  bool result = model && startsWith(*model, "iPad");
  trace(osString(), result, Text(model));
  return result;
}

bool DeviceUtil::isLowAppleProduct() {
  struct Family {
    const char* prefix;
    int firstModern;  // generations from this one on are not low
  };
  static constexpr std::array<Family, 3> kFamilies{{{"iPad", 3}, {"iPhone", 4}, {"iPod", 5}}};
  // Stays true without a model or for an unlisted family. Example: "iPad2,1" gives 2 < 3, low;
  // "iPad3,4" gives 3 < 3, not low.
  bool low = true;
  auto model = modelIdentifier(osString());
  if (model) {
    for (const auto& f : kFamilies) {
      if (startsWith(*model, f.prefix)) {
        low = generationAfter(*model, std::char_traits<char>::length(f.prefix)) < f.firstModern;
        break;
      }
    }
  }
  trace(osString(), low, Text(model));
  return low;
}

std::string DeviceUtil::getDevice() {
  // The first match wins, so "iPhone1,1" must precede "iPhone1", and the bare "iPhone" must follow
  // the longer entries it would otherwise swallow.
  static constexpr std::array kModels{IPHONE_1G, IPHONE_3G,  IPHONE_3GS, IPHONE_4,    IPHONE_4S,
                                      IPHONE_5PLUS, TOUCH_1G, TOUCH_2G, TOUCH_3G,    TOUCH_4G,
                                      TOUCH_5PLUS, IPAD_1,   IPAD_2,     IPAD_3,      IPAD_4PLUS};
  auto model = modelIdentifier(osString());
  if (!model) return UNKNOWN;
  for (const char* m : kModels)
    if (model->find(m) != std::string::npos) return m;
  return UNKNOWN;
}

}  // namespace lib
