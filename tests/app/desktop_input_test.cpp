// Window events as the desktop front end turns them into stage input (no display needed:
// SDL events are plain data).
#include "app/desktop_input.h"

#include <gtest/gtest.h>

namespace {

class DesktopInputTest : public ::testing::Test {
protected:
  void SetUp() override {
    button = std::make_shared<rt::SimpleButton>();
    button->setX(800), button->setY(520), button->setSize(120, 80);
    button->addEventListener(rt::EventType::CLICK, "t", [this](rt::Event&) { ++clicks; });
    stage.addChild(button);
    stage.addEventListener(rt::EventType::KEY_DOWN, "t", [this](rt::Event& e) {
      keys.push_back(e.key);
      if (takeBack && e.key == rt::Key::Back) e.preventDefault();
    });
    stage.addEventListener(rt::EventType::DEACTIVATE, "t", [this](rt::Event&) { events += "d"; });
    stage.addEventListener(rt::EventType::ACTIVATE, "t", [this](rt::Event&) { events += "a"; });
  }

  static SDL_Event mouse(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = button;
    e.button.x = x, e.button.y = y;
    return e;
  }
  static SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x, e.tfinger.y = y;
    return e;
  }
  static SDL_Event window(Uint8 event, int w = 0, int h = 0) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    e.window.data1 = w, e.window.data2 = h;
    return e;
  }
  static SDL_Event key(SDL_Keycode sym, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat;
    return e;
  }
  void click(app::DesktopInput& in, int x, int y, Uint32 which = 0, Uint8 b = SDL_BUTTON_LEFT) {
    in.handle(mouse(SDL_MOUSEBUTTONDOWN, x, y, which, b));
    in.handle(mouse(SDL_MOUSEBUTTONUP, x, y, which, b));
  }

  rt::Stage stage;
  std::shared_ptr<rt::SimpleButton> button;
  int clicks = 0;
  std::vector<rt::Key> keys;
  bool takeBack = false;
  std::string events;
};

TEST_F(DesktopInputTest, MouseTapsLandOnTheStretchedStage) {
  app::DesktopInput in(stage, 480, 320);
  click(in, 430, 280);  // stage (860, 560)
  EXPECT_EQ(clicks, 1);
  click(in, 390, 250);  // stage (780, 500): beside the button
  click(in, 430, 280, 0, SDL_BUTTON_RIGHT);
  EXPECT_EQ(clicks, 1);
  in.handle(window(SDL_WINDOWEVENT_SIZE_CHANGED, 1920, 640));
  EXPECT_EQ(stage.windowWidth(), 1920);
  click(in, 1720, 560);  // stretched: stage (860, 560)
  EXPECT_EQ(clicks, 2);
  // With a strip kept free below it, the stage stands in the rest: the button moved with it,
  // and a touch on the strip reaches nothing of the stage.
  stage.setScreenStrips(0, 160);
  click(in, 1720, 560);
  EXPECT_EQ(clicks, 2);
  in.handle(finger(SDL_FINGERDOWN, 1, 0.5f, 0.9f));
  in.handle(finger(SDL_FINGERUP, 1, 0.5f, 0.9f));
  EXPECT_EQ(clicks, 2);
  click(in, 1530, 420);  // stage (860, 560): screen (765, 420), a quarter smaller and 120 in
  EXPECT_EQ(clicks, 3);
}

TEST_F(DesktopInputTest, OneTouchIsOneTap) {
  app::DesktopInput in(stage, 960, 640);
  in.handle(finger(SDL_FINGERDOWN, 7, 0.9f, 0.875f));
  click(in, 864, 560, SDL_TOUCH_MOUSEID);  // what SDL makes of the same touch
  in.handle(finger(SDL_FINGERDOWN, 8, 0.1f, 0.1f));  // a second finger is ignored
  in.handle(finger(SDL_FINGERUP, 8, 0.1f, 0.1f));
  in.handle(finger(SDL_FINGERUP, 7, 0.9f, 0.875f));
  EXPECT_EQ(clicks, 1);
}

TEST_F(DesktopInputTest, EscapeIsBackAndQuitsUnlessTakenF1IsMenu) {
  app::DesktopInput in(stage, 960, 640);
  takeBack = true;
  in.handle(key(SDLK_ESCAPE));
  EXPECT_FALSE(in.quit);
  in.handle(key(SDLK_F1));
  in.handle(key(SDLK_F1, 1));  // auto-repeat is not another press
  EXPECT_EQ(keys, (std::vector<rt::Key>{rt::Key::Back, rt::Key::Menu}));
  takeBack = false;
  in.handle(key(SDLK_ESCAPE));
  EXPECT_TRUE(in.quit);
}

TEST_F(DesktopInputTest, FocusIsActivationAndClosingQuits) {
  app::DesktopInput in(stage, 960, 640);
  in.handle(window(SDL_WINDOWEVENT_FOCUS_LOST));
  in.handle(window(SDL_WINDOWEVENT_FOCUS_LOST));
  in.handle(window(SDL_WINDOWEVENT_FOCUS_GAINED));
  EXPECT_EQ(events, "da");
  in.handle(window(SDL_WINDOWEVENT_EXPOSED));
  EXPECT_TRUE(in.exposed);
  EXPECT_FALSE(in.quit);
  in.handle(window(SDL_WINDOWEVENT_CLOSE));
  EXPECT_TRUE(in.quit);
}

}  // namespace
