/*
 * Builds a hidden icon for each item and piece in the room tables, puts it in the bar and arranges
 * the icons that share a slot by which of them are visible. showIcon and layoutIfChanged compare a
 * visibility snapshot with lastVisible_ before laying out, while hideAll lays out at once and
 * renews the snapshot. A click wired by wireIcons runs toggle, which finds the item's row, updates
 * its selection flag and slot alpha, and drives the close-up view through the host. Rows are read
 * from rows_, the inventory's own copy, so setRow leaves the shared tables alone.
 */
#include "game/inventory.h"

#include <algorithm>

#include "lib/Log.h"

namespace game {
namespace {

constexpr std::uint32_t kTileFill = 0xF4EBD9;

// These kinds close the close-up view on each click, whether it selects or deselects; the kinds in
// opens() close it when the item is deselected. Keep is in neither group, so it leaves the view as
// it is.
bool hidesFirst(Toggle t) { return t == Toggle::Hide || t == Toggle::HideThenOpenUnlessUsed; }
bool opens(Toggle t) { return t == Toggle::Open || t == Toggle::OpenByFlag || t == Toggle::OpenUnlessUsed; }

std::string slotName(int n) { return "invplace_btn" + std::to_string(n); }

// An icon in its designed state: the room's art, or a plain tile naming the item.
rt::ObjectSpec iconSpec(const std::string& name, const std::string& caption, const std::string& art) {
  rt::ObjectSpec s;
  s.kind = rt::Kind::Button;
  s.name = name;
  s.w = s.h = Inventory::kIconSize;
  s.visible = false;
  if (!art.empty()) {
    s.art = art;
  } else {
    s.fill = kTileFill;
    s.caption = caption;
  }
  return s;
}

// The card pieces of room 11 are clips: a one-frame timeline holding the picture.
std::shared_ptr<rt::DisplayObject> makePieceClip(const PieceRow& p, const rt::Library& library) {
  auto def = std::make_shared<rt::TimelineDef>();
  def->name = p.name;
  rt::Placement pic;
  pic.design.kind = rt::Kind::Picture;
  pic.design.w = pic.design.h = Inventory::kIconSize;
  if (!p.art.empty()) {
    pic.design.art = p.art;
  } else {
    // Without art the tile shows the name after its first four characters, as "s01_vase" would
    // give "vase". A name shorter than four characters would make substr throw.
    pic.design.fill = kTileFill;
    pic.design.caption = p.name.substr(4);
  }
  def->placements.push_back(pic);
  auto clip = std::make_shared<rt::Clip>(def, &library);
  clip->setName(p.name);
  clip->setSize(Inventory::kIconSize, Inventory::kIconSize);
  clip->setVisible(false);
  clip->start();
  return clip;
}

}  // namespace

// Room numbers index rows_ directly, hence 21 entries for rooms 1 to 20.
Inventory::Inventory(InventoryHost& host, rt::Container& bar, const rt::Library& library)
    : host_(host), bar_(bar), rows_(21) {
  for (const RoomTable& room : roomTables()) {
    rows_[static_cast<std::size_t>(room.room)] = room.items;
    for (const ItemRow& item : room.items) {
      const std::string name = room.icon(item);
      icons_[name] = {room.room, item.item, item.slot, library.create(iconSpec(name, item.item, item.art))};
      order_.push_back(name);
    }
    for (const PieceRow& p : room.pieces) {
      auto object = p.clip ? makePieceClip(p, library) : library.create(iconSpec(p.name, p.name.substr(4), p.art));
      icons_[p.name] = {room.room, "", p.slot, object};
      order_.push_back(p.name);
    }
  }
  // A second pass, once the map is filled: child order follows order_, and ordered_ takes pointers
  // into the finished map.
  for (const auto& name : order_) {
    bar_.addChild(icons_[name].object);
    ordered_.push_back(&icons_[name]);
  }
  for (int s = 1; s <= 6; ++s) {
    if (!slot(s)) lib::Log::error("inventory: no slot", slotName(s), "in the inventory bar");
    layoutSlot(s);
  }
  // The starting snapshot, so that the first layoutIfChanged lays out only if something has
  // changed since.
  lastVisible_ = visibility();
}

rt::SimpleButton* Inventory::slot(int n) const {
  return dynamic_cast<rt::SimpleButton*>(bar_.getChildByName(slotName(n)));
}

rt::DisplayObject* Inventory::icon(const std::string& name) const {
  auto it = icons_.find(name);
  return it == icons_.end() ? nullptr : it->second.object.get();
}

void Inventory::showIcon(const std::string& name, bool visible) {
  auto it = icons_.find(name);
  if (it == icons_.end()) {
    lib::Log::error("inventory: no icon", name);
    return;
  }
  it->second.object->setVisible(visible);
  // Every slot whose icons changed, also those changed behind our back since the last frame.
  layoutIfChanged();
}

void Inventory::hideAll() {
  // Only icons are hidden here; selection flags and slot alphas are left to focreset, which the
  // level reset calls as well.
  for (auto& [name, icon] : icons_) icon.object->setVisible(false);
  for (int s = 1; s <= 6; ++s) layoutSlot(s);
  lastVisible_ = visibility();
}

// The room must be 1 to 20, because it indexes rows_ without a check. All six slots return to full
// alpha, not just those of the room's items, since the rooms share the slots.
void Inventory::focreset(int room) {
  const RoomTable& t = roomTable(room);
  for (const ItemRow& r : rows_[static_cast<std::size_t>(room)]) host_.flag(t.focus(r)) = false;
  for (int s = 1; s <= 6; ++s)
    if (auto* b = slot(s)) b->setAlpha(1);
}

// An unknown room or item does nothing. Otherwise the first click selects the item and dims its
// slot to 0.5, and a second click on it restores the slot and clears the flag.
void Inventory::toggle(int room, const std::string& item) {
  const ItemRow* r = row(room, item);
  if (!r) return;
  const RoomTable& t = roomTable(room);
  bool& selected = host_.flag(t.focus(*r));
  rt::SimpleButton* s = slot(r->slot);
  if (hidesFirst(r->toggle)) host_.hideCloseup();
  if (selected) {
    if (s) s->setAlpha(1);
    selected = false;
    if (opens(r->toggle)) host_.hideCloseup();
    return;
  }
  // Clears the room's other selections so that one item at most stays selected. It also clears
  // this item's flag and alpha, so both must be set after it.
  focreset(room);
  if (s) s->setAlpha(0.5);
  selected = true;
  // An empty name means the item has no used flag and counts as unused; the test comes first so
  // that the host is not asked for a flag without a name.
  const bool used = !r->used.empty() && host_.flag(r->used);
  switch (r->toggle) {
    case Toggle::Hide:
    case Toggle::Keep:
      break;
    case Toggle::HideThenOpenUnlessUsed:
      if (!used) host_.showCloseup(r->frame);
      break;
    case Toggle::Open:
      if (!r->sound.empty()) host_.play(r->sound);
      host_.showCloseup(r->frame);
      break;
    case Toggle::OpenByFlag:
      if (!r->sound.empty()) host_.play(r->sound);
      // The used flag picks between two close-up frames here, whereas in the "unless used" kinds
      // it keeps the view closed.
      host_.showCloseup(used ? r->frame2 : r->frame);
      break;
    case Toggle::OpenUnlessUsed:
      if (used) host_.hideCloseup();
      else host_.showCloseup(r->frame);
      break;
  }
}

void Inventory::wireIcons() {
  for (const std::string& name : order_) {
    const Icon& i = icons_[name];
    if (i.item.empty()) continue;  // pieces have no toggle handler
    const std::string handler = "f" + twoDigits(i.room) + "_" + i.item;
    // Room and item are captured by value and the row is looked up at click time, so a row
    // replaced later by setRow takes effect without wiring again. The handler for item "vase" of
    // room 1 is "f01_vase".
    i.object->addEventListener(rt::EventType::CLICK, handler,
                               [this, room = i.room, item = i.item](rt::Event&) { toggle(room, item); });
  }
}

// Replaces an existing row, matched by item name; it cannot add an item.
void Inventory::setRow(int room, const ItemRow& r) {
  auto& rows = rows_.at(static_cast<std::size_t>(room));
  auto it = std::find_if(rows.begin(), rows.end(), [&](const ItemRow& x) { return x.item == r.item; });
  if (it == rows.end()) {
    lib::Log::error("inventory: room", room, "has no item", r.item);
    return;
  }
  *it = r;
  const std::string name = roomTable(room).icon(r);
  Icon& icon = icons_.at(name);
  const int was = icon.slot;
  icon.slot = r.slot;
  // A changed slot number does not show in the visibility snapshot, so layoutIfChanged would miss
  // it. Both the slot the icon left and the one it joined are laid out here.
  layoutSlot(was);
  layoutSlot(r.slot);
  if (!r.art.empty()) setIconArt(name, r.art);
}

void Inventory::setIconArt(const std::string& name, const std::string& art) {
  // A piece made as a clip is not a SimpleButton, so it ends in the log line like an unknown name.
  auto* b = dynamic_cast<rt::SimpleButton*>(icon(name));
  if (!b) {
    lib::Log::error("inventory: no icon button", name);
    return;
  }
  b->upArt = art;
  // The plain tile's fill and caption are dropped, or they would remain alongside the new art.
  b->fill.reset();
  b->label.clear();
  rt::touchDisplay();
}

const ItemRow* Inventory::row(int room, const std::string& item) const {
  if (room < 1 || room > 20) return nullptr;
  for (const ItemRow& r : rows_[static_cast<std::size_t>(room)])
    if (r.item == item) return &r;
  return nullptr;
}

std::vector<bool> Inventory::visibility() const {
  std::vector<bool> v;
  v.reserve(ordered_.size());
  // Walks ordered_, so a given index means the same icon in every snapshot and two snapshots can
  // be compared directly.
  for (const Icon* i : ordered_) v.push_back(i->object->visible());
  return v;
}

void Inventory::layoutIfChanged() {
  std::vector<bool> now = visibility();
  if (now == lastVisible_) return;
  // The comparison does not tell which slot changed, so all six are laid out.
  for (int s = 1; s <= 6; ++s) layoutSlot(s);
  lastVisible_ = std::move(now);
}

void Inventory::layoutSlot(int n) {
  rt::SimpleButton* s = slot(n);
  if (!s) return;
  std::vector<rt::DisplayObject*> shown, hidden;
  for (const Icon* i : ordered_)
    if (i->slot == n) (i->object->visible() ? shown : hidden).push_back(i->object.get());
  // In a grid as near square as the count allows (two side by side, three or four in two rows),
  // within the square a lone icon fills: the slot's frame lies around that square, so a grid
  // laid over the whole slot would cross it.
  auto lay = [s](const std::vector<rt::DisplayObject*>& icons) {
    // At least 1, so that an empty list does not lead to a division by zero below.
    const std::size_t n = std::max<std::size_t>(1, icons.size());
    std::size_t cols = 1;
    while (cols * cols < n) ++cols;
    // Rounds up: 3 icons in 2 columns need (3 + 1) / 2 = 2 rows, and 5 icons in 3 columns need (5
    // + 2) / 3 = 2.
    const std::size_t rows = (n + cols - 1) / cols;
    const double box = std::min({kIconSize, s->width(), s->height()});
    // The tighter direction sets one scale for both, so icons stay square. Two icons in a box of
    // 64 make 2 columns and 1 row: min(64 / 128, 64 / 64) = 0.5, so each is 32 wide.
    const double k = std::min(box / (static_cast<double>(cols) * kIconSize),
                              box / (static_cast<double>(rows) * kIconSize));
    const double size = kIconSize * k;
    const double y0 = s->y() + (s->height() - size * static_cast<double>(rows)) / 2;
    for (std::size_t i = 0; i < icons.size(); ++i) {
      // The last row may be short and is centred by its own count: with 3 icons, the third has r =
      // 1 and inRow = min(2, 3 - 2) = 1, so it sits in the middle below the other two.
      const std::size_t r = i / cols, inRow = std::min(cols, icons.size() - r * cols);
      const double x0 = s->x() + (s->width() - size * static_cast<double>(inRow)) / 2;
      icons[i]->setScale(k, k);
      icons[i]->setX(x0 + static_cast<double>(i % cols) * size);
      icons[i]->setY(y0 + static_cast<double>(r) * size);
    }
  };
  lay(shown);
  // A hidden icon waits where it shows when it is the only one held.
  for (auto* o : hidden) lay({o});
}

}  // namespace game
