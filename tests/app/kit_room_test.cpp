// The room kit's test room played by the headless runner itself: the room, written only with
// the kit, stands on the runner's stage as its document, and the runner plays the walk.
#include <gtest/gtest.h>

#include "game/rooms/kit_test_room.h"
#include "helpers.h"

namespace {

// The test room as the runner's document: its fields are the room's flags, counters and
// texts, and "levelend" tells which room's level end ran.
class KitRoomDocument : public game::Document {
public:
  KitRoomDocument()
      : host_({1, 8, 1}, kit_test::loadTestRoom(), "kit_room", "kit_closeup", lib::services().stage) {
    room_ = kit_test::writeRoom(host_);
    host_.start();
  }
  rt::Clip& timeline() override { return host_.document(); }
  rt::Clip* closeup() override { return &host_.closeup(); }
  std::optional<nlohmann::json> field(const std::string& name) const override {
    if (name == "levelend") return host_.levelEnds.empty() ? 0 : host_.levelEnds.back();
    if (!host_.hasField(name)) return std::nullopt;
    try {
      return host_.flag(name);
    } catch (const std::logic_error&) {
    }
    try {
      return host_.number(name);
    } catch (const std::logic_error&) {
    }
    return host_.text(name);
  }
  nlohmann::json fields() const override { return nlohmann::json::object(); }

private:
  // Sounds go to the runner's audio, so that "expect sound" hears them.
  struct Host : kit_test::FakeHost {
    using FakeHost::FakeHost;
    void play(const std::string& sound) override {
      FakeHost::play(sound);
      platform::Audio* audio = lib::services().audio;
      if (!audio) return;
      platform::Pcm tick;
      tick.samples.assign(64, 0);
      audio->load(sound, tick);
      audio->play(sound);
    }
  };
  Host host_;
  std::shared_ptr<game::rooms::Room> room_;
};

TEST(KitRoom, TheRunnerPlaysTheTestRoomFromEntryToLevelEnd) {
  const std::string walk = kit_test::walkScript();
  int expectations = 0;
  for (const auto& line : apptest::lines(walk)) expectations += line.starts_with("expect ");
  ASSERT_GT(expectations, 20);
  auto played =
      apptest::runScript(walk, [](const std::string&) { return std::make_unique<KitRoomDocument>(); });
  EXPECT_EQ(played.status, 0) << ::testing::PrintToString(played.out);
  EXPECT_EQ(played.last(), std::to_string(expectations) + " passed, 0 failed");
}

}  // namespace
