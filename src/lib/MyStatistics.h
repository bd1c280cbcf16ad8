#pragma once
// The player's persistent flags and counters, kept in the library store: loaded once,
// every missing key written with its default, every change written through at once.
#include <span>

namespace lib {

class MyStatistics {
public:
  // Loads the library store (LibConsts::SHARED_OBJECT_NAME); call once, after the name is set.
  void initialize();

  int hands() const { return hands_; }
  void setHands(int v);
  bool isRated() const { return isRated_; }
  void setIsRated(bool v);
  bool isAlreadyClickRatePromt() const { return isAlreadyClickRatePromt_; }
  void setIsAlreadyClickRatePromt(bool v);
  bool isAlreadyTrySequel() const { return isAlreadyTrySequel_; }
  void setIsAlreadyTrySequel(bool v);
  bool isGetRewardByRate() const { return isGetRewardByRate_; }
  void setIsGetRewardByRate(bool v);
  int levels() const { return levels_; }
  void setLevels(int v);
  int curLevel() const { return curLevel_; }
  void setCurLevel(int v);
  int hints() const { return hints_; }
  void setHints(int v);

private:
  template <class T>
  void write(T MyStatistics::*field, T value);

  int hands_ = 1;
  bool isRated_ = false;
  bool isAlreadyClickRatePromt_ = false;
  bool isAlreadyTrySequel_ = false;
  bool isGetRewardByRate_ = false;
  int levels_ = 0;
  int curLevel_ = 0;
  int hints_ = -999;

  struct Key;
  static std::span<const Key> keys();
};

}  // namespace lib
