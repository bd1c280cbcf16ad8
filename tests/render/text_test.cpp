#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "frame.h"
#include "render/text.h"

namespace rendertest {
namespace {

// The bounding box of the pixels that differ from the background.
struct Ink {
  int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
  bool any() const { return x1 >= 0; }
};

class TextTest : public RenderTest {
protected:
  Ink inkIn(int x0, int y0, int x1, int y1) const {
    Ink ink;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        Rgba p = at(x, y);
        if (p.r + p.g + p.b > 3 * 0xF0) continue;
        ink.x0 = std::min(ink.x0, x), ink.x1 = std::max(ink.x1, x);
        ink.y0 = std::min(ink.y0, y), ink.y1 = std::max(ink.y1, y);
      }
    return ink;
  }
};

TEST_F(TextTest, EveryScriptTheGameShowsHasRealGlyphs) {
  const char* lines[] = {"Play Resume Options", "简体中文：开始游戏", "繁體中文：開始遊戲", "Русский: Играть",
                         "Italiano: Gioca, più già"};
  for (const char* line : lines) {
    render::TextStyle style;
    style.text = line;
    EXPECT_EQ(render::missingGlyphs(style), 0) << line;
  }
}

TEST_F(TextTest, AlignsInItsBoxAndWrapsToItsWidth) {
  struct Case {
    rt::Align align;
    int inkFrom, inkTo;  // where the ink of a short word may lie, in x
  };
  const Case cases[] = {{rt::Align::Left, 100, 200}, {rt::Align::Center, 250, 350}, {rt::Align::Right, 400, 500}};
  for (const Case& c : cases) {
    stage.removeAllChildren();
    auto t = label("Hi", 100, 100, 400, 40);
    t->setAlign(c.align);
    stage.addChild(t);
    draw();
    Ink ink = inkIn(0, 0, 960, 640);
    ASSERT_TRUE(ink.any());
    EXPECT_GE(ink.x0, c.inkFrom);
    EXPECT_LE(ink.x1, c.inkTo);
    EXPECT_GE(ink.y0, 100);
    EXPECT_LE(ink.y1, 140);
  }

  stage.removeAllChildren();
  stage.addChild(label("one two three four five six seven", 100, 100, 120, 300));
  draw();
  Ink wrapped = inkIn(0, 0, 960, 640);
  EXPECT_LE(wrapped.x1, 220);       // never wider than its box
  EXPECT_GT(wrapped.y1 - wrapped.y0, 3 * 24);  // several lines

  // Text beyond its box is cut at the box.
  stage.removeAllChildren();
  stage.addChild(label("one two three four five six seven", 100, 100, 120, 30));
  draw();
  EXPECT_LE(inkIn(0, 0, 960, 640).y1, 130);
}

TEST_F(TextTest, DrawsInItsColourOrItsTint) {
  auto t = label("█████", 100, 100, 400, 60, 40);
  t->setColor(0xCC0000);
  stage.addChild(t);
  auto tinted = label("█████", 100, 300, 400, 60, 40);
  tinted->setColor(0xCC0000);
  tinted->setTint(0x0000CC);
  stage.addChild(tinted);
  draw();
  EXPECT_TRUE(near(at(120, 130), 0xCC0000));
  EXPECT_TRUE(near(at(120, 330), 0x0000CC));
}

// A text of several colours is laid out as one text: each part in its colour, where the
// one-colour text puts it.
TEST_F(TextTest, ColourRunsKeepTheLayoutOfOneText) {
  const std::string text = "\u2588\u2588 \u2588\u2588 \u2588\u2588";  // three pairs of full blocks
  auto plain = label(text, 100, 100, 400, 60, 40);
  stage.addChild(plain);
  draw();
  const Ink one = inkIn(0, 0, 960, 640);
  ASSERT_TRUE(one.any());
  const std::size_t pair = std::string("\u2588\u2588 ").size();
  plain->setColor(0xCC0000);
  plain->setColorRuns({{pair, 0x00CC00}, {2 * pair, 0x0000CC}});
  draw();
  const Ink runs = inkIn(0, 0, 960, 640);
  // Within the pixel that a lighter colour's soft edge may lose.
  for (auto [a, b] : {std::pair{runs.x0, one.x0}, {runs.y0, one.y0}, {runs.x1, one.x1}, {runs.y1, one.y1}})
    EXPECT_NEAR(a, b, 1);
  // Left to right along the middle: red, green, blue, each part whole.
  std::vector<std::uint32_t> seen;
  const int y = (one.y0 + one.y1) / 2;
  for (int x = one.x0; x <= one.x1; ++x) {
    Rgba p = at(x, y);
    if (p.r + p.g + p.b > 3 * 0xF0) continue;
    for (std::uint32_t c : {0xCC0000u, 0x00CC00u, 0x0000CCu})
      if (near(p, c, 8) && (seen.empty() || seen.back() != c)) seen.push_back(c);
  }
  EXPECT_EQ(seen, (std::vector<std::uint32_t>{0xCC0000, 0x00CC00, 0x0000CC}));
}

// Clue digits drawn as SVG text stay where the art put them when the window's shape
// stretches the stage unevenly.
TEST_F(TextTest, SvgTextKeepsItsPlaceUnderAnUnevenStretch) {
  stage.addChild(art("clue", 0, 0, 200, 100));
  for (auto [w, h] : {std::pair{960, 640}, {1280, 960}, {1920, 800}}) {
    draw(w, h);
    double sx = w / 960.0;
    Ink ink = inkIn(0, 0, int(200 * sx) + 2, int(100 * h / 640.0) + 2);
    ASSERT_TRUE(ink.any());
    EXPECT_NEAR((ink.x0 + ink.x1) / 2.0, 100 * sx, 2 + sx) << w << "x" << h;
  }
}

TEST_F(TextTest, SizesItsBoxByTheTextWhenItHasNone) {
  stage.addChild(label("Auto", 100, 100, 0, 0));
  draw();
  Ink ink = inkIn(0, 0, 960, 640);
  ASSERT_TRUE(ink.any());
  EXPECT_GE(ink.x0, 100);
  EXPECT_GT(ink.x1, 130);
}

}  // namespace
}  // namespace rendertest
