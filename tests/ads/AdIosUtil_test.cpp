#include <gtest/gtest.h>

#include "ads/AdIosUtil.h"
#include "ads/AdPosition.h"
#include "lib/AdManifest.h"
#include "lib/LibConsts.h"
#include "lib/lib_world.h"

using ads::AdIosUtil;

namespace {

struct AdIosUtilTest : ::testing::Test {
  libtest::LibWorld world;
  AdIosUtil& ads = AdIosUtil::getInstance();
  lib::AdManifest record;
  AdIosUtilTest() {
    ads.setEnable(false);
    lib::LibConsts::manifest = std::make_shared<lib::AdManifest>();
  }
  ~AdIosUtilTest() override {
    ads.setEnable(false);
    lib::LibConsts::manifest.reset();
  }
};

TEST_F(AdIosUtilTest, OneInstanceDisabledUntilInit) {
  EXPECT_EQ(&AdIosUtil::getInstance(), &ads);
  int before = ads.interstitialRequests();
  EXPECT_FALSE(ads.showInterstitialAdByWinTimes(5));
  EXPECT_FALSE(ads.showInterstitialByAdTypeAndFailTimes(1));
  ads.showInterstitialAd();
  ads.showGameStartInterstitial();
  ads.setBannerAligh(ads::AdPosition::BOTTOM_CENTER);
  ads.showBannerAd(true);
  EXPECT_EQ(ads.interstitialRequests(), before);
  EXPECT_EQ(libtest::logCount("[AdIosUtil]"), 0);
}

TEST_F(AdIosUtilTest, InitTakesTheMasterSwitchFromTheRecord) {
  record.ad_enable_all = false;
  ads.init(record);
  EXPECT_FALSE(ads.enable());
  record.ad_enable_all = true;
  ads.init(record);
  EXPECT_TRUE(ads.enable());
}

TEST_F(AdIosUtilTest, WinCountAsksOnEveryFrequencyThWin) {
  ads.init(record);
  struct Case {
    int frequency, wins;
    bool asked;
  };
  const Case cases[] = {{5, 5, true}, {5, 10, true}, {5, 4, false}, {5, 6, false}, {1, 3, true},
                        {3, 9, true}, {0, 5, false}, {-5, 5, false}};  // no frequency: never, no crash
  for (const Case& c : cases) {
    record.interstitial_frequency = c.frequency;
    int before = ads.interstitialRequests();
    EXPECT_EQ(ads.showInterstitialAdByWinTimes(c.wins), c.asked) << c.frequency << " " << c.wins;
    EXPECT_EQ(ads.interstitialRequests() - before, c.asked ? 1 : 0);
  }
}

TEST_F(AdIosUtilTest, FailCountNamesTheDesignatedNetwork) {
  ads.init(record);
  platform::clearLogRecord();
  EXPECT_TRUE(ads.showInterstitialByAdTypeAndFailTimes(1));
  EXPECT_EQ(libtest::logCount("[AdIosUtil] showInterstitialByAdTypeAndFailTimes: chartboost"), 1);
  EXPECT_TRUE(ads.showInterstitialByAdTypeAndFailTimes(1, std::string("admob")));
  EXPECT_EQ(libtest::logCount("admob cannot show"), 1);
  record.interstitial_frequency_gameFail = 0;
  EXPECT_FALSE(ads.showInterstitialByAdTypeAndFailTimes(1));
}

}  // namespace
