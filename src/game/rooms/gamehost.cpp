/*
 * Implements the room kit's host over the game document. Most calls pass straight through; the
 * rest translate, turning room numbers into levels, icon names into slots and wirings into
 * close-up buttons. makeRoom ties the two together: the host goes into the room, which owns it,
 * while the document is held by reference and has to outlive both.
 */
#include "game/rooms/gamehost.h"

#include <limits>
#include <stdexcept>

#include "game/game_document.h"
#include "lib/Log.h"

namespace game::rooms {

namespace {

class GameHost : public RoomHost {
public:
  explicit GameHost(GameDocument& doc) : doc_(doc) {}

  bool flag(const std::string& name) const override { return doc_.fields().flag(name); }
  void setFlag(const std::string& name, bool value) override { doc_.flag(name) = value; }

  double number(const std::string& name) const override {
    auto v = doc_.fields().get(name);
    // Flags are refused even though they are fields, so a mistyped name fails at once instead of
    // reading as 0 or 1.
    if (!v || doc_.fields().isFlag(name)) throw std::logic_error("no number field named \"" + name + "\"");
    // A working value that was never set reads as not a number.
    return v->is_number() ? v->get<double>() : std::numeric_limits<double>::quiet_NaN();
  }
  void setNumber(const std::string& name, double value) override {
    auto v = doc_.fields().get(name);
    // The type of the current value decides how to store. For an integer field the fraction is cut
    // off, so 2.7 becomes 2, and the value must be a number that fits 32 bits.
    if (v && v->is_number_integer()) doc_.integer(name) = static_cast<std::int32_t>(value);
    else doc_.real(name) = value;  // throws for any other name
  }
  // An unset text reads as an empty string, so callers cannot tell the two apart.
  std::string text(const std::string& name) const override { return doc_.text(name).value_or(""); }
  void setText(const std::string& name, const std::string& value) override { doc_.text(name) = value; }
  bool hasField(const std::string& name) const override { return doc_.fields().has(name); }

  bool isIcon(const std::string& icon) const override { return doc_.inventory().isIcon(icon); }
  bool iconShown(const std::string& icon) const override {
    rt::DisplayObject* o = doc_.inventory().icon(icon);
    return o && o->visible();
  }
  void showIcon(const std::string& icon, bool shown) override { doc_.showIcon(icon, shown); }
  void releaseSlot(const std::string& icon) override {
    // `sNN_<item>`: the item's row names its slot.
    const ItemRow* row = nullptr;
    // Needs at least one character after the underscore: "s05_pliers1" gives room 5 and item
    // "pliers1".
    if (icon.size() > 4 && icon[0] == 's' && icon[3] == '_') {
      const int room = std::atoi(icon.substr(1, 2).c_str());
      if (room >= 1 && room <= 20) row = doc_.inventory().row(room, icon.substr(4));
    }
    if (rt::SimpleButton* slot = row ? doc_.slot(row->slot) : nullptr) slot->setAlpha(1);
    else lib::Log::error("releaseSlot: no slot for", icon);
  }
  void focreset(int room) override { doc_.focreset(room); }

  void play(const std::string& sound) override { doc_.play(sound); }

  rt::Clip& timeline() override { return doc_; }
  rt::TimelineDef* symbol(const std::string& name) override {
    const auto& symbols = doc_.library()->symbols();
    auto it = symbols.find(name);
    return it == symbols.end() ? nullptr : it->second.get();
  }
  RoomFrames frames(int room) const override {
    const RoomTable& t = roomTable(room);
    RoomFrames f{t.firstFrame, t.lastFrame, t.entryFrame, t.closeupFrames};
    // Gathers both frames of a row, with 0 meaning none. Room 2 gives 10 and 11 for the ipod, then
    // 7 for the remote. The reach check starts from these.
    for (const ItemRow& i : t.items)
      for (int frame : {i.frame, i.frame2})
        if (frame > 0) f.opened.push_back(frame);
    return f;
  }
  // The kit counts rooms and the document counts levels: room 18 enters level 1.
  void enterRoom(int room) override { doc_.enterRoom(roomTable(room).level); }
  void levelEnd(int room) override { doc_.levelEnd(roomTable(room).level); }

  rt::Clip& closeup() override { return doc_.examine(); }
  void showCloseup(int frame) override { doc_.showCloseup(frame); }
  void closeCloseup() override { doc_.closeCloseup(); }
  void setCloseupFrame(int frame, std::vector<Wiring> buttons, std::function<void(rt::Clip&)> extra) override {
    std::vector<CloseupButton> out;
    // The callbacks are moved out, so the wirings are spent after this loop.
    for (auto& b : buttons) out.push_back({b.object, b.handler, std::move(b.run)});
    doc_.setCloseupFrame(frame, std::move(out), std::move(extra));
  }

private:
  GameDocument& doc_;
};

}  // namespace

std::shared_ptr<Room> makeRoom(GameDocument& doc, int room) {
  return std::make_shared<Room>(std::make_unique<GameHost>(doc), room);
}

}  // namespace game::rooms
