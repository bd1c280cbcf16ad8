// The main manager's banner draw and its two frequency tests.
#include <gtest/gtest.h>

#include "ad_world.h"
#include "ads/AdBase.h"

namespace {

using adtest::AdWorld;

struct Weighted : ads::AdBase {
  Weighted(const char* tag, int ration) : AdBase(tag, nullptr) { ad_banner_ration = ration; }
};

TEST(BannerDraw, EachWeightWinsExactlyItsShareOfR) {
  Weighted a("a", 100), b("b", 100), c("c", 1), d("d", 50), e("e", 2147483647), f("f", 2147483647);
  struct Case {
    std::vector<ads::AdBase*> list;
    std::int64_t r;
    const ads::AdBase* chosen;
  };
  const Case cases[] = {
      {{&a, &b}, 0, &a},    {{&a, &b}, 99, &a},   {{&a, &b}, 100, &b},  {{&a, &b}, 199, &b},
      {{&c, &d}, 0, &c},    {{&c, &d}, 1, &d},    {{&c, &d}, 50, &d},   {{&a}, 0, &a},
      {{&a}, 99, &a},       {{&c, &d, &a}, 51, &a}, {{&c, &d, &a}, 150, &a}, {{}, 0, nullptr},
      // Weights at the top of the int range add up past it.
      {{&e, &f}, 2147483646, &e}, {{&e, &f}, 2147483647, &f}, {{&e, &f}, 4294967293, &f},
  };
  for (const Case& k : cases) EXPECT_EQ(ads::AdIosUtil::bannerFor(k.list, k.r), k.chosen) << "r " << k.r;
  // Over every r of two equal weights, each network wins half.
  int first = 0;
  for (int r = 0; r < 200; ++r) first += ads::AdIosUtil::bannerFor({&a, &b}, r) == &a;
  EXPECT_EQ(first, 100);
}

TEST(BannerDraw, DrawnFromTheInjectedSourceOnTheLiveBannerList) {
  AdWorld w;
  w.manifest->is_show_banner_on_game_view = true;
  ads::AdIosUtil& m = w.started();
  w.random.value = 0.999;
  m.showBannerAd(true);
  EXPECT_EQ(adtest::logCount("[Ios AdManager]\tshowBanner 99 100 100 "), 1);
  ASSERT_NE(m.curBanner(), nullptr);
  EXPECT_EQ(m.curBanner()->name(), "admob");
  // While a video plays, or with the public switch off, no banner is asked for.
  ads::AdIosUtil::is_banner_hide_when_show_video_ad = true;
  m.showBannerAd();
  ads::AdIosUtil::is_banner_hide_when_show_video_ad = false;
  ads::AdIosUtil::is_can_show_banner = false;
  m.showBannerAd();
  ads::AdIosUtil::is_can_show_banner = true;
  EXPECT_EQ(adtest::logCount("[Ios AdManager]\tshowBanner "), 1);
}

// Two banner weights of the largest int: the draw runs over their whole sum.
TEST(BannerDraw, WeightsAtTheTopOfTheIntRangeDrawOverTheirWholeSum) {
  AdWorld w;
  w.manifest->apply(lib::json::parse(R"({"is_show_banner_on_game_view": true, "ad_enable_banner_inmobi": true,
      "ad_banner_ration_admob": 2147483647, "ad_banner_ration_inmobi": 2147483647})"));
  ads::AdIosUtil& m = w.started();
  ASSERT_EQ(m.adBannerList().size(), 2u);
  struct Case {
    double random;
    const char* line;
    const char* chosen;
  };
  for (const Case& c : {Case{0, "showBanner 0 2147483647 4294967294", "admob"},
                        Case{0.75, "showBanner 3221225470 2147483647 4294967294", "inmobi"}}) {
    w.random.value = c.random;
    m.showBannerAd();
    EXPECT_EQ(adtest::logCount(std::string("[Ios AdManager]\t") + c.line), 1) << c.random;
    ASSERT_NE(m.curBanner(), nullptr);
    EXPECT_EQ(m.curBanner()->name(), c.chosen);
  }
}

TEST(Frequency, ZeroAndBelowNeverMatch) {
  AdWorld w;
  ads::AdIosUtil& m = w.started();
  struct Case {
    int frequency, count;
    bool asked;
  };
  const Case cases[] = {{0, 5, false}, {0, 0, false}, {-1, 1, false}, {-1, 5, false}, {1, 1, true},
                        {1, 7, true},  {2, 1, false}, {2, 4, true},   {5, 4, false}, {5, 5, true},
                        {5, 6, false}, {5, 10, true}};
  for (const Case& c : cases) {
    w.manifest->interstitial_frequency = c.frequency;
    w.manifest->interstitial_frequency_gameFail = c.frequency;
    const int before = m.numInterstitials();
    EXPECT_EQ(m.showInterstitialAdByWinTimes(c.count), c.asked) << c.frequency << " wins " << c.count;
    EXPECT_EQ(m.numInterstitials() - before, c.asked ? 1 : 0) << c.frequency << " wins " << c.count;
    EXPECT_EQ(m.showInterstitialByAdTypeAndFailTimes(c.count), c.asked) << c.frequency << " times " << c.count;
  }
}

TEST(Frequency, RequestByNameCountsAndNamesAMissingNetwork) {
  AdWorld w;
  w.manifest->ad_interstitial_gameFail = "inmobi";
  ads::AdIosUtil& m = w.started();
  // The designated InMobi is switched off: the request is refused with its line.
  EXPECT_TRUE(m.showInterstitialByAdTypeAndFailTimes(1));
  EXPECT_EQ(adtest::logCount("[Ios AdManager]\tshowInterstitialByAdType 指定的 inmobi 无法显示插屏广告 "), 1);
  EXPECT_EQ(m.numInterstitials(), 0);
  EXPECT_TRUE(m.showInterstitialByAdTypeAndFailTimes(1, std::string("admob")));
  EXPECT_EQ(m.numInterstitials(), 1);
  // No longer the first request of the run: the next rotation request tests availability.
  m.showInterstitialAd();
  EXPECT_EQ(m.numInterstitials(), 2);
}

TEST(Devices, OnlyPhonesAndTabletsBuildTheirLists) {
  platform::DeviceProfile desktop;
  desktop.manufacturer = "Linux";
  AdWorld w(desktop);
  ads::AdIosUtil& m = w.started();
  EXPECT_TRUE(m.adInterstitialList().empty());
  EXPECT_TRUE(m.adBannerList().empty());
  // The never-started adapter's cap is -1: its tests log the cap with -1.
  EXPECT_EQ(adtest::logCount("[admob]\t全屏广告展示次数超过 -1 次最大展示次数,将不再显示"), 2);
  m.showInterstitialAd();
  EXPECT_EQ(adtest::logCount("所有全屏广告名额已经用完!"), 1);
  EXPECT_TRUE(w.admobSdk()->calls().empty());
}

}  // namespace
