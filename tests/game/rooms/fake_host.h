/*
 * Lets a room's tables be played by taps without the real shell behind them. A test declares
 * fields, icons and placements, lets the room attach its scripts to the two timelines, then calls
 * start(). From there tap() sends pointer events through the stage, and the handlers they reach
 * come back in through the RoomHost overrides. Both sides work on the same maps of flags, numbers,
 * texts and icons, which the test reads afterwards. Fields and icons must be declared before a
 * handler uses them, since access by an undeclared name throws.
 */
#pragma once
// A small game for the room kit's tests: a document timeline and a close-up view on a stage,
// named fields, inventory icons over slots (tapping one selects or deselects it, as the
// shell's hide variant does), and a record of the sounds played and the shell calls made.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "game/rooms/host.h"
#include "runtime/stage.h"

namespace kit_test {

using game::rooms::RoomFrames;
using game::rooms::Wiring;

// Icon handlers and close-up scripts capture `this`, so a host must stay where it was built and
// outlive the last tap on its stage.
class FakeHost : public game::rooms::RoomHost {
public:
  static constexpr int kCloseupFrames = 10;

  // A document of frames 1..room.last, or the timelines of two symbols of `library`.
  explicit FakeHost(RoomFrames room) : frames_(room) {
    doc_ = std::make_shared<rt::TimelineDef>();
    doc_->frameCount = room.last;
    closeupDef_ = std::make_shared<rt::TimelineDef>();
    closeupDef_->frameCount = kCloseupFrames;
    makeClips();
  }
  // On `stage` when given (the headless runner's), else on a stage of its own.
  FakeHost(RoomFrames room, std::shared_ptr<rt::Library> library, const std::string& docSymbol,
           const std::string& closeupSymbol, rt::Stage* stage = nullptr)
      : frames_(room), library_(std::move(library)), stage_(stage ? *stage : ownStage_) {
    // A symbol name the library lacks throws here. The definitions are shared with the library,
    // not copied, so placements and scripts added through this host change the library's symbols
    // too.
    doc_ = library_->symbols().at(docSymbol);
    closeupDef_ = library_->symbols().at(closeupSymbol);
    makeClips();
  }
  // The stage may belong to the caller and outlive the host, so the host takes its own objects off
  // it; left there, their handlers would point at a destroyed host.
  ~FakeHost() override {
    stage_.removeChild(docClip_.get());
    stage_.removeChild(closeupClip_.get());
    for (auto& [name, i] : icons_) stage_.removeChild(i.object.get());
  }

  // ---- building the data (before start)
  rt::Placement& place(rt::Kind kind, const std::string& name, int from, int to, double x = 0, double y = 0,
                       double w = 60, double h = 60) {
    rt::Placement p;
    p.design.kind = kind;
    p.design.name = name;
    p.design.x = x, p.design.y = y, p.design.w = w, p.design.h = h;
    // Text takes no mouse input, so a caption drawn over a button is not the object meant to
    // receive the tap.
    if (kind == rt::Kind::Text) p.design.mouseEnabled = false;
    p.from = from, p.to = to;
    doc_->placements.push_back(p);
    // The reference points into a vector: finish adjusting the placement before the next place(),
    // which may move the elements.
    return doc_->placements.back();
  }
  rt::Placement& placeInCloseup(rt::Kind kind, const std::string& name, int frame, double x = 300, double y = 200) {
    rt::Placement p;
    p.design.kind = kind;
    p.design.name = name;
    p.design.x = x, p.design.y = y, p.design.w = p.design.h = 60;
    // Present on this single frame; an object needed on several close-up frames takes one call for
    // each.
    p.from = p.to = frame;
    closeupDef_->placements.push_back(p);
    return closeupDef_->placements.back();
  }
  void flags(std::initializer_list<const char*> names) {
    for (const char* n : names) flags_[n] = false;
  }
  void numbers(std::initializer_list<const char*> names) {
    for (const char* n : names) numbers_[n] = 0;
  }
  void texts(std::initializer_list<const char*> names) {
    for (const char* n : names) texts_[n] = "";
  }
  // An icon over a slot (1..6); its selection flag is declared with it.
  void icon(const std::string& name, int slot) {
    auto b = std::make_shared<rt::SimpleButton>();
    b->setName(name);
    b->setSize(64, 64);
    b->setX(100.0 * slot);
    b->setY(570);
    b->setVisible(false);
    // The name must have the form sNN_item: "s99_coin" gives "coin" from position 4 and "99" from
    // position 1, so the flag is "coin_foc_99".
    const std::string foc = name.substr(4) + "_foc_" + name.substr(1, 2);
    flags_[foc] = false;
    icons_[name] = {b, slot, foc};
    b->addEventListener(rt::EventType::CLICK, "toggle", [this, name](rt::Event&) { toggle(name); });
  }

  // Shows frame 1 of the document (its script runs) with the close-up view closed above it.
  void start() {
    // The order added is the drawing order: the icons go last, so an open close-up view does not
    // cover them.
    stage_.addChild(docClip_);
    stage_.addChild(closeupClip_);
    for (auto& [name, i] : icons_) stage_.addChild(i.object);
    // Frame 1's script runs now, so the room has to be installed before this call.
    docClip_->start();
    closeupClip_->start();
  }

  // ---- playing
  // Taps the topmost visible object of that name where it is drawn; fails when another
  // object takes the tap there.
  void tap(const std::string& name) {
    rt::DisplayObject* target = find(name);
    ASSERT_NE(target, nullptr) << "no visible object " << name;
    rt::Rect r = target->kind() == rt::Kind::Button ? static_cast<rt::SimpleButton*>(target)->hitRect()
                                                     : target->localBounds();
    // The tap goes to the middle of the object's own rectangle, taken to the stage through its
    // parents: a 60 by 60 object with its corner at 0,0 is tapped at its local 30,30.
    rt::Point p = target->localToStage({r.x + r.w / 2, r.y + r.h / 2});
    rt::DisplayObject* hit = stage_.hitTest(p);
    bool inside = false;
    // The hit may be a child of the target, so its chain of parents is searched for the target.
    for (rt::DisplayObject* o = hit; o; o = o->parent()) inside = inside || o == target;
    // A failed assertion leaves tap() only; the calling test goes on with its next line.
    ASSERT_TRUE(inside) << name << " does not take the tap; " << (hit ? hit->name() : "nothing") << " does";
    stage_.pointerDown(p);
    stage_.pointerUp(p);
  }
  rt::DisplayObject* find(const std::string& name) const { return topmost(stage_, name); }
  template <class T>
  T* find(const std::string& name) const {
    // Null both when nothing visible has the name and when the topmost such object is of another
    // type.
    return dynamic_cast<T*>(find(name));
  }
  // The sounds played since the last call, in order.
  std::vector<std::string> sounds() { return std::exchange(played_, {}); }
  int frame() const { return docClip_->currentFrame(); }
  int closeupShown() const { return closeupClip_->visible() ? closeupClip_->currentFrame() : 1; }
  double slotAlpha(const std::string& icon) const { return icons_.at(icon).alpha; }
  void select(const std::string& iconName) {
    // A tap on a selected icon would deselect it, so one already selected is left alone, and the
    // close-up view with it.
    if (!flags_.at(icons_.at(iconName).focus)) toggle(iconName);
  }
  rt::Clip& document() { return *docClip_; }

  int entries = 0;              // enterRoom calls
  std::vector<int> levelEnds;   // levelEnd calls
  int focresets = 0;

  // ---- RoomHost
  bool flag(const std::string& name) const override { return at(flags_, name); }
  void setFlag(const std::string& name, bool value) override { at(flags_, name) = value; }
  double number(const std::string& name) const override { return at(numbers_, name); }
  void setNumber(const std::string& name, double value) override { at(numbers_, name) = value; }
  std::string text(const std::string& name) const override { return at(texts_, name); }
  void setText(const std::string& name, const std::string& value) override { at(texts_, name) = value; }
  bool hasField(const std::string& name) const override {
    return flags_.count(name) || numbers_.count(name) || texts_.count(name);
  }
  bool isIcon(const std::string& name) const override { return icons_.count(name) != 0; }
  bool iconShown(const std::string& name) const override { return icons_.at(name).object->visible(); }
  void showIcon(const std::string& name, bool shown) override { at(icons_, name).object->setVisible(shown); }
  // Restores only the icon's alpha; its selection flag and visibility stay as they are.
  void releaseSlot(const std::string& name) override { at(icons_, name).alpha = 1; }
  void focreset(int) override {
    ++focresets;
    deselectAll();
  }
  void play(const std::string& sound) override { played_.push_back(sound); }
  rt::Clip& timeline() override { return *docClip_; }
  rt::TimelineDef* symbol(const std::string& name) override {
    const auto& symbols = library().symbols();
    auto it = symbols.find(name);
    return it == symbols.end() ? nullptr : it->second.get();
  }
  RoomFrames frames(int) const override { return frames_; }
  void enterRoom(int) override { ++entries; }
  void levelEnd(int room) override { levelEnds.push_back(room); }
  rt::Clip& closeup() override { return *closeupClip_; }
  void showCloseup(int frame) override {
    closeupClip_->setVisible(true);
    closeupClip_->gotoAndStop(frame);
  }
  void closeCloseup() override {
    closeupClip_->setVisible(false);
    // Unlike toggle(), which hides the view and leaves its frame, closing also rewinds it to frame
    // 1.
    closeupClip_->gotoAndStop(1);
  }
  void setCloseupFrame(int frame, std::vector<Wiring> buttons, std::function<void(rt::Clip&)> extra) override {
    // The script keeps its own copies of the wirings and of extra, because it runs when the frame
    // is shown, long after the caller's arguments are gone.
    closeupDef_->setScript(frame, [this, buttons, extra](rt::Clip& c) {
      c.stop();
      if (rt::DisplayObject* close = c.getChildByName("close1_btn"))
        close->addEventListener(rt::EventType::CLICK, "close1", [this](rt::Event&) { closeCloseup(); });
      // A name with no object on the frame is skipped silently, so a misspelt button shows up only
      // when a tap on it fails.
      for (const Wiring& b : buttons)
        if (rt::DisplayObject* o = c.getChildByName(b.object))
          o->addEventListener(rt::EventType::CLICK, b.handler, [run = b.run](rt::Event&) { run(); });
      if (extra) extra(c);
    });
  }

  // A timeline whose clips the tests place by hand.
  rt::TimelineDef& closeupTimeline() { return *closeupDef_; }
  rt::Library& library() { return library_ ? *library_ : ownLibrary_; }

private:
  struct Icon {
    std::shared_ptr<rt::SimpleButton> object;
    int slot = 1;
    std::string focus;
    double alpha = 1;
  };

  template <class M>
  static typename M::mapped_type& at(M& map, const std::string& name) {
    // A lookup with operator[] would create the missing field and hide a misspelt name; this stops
    // the test with the name in the message.
    auto it = map.find(name);
    if (it == map.end()) throw std::logic_error("no field named \"" + name + "\"");
    return it->second;
  }
  template <class M>
  static const typename M::mapped_type& at(const M& map, const std::string& name) {
    auto it = map.find(name);
    if (it == map.end()) throw std::logic_error("no field named \"" + name + "\"");
    return it->second;
  }

  // The shell's hide variant: the close-up view goes, then the item is selected or not.
  void toggle(const std::string& name) {
    closeupClip_->setVisible(false);
    Icon& i = icons_.at(name);
    if (flags_.at(i.focus)) {
      flags_[i.focus] = false;
      i.alpha = 1;
    } else {
      // Clearing the others first keeps at most one icon selected by taps.
      deselectAll();
      flags_[i.focus] = true;
      i.alpha = 0.5;
    }
  }

  // Made at once, so that the room can set their scripts; shown by start().
  void makeClips() {
    // The clips get a plain pointer to the library, so it has to live as long as they do; the
    // members below are declared in an order that destroys the clips first.
    rt::Library* lib = library_ ? library_.get() : &ownLibrary_;
    docClip_ = std::make_shared<rt::Clip>(doc_, lib);
    docClip_->setName("document");
    closeupClip_ = std::make_shared<rt::Clip>(closeupDef_, lib);
    closeupClip_->setName("examine_mc");
    closeupClip_->setVisible(false);
  }

  void deselectAll() {
    for (auto& [name, i] : icons_) {
      flags_[i.focus] = false;
      i.alpha = 1;
    }
  }

  static rt::DisplayObject* topmost(const rt::Container& c, const std::string& name) {
    const auto& kids = c.children();
    // Children are walked from the last drawn to the first, and a container's contents are tried
    // before the container itself. A hidden container is skipped whole, so nothing inside a closed
    // close-up view is found.
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
      if (!(*it)->visible()) continue;
      if (auto* sub = dynamic_cast<rt::Container*>(it->get()))
        if (auto* found = topmost(*sub, name)) return found;
      if ((*it)->name() == name) return it->get();
    }
    return nullptr;
  }

  RoomFrames frames_;
  std::shared_ptr<rt::Library> library_;
  rt::Library ownLibrary_;
  std::shared_ptr<rt::TimelineDef> doc_, closeupDef_;
  rt::Stage ownStage_;
  // Declared after ownStage_, which it refers to unless the constructor was given another stage.
  rt::Stage& stage_ = ownStage_;
  std::shared_ptr<rt::Clip> docClip_, closeupClip_;
  std::map<std::string, bool> flags_;
  std::map<std::string, double> numbers_;
  std::map<std::string, std::string> texts_;
  std::map<std::string, Icon> icons_;
  std::vector<std::string> played_;
};

}  // namespace kit_test
