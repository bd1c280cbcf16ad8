/*
 * Keeps the player's flags and counters in step with a named shared store. One table ties store
 * keys to members, and both directions use it: initialize walks it to fill the members, and a
 * setter hands its member to write, which looks up the key. Until initialize has run, the getters
 * give the built-in defaults or whatever a setter has put there.
 */
#include "lib/MyStatistics.h"

#include <array>
#include <type_traits>
#include <variant>

#include "lib/LibConsts.h"
#include "lib/Log.h"
#include "lib/SharedObjectUtil.h"

namespace lib {

// Store keys in load order, with the field each one holds.
struct MyStatistics::Key {
  const char* name;
  std::variant<int MyStatistics::*, bool MyStatistics::*> field;
};

namespace {
using S = MyStatistics;
}

std::span<const MyStatistics::Key> MyStatistics::keys() {
  // Static storage keeps the returned span valid. Under a renamed key the saved value is no longer
  // found, so the default is written instead.
  static const std::array<Key, 8> kKeys = {{
      {"hands", &S::hands_},
      {"isRated", &S::isRated_},
      {"isAlreadyClickRatePromt", &S::isAlreadyClickRatePromt_},
      {"isAlreadyTrySequel", &S::isAlreadyTrySequel_},
      {"isGetRewardByRate", &S::isGetRewardByRate_},
      {"levels", &S::levels_},
      {"game_cur_level", &S::curLevel_},
      {"game_cur_hints", &S::hints_},
  }};
  return kKeys;
}

template <class T>
void MyStatistics::write(T MyStatistics::*field, T value) {
  this->*field = value;
  for (const Key& k : keys()) {
    // get_if passes over fields of the other type, since only member pointers of one type can be
    // compared. setHints(3) stops at game_cur_hints and stores 3 there.
    if (auto* p = std::get_if<T MyStatistics::*>(&k.field); p && *p == field) {
      SharedObjectUtil::setProperty(LibConsts::SHARED_OBJECT_NAME, k.name, value);
      return;
    }
  }
}

void MyStatistics::initialize() {
  // A store that cannot be read comes back empty: every default is then written.
  json data = SharedObjectUtil::getSharedObjectData(LibConsts::SHARED_OBJECT_NAME);
  for (const Key& k : keys()) {
    // The lambda is compiled for both field types; decltype gives a reference here, which must be
    // stripped for the bool test to match.
    std::visit(
        [&](auto field) {
          using T = std::remove_reference_t<decltype(this->*field)>;
          auto stored = data.find(k.name);
          if (stored == data.end()) {
            write(field, this->*field);
          } else if constexpr (std::is_same_v<T, bool>) {
            this->*field = toBoolean(*stored);
          } else {
            this->*field = toInt(*stored);
          }
        },
        k.field);
  }
}

void MyStatistics::setHands(int v) { write(&S::hands_, v); }
void MyStatistics::setIsRated(bool v) { write(&S::isRated_, v); }
void MyStatistics::setIsAlreadyClickRatePromt(bool v) { write(&S::isAlreadyClickRatePromt_, v); }
void MyStatistics::setIsAlreadyTrySequel(bool v) { write(&S::isAlreadyTrySequel_, v); }
void MyStatistics::setIsGetRewardByRate(bool v) { write(&S::isGetRewardByRate_, v); }
void MyStatistics::setLevels(int v) {
  write(&S::levels_, v);
  trace("set levels", v);
}
void MyStatistics::setCurLevel(int v) { write(&S::curLevel_, v); }
void MyStatistics::setHints(int v) { write(&S::hints_, v); }

}  // namespace lib
