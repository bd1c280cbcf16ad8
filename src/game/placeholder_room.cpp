// Rooms that have not landed yet: their level label stands on a plain frame that names the
// room, with the menu and walkthrough buttons and a marked exit that ends the level, so the
// whole game can be played through before the rooms exist. A registered room replaces all
// of it: nothing here is made for a room that has one.
#include "game/game_document.h"
#include "game/room.h"
#include "game/rooms/kit.h"

namespace game {
namespace {

rt::Placement placed(rt::Kind kind, const std::string& name, double x, double y, double w, double h, int frame) {
  rt::Placement p;
  p.design.kind = kind;
  p.design.name = name;
  p.design.x = x, p.design.y = y, p.design.w = w, p.design.h = h;
  p.from = p.to = frame;
  return p;
}

rt::Placement label(const std::string& text, double y, double size, bool bold, std::uint32_t colour, int frame) {
  rt::Placement p = placed(rt::Kind::Text, "", 0, y, 960, size * 1.5, frame);
  p.design.text = text;
  p.design.fontSize = size;
  p.design.bold = bold;
  p.design.color = colour;
  p.design.align = rt::Align::Center;
  p.design.mouseEnabled = false;
  return p;
}

void addPlaceholder(GameDocument& doc, const RoomTable& room) {
  rt::TimelineDef& def = doc.timeline();
  const int f = room.entryFrame;
  rt::Placement bg = placed(rt::Kind::Picture, "", 0, 0, 960, 560, f);
  bg.design.art = "shell/placeholder_room";
  def.placements.push_back(bg);
  def.placements.push_back(label("Room " + room.prefix(), 150, 56, true, 0x2E3440, f));
  def.placements.push_back(label("Level " + std::to_string(room.level), 236, 34, false, 0x3B4252, f));
  def.placements.push_back(label("This room is still being built.", 300, 24, false, 0x4C566A, f));
  rt::Placement exit = placed(rt::Kind::Button, "placeholder_exit", 330, 380, 300, 72, f);
  exit.design.art = "shell/btn_placeholder_exit";
  def.placements.push_back(exit);
  const int level = room.level;
  def.setScript(f, [&doc, level](rt::Clip&) {
    doc.enterRoom(level);
    doc.wire("placeholder_exit", "placeholder_endlevel", [&doc, level] { doc.levelEnd(level); });
  });
}

}  // namespace

void GameDocument::installRooms() {
  for (const RoomTable& room : roomTables()) {
    if (RoomMaker make = roomMaker(room.room)) make(*this)->install();
    else addPlaceholder(*this, room);
  }
}

}  // namespace game
