/*
 * Picks one row of prompt texts by the player's language, copies it into static members and hands
 * it to the native service over one shared bridge. init() has to run first, because show() sends
 * whatever texts are stored. Two flags limit the launch signal and the prompt to once per run
 * until reset() clears them.
 */
#include "lib/RateUtil_milk_ane.h"

#include "lib/GameURLs.h"
#include "lib/LibConsts.h"
#include "lib/LocationUtil.h"

namespace lib {
namespace {

struct PromptTexts {
  const char* language;
  // A pointer, so init() reads the title as it stands at that moment, although the table is built
  // only once.
  const std::string* title;
  const char* message;
  const char* rate;
  const char* remind;
  const char* cancel;
};

// The first row serves "en" and every language without a row of its own.
const PromptTexts& textsFor(const std::string& language) {
  static const PromptTexts kTexts[] = {
      {"en", &LibConsts::APP_NAME_EN, "Like our game? Give us a 5 star review!", "Rate Now", "Ask Me Later",
       "Don't ask again"},
      {"zh-CN", &LibConsts::APP_NAME_CN, "喜欢我们的游戏吗？请给我们一个五星评价。", "评价", "以后再说", "取消"},
      {"zh-TW", &LibConsts::APP_NAME_TW, "喜歡我們的遊戲嗎？請給我們一個五星評價。", "評價", "以後再說", "取消"},
      {"ru", &LibConsts::APP_NAME_RU, "Как нашей игре? Дайте нам 5-звездочный отзыв!", "скорость",
       "Напомнить позже", "отменить"},
      {"it", &LibConsts::APP_NAME_IT, "Ti piace il nostro gioco? Dacci un giudizio a 5 stelle!", "tasso",
       "Ricorda in seguito", "cancellare"},
  };
  for (const PromptTexts& t : kTexts)
    if (language == t.language) return t;
  return kTexts[0];
}

}  // namespace

NativeBridge& RateUtil_milk_ane::bridge() {
  static NativeBridge b(BRIDGE_ID);
  return b;
}

void RateUtil_milk_ane::init() {
  const PromptTexts& t = textsFor(LocationUtil::language());
  title_ = *t.title;
  message_ = t.message;
  rate_ = t.rate;
  remind_ = t.remind;
  cancel_ = t.cancel;
  bridge().call("create", {GameURLs::APPLE_APP_ID, title_, message_, rate_, remind_, cancel_, 5, 0, 0});
}

void RateUtil_milk_ane::onAppActivate() {
  if (!isAlreadyOnLaunch) bridge().call("onLaunch");
  isAlreadyOnLaunch = true;
}

bool RateUtil_milk_ane::show() {
  // A missing bridge or a "rated" answer leaves isAlreadyShow unset, so a later call in the same
  // run asks again.
  if (isAlreadyShow || !bridge().available()) return false;
  if (toBoolean(bridge().call("isRated"))) return false;
  bridge().call("show", {title_, message_, rate_, remind_, cancel_});
  isAlreadyShow = true;
  return true;
}

void RateUtil_milk_ane::reset() {
  bridge().release();
  // With the texts emptied, init() must run again before the next show().
  title_.clear(), message_.clear(), rate_.clear(), remind_.clear(), cancel_.clear();
  isAlreadyOnLaunch = isAlreadyShow = false;
}

}  // namespace lib
