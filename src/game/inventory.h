#pragma once
// The inventory bar: six slots, one icon per item of every room (visible while held) and the
// piece icons of composite items; the item toggle template; `focreset_NN`.
//
// No item can hide another: when several icons over one slot are visible at once, the slot
// shows them side by side, shrunk to fit, and each takes the taps on its own part.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/room_tables.h"
#include "runtime/clip.h"

namespace game {

// What the inventory needs of the game, as the rooms need their host: the selection and used
// flags, the close-up view and the sounds. The game document gives it.
class InventoryHost {
public:
  virtual ~InventoryHost() = default;
  virtual bool& flag(const std::string& name) = 0;  // an unknown name is a programming error
  virtual void showCloseup(int frame) = 0;
  virtual void hideCloseup() = 0;
  virtual void play(const std::string& sound) = 0;
};

class Inventory {
public:
  static constexpr double kIconSize = 64;

  // `bar` holds the slots `invplace_btn1` .. `invplace_btn6`; the icons are made in it,
  // hidden, above the slots.
  Inventory(InventoryHost& host, rt::Container& bar, const rt::Library& library);

  rt::SimpleButton* slot(int n) const;
  rt::DisplayObject* icon(const std::string& name) const;
  bool isIcon(const std::string& name) const { return icons_.count(name) != 0; }
  std::size_t iconCount() const { return icons_.size(); }

  // Shows or hides an icon and lays out again every slot whose icons changed.
  void showIcon(const std::string& name, bool visible);
  // Every icon and piece icon hidden (the level reset).
  void hideAll();
  // Every selection flag of the room false, the six slots at alpha 1.
  void focreset(int room);
  // The item toggle handler `fNN_<item>`.
  void toggle(int room, const std::string& item);
  // Makes each icon's toggle handler its click listener (once per run).
  void wireIcons();

  // A room's own toggle row or icon art, replacing what the shell's tables give.
  void setRow(int room, const ItemRow& row);
  void setIconArt(const std::string& icon, const std::string& art);
  const ItemRow* row(int room, const std::string& item) const;

  // Lays every slot out when icon visibility changed behind our back (a direct setVisible).
  void layoutIfChanged();

private:
  struct Icon {
    int room = 0;
    std::string item;  // empty for a piece
    int slot = 1;
    std::shared_ptr<rt::DisplayObject> object;
  };
  void layoutSlot(int slot);
  std::vector<bool> visibility() const;

  InventoryHost& host_;
  rt::Container& bar_;
  std::map<std::string, Icon> icons_;
  std::vector<std::string> order_;  // icons in table order: rooms, then items, then pieces
  std::vector<const Icon*> ordered_;  // the same icons (map nodes stay put), walked on every layout
  std::vector<std::vector<ItemRow>> rows_;  // per room 1..20 (index 0 unused)
  std::vector<bool> lastVisible_;
};

}  // namespace game
