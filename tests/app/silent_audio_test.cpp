// A machine without a sound device: the desktop's audio fails to open and the game goes on.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <iterator>

#include "app/documents.h"
#include "app/session.h"
#include "helpers.h"
#include "platform/log.h"
#include "platform/sdl/sdl_audio.h"

namespace apptest {
namespace {

TEST(SilentAudio, TheGameStartsAndPlaysOnWhenTheAudioDeviceFails) {
  ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  platform::setLogEcho(false);
  platform::clearLogRecord();
  {
    rt::VirtualClock clock;
    app::Session session(clock);
    auto audio = std::make_unique<platform::SdlAudio>();
    platform::SdlAudio& sound = *audio;
    session.audio = std::move(audio);
    app::useStandIns(session, clock);
    const char* argv[] = {"escape"};
    std::string error;
    auto desktop = app::parseOptions(1, argv, error);
    ASSERT_TRUE(desktop) << error;
    session.start(*desktop, "", app::defaultDocument());
    sound.open();  // as the window does once its first frame is shown
    EXPECT_FALSE(sound.hasDevice());

    auto tap = [&](const std::string& name) {
      rt::DisplayObject* o = session.stage.findByName(name);
      ASSERT_TRUE(o && o->effectivelyVisible()) << name;
      rt::Point p = o->localToStage({o->width() / 2, o->height() / 2});
      session.stage.pointerDown(p);
      session.stage.pointerUp(p);
      session.player.advance(clock, 100);
    };
    rt::Clip& game = session.document->timeline();
    session.player.advance(clock, 10100);
    EXPECT_EQ(game.currentLabel(), "mm");
    tap("options_btn");  // each button plays its sound, into nothing
    EXPECT_EQ(game.currentLabel(), "options");
    tap("soundfxoff_btn");
    tap("soundfxon_btn");
    tap("backmm_btn");
    EXPECT_EQ(game.currentLabel(), "mm");
  }
  int audioLines = 0;
  for (const auto& line : platform::logRecord()) audioLines += line.find("audio:") != std::string::npos;
  EXPECT_EQ(audioLines, 1);
  ::unsetenv("SDL_AUDIODRIVER");
}

std::size_t threadCount() {
  auto tasks = std::filesystem::directory_iterator("/proc/self/task");
  return static_cast<std::size_t>(std::distance(begin(tasks), end(tasks)));
}

// An audio subsystem that found no device is closed again, with the threads it started (ALSA's
// device watch would wake ten times a second for the rest of the run).
TEST(SilentAudio, AFailedOpenLeavesNoAudioSubsystemAndNoThreadBehind) {
  struct Case {
    const char* driver;
    const char* device;
  };
  for (const Case& c : {Case{"no-such-driver", ""}, Case{"alsa", "no-such-device"}}) {
    SCOPED_TRACE(c.driver);
    ::setenv("SDL_AUDIODRIVER", c.driver, 1);
    ::setenv("AUDIODEV", c.device, 1);
    platform::setLogEcho(false);
    const std::size_t threads = threadCount();
    {
      platform::SdlAudio audio;
      audio.open();
      EXPECT_FALSE(audio.hasDevice());
      EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
      EXPECT_EQ(threadCount(), threads);
      audio.play("sndbtn");  // silently
    }
    ::unsetenv("SDL_AUDIODRIVER");
    ::unsetenv("AUDIODEV");
  }
}

}  // namespace
}  // namespace apptest
