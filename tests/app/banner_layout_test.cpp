// The game beside its banner: with banners on, level 1 plays to its end by taps, every tap
// reaching its target, while the banner stays on screen below the stage.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "child.h"
#include "helpers.h"

namespace {

// The level's walkthrough, with banners on from the start and the banner checked after every
// step once the splash has gone, and the objects' places at the end.
std::string withBanner(const std::string& walkthrough) {
  std::ifstream in(walkthrough);
  std::string script = "set store Marlwick_kqv_so game_ad_manifest \"{\\\"is_show_banner_on_game_view\\\":true}\"\n";
  bool splashGone = false;
  for (std::string line; std::getline(in, line);) {
    script += line + "\n";
    if (line.starts_with("wait ")) splashGone = true;  // the first step waits past the splash
    if (splashGone && !line.empty() && line[0] != '#') script += "expect visible ad_banner\n";
  }
  return script + "state\n";
}

TEST(BannerLayout, LevelOnePlaysByTapsBesideTheBanner) {
  apptest::TempDir dir;
  std::ofstream(dir.file("s.txt")) << withBanner(ESC_TEST_DIR "/walkthroughs/s18.txt");
  apptest::Child c({"--headless", "--script", dir.file("s.txt")});
  c.closeInput();
  std::vector<std::string> out = c.readAll();
  EXPECT_EQ(c.wait(), 0) << c.err();
  ASSERT_GE(out.size(), 2u);
  EXPECT_TRUE(out.back().ends_with(" passed, 0 failed")) << out.back();
  for (const std::string& l : out) EXPECT_FALSE(l.starts_with("line ")) << l;
  // Everything of the game lies on the stage; the banner stands just below it.
  const auto state = nlohmann::json::parse(out[out.size() - 2]);
  bool banner = false;
  for (const auto& o : state["objects"]) {
    const double y = o["bounds"][1], h = o["bounds"][3];
    if (o["name"] == "ad_banner") {
      banner = true;
      EXPECT_GE(y, 640);
    } else if (o["name"] != "ad_banner_caption") {
      EXPECT_LE(y + h, 640 + 1e-6) << o["name"];
    }
  }
  EXPECT_TRUE(banner);
}

}  // namespace
