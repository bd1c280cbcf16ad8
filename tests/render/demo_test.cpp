// A room-like test document with every kind of object, written to demo.png in the
// build folder (beside tests/) so that a person can look at it.
#include <gtest/gtest.h>

#include <filesystem>

#include "frame.h"
#include "render/text.h"

namespace rendertest {
namespace {

// Fills a stage with overlapping art, shapes, text and a button, draws it, spot-checks a few
// pixels and saves the scene as a PNG for viewing. Children added later lie over earlier ones, so
// the order of the addChild calls is part of the picture.
const char* kLine = "English · 简体中文 · 繁體中文 · Русский";

void buildDemo(rt::Stage& s) {
  s.addChild(art("room", 0, 0, 960, 540));
  s.addChild(box(0, 540, 960, 100, 0x3B3B46));
  for (int i = 0; i < 6; ++i) {
    auto slot = art("slot", 60 + i * 140, 550, 80, 80);
    slot->setName("slot" + std::to_string(i));
    s.addChild(slot);
  }
  s.addChild(art("key", 68, 558, 64, 64));
  auto tintedKey = art("key", 208, 558, 64, 64);
  tintedKey->setTint(0xFF6699);
  s.addChild(tintedKey);
  // Turned about its top-left corner, the 64-unit square has its diagonal (about 90.5) level,
  // which puts its centre near (380, 590), the middle of the third slot.
  auto turnedKey = art("key", 335, 590, 64, 64);
  turnedKey->setRotation(-45);
  s.addChild(turnedKey);

  // A tint circle lock, the art of each circle in one solid colour.
  const std::uint32_t tints[] = {0xFF0000, 0x006600, 0xFF8C00};
  for (int i = 0; i < 3; ++i) {
    auto c = art("circle", 120 + i * 80, 270, 70, 70);
    c->setTint(tints[i]);
    s.addChild(c);
  }
  auto turned = box(880, 200, 60, 30, 0x2E6FB0);
  turned->setRotation(30);
  s.addChild(turned);
  auto ball = box(840, 420, 80, 50, 0xE0B84A);
  ball->setEllipse(true);
  s.addChild(ball);
  s.addChild(art("lamp", 40, 300, 60, 120));
  auto tilted = art("lamp", 560, 330, 40, 80);
  tilted->setRotation(-20);
  s.addChild(tilted);

  // The boxes overlap from (890, 330) to (920, 360), where a group faded as a whole differs from
  // boxes faded one by one.
  auto ghost = std::make_shared<rt::Container>();
  ghost->addChild(box(860, 300, 60, 60, 0x000000));
  ghost->addChild(box(890, 330, 60, 60, 0x000000));
  ghost->setAlpha(0.4);
  s.addChild(ghost);

  auto missing = art("s99/statue", 290, 400, 120, 80);
  missing->setCaption("statue");
  s.addChild(missing);

  auto play = std::make_shared<rt::SimpleButton>();
  play->setX(880), play->setY(560), play->setSize(70, 60);
  play->fill = 0x3A6EA5;
  play->label = "Play";
  s.addChild(play);

  auto panel = box(40, 14, 880, 48, 0xF4F1EA);
  panel->setAlpha(0.9);
  s.addChild(panel);
  auto line = label(kLine, 40, 20, 880, 40, 28);
  line->setColor(0x222222);
  line->setAlign(rt::Align::Center);
  s.addChild(line);
}

TEST_F(RenderTest, DemoDocumentIsWrittenAsPng) {
  buildDemo(stage);
  render::TextStyle style;
  style.text = kLine;
  EXPECT_EQ(render::missingGlyphs(style), 0);

  draw();
  // Circle centres: the first spans x 120 to 190 and y 270 to 340, giving (155, 305); the others
  // follow 80 apart. (20, 600) is bare floor, left of the first slot at x 60.
  EXPECT_TRUE(near(at(155, 305), 0xFF0000));
  EXPECT_TRUE(near(at(235, 305), 0x006600));
  EXPECT_TRUE(near(at(315, 305), 0xFF8C00));
  EXPECT_TRUE(near(at(20, 600), 0x3B3B46));

  // Going by the running binary, not the working directory; the first parent_path drops the file
  // name, the second the folder holding it.
  auto buildDir = std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path();
  std::string file = (buildDir / "demo.png").string();
  ASSERT_TRUE(renderer.writePng(stage, file));
  EXPECT_TRUE(std::filesystem::file_size(file) > 10000) << file;
  std::printf("demo written to %s\n", file.c_str());
}

}  // namespace
}  // namespace rendertest
