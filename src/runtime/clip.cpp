#include "runtime/clip.h"

#include <algorithm>

namespace rt {

int TimelineDef::frameOfLabel(const std::string& label) const {
  auto it = labels.find(label);
  return it == labels.end() ? 0 : it->second;
}

std::string TimelineDef::labelOfFrame(int frame) const {
  for (const auto& [label, f] : labels)
    if (f == frame) return label;
  return "";
}

TimelineDef& Library::define(const std::string& name) {
  auto& slot = symbols_[name];
  if (!slot) {
    slot = std::make_shared<TimelineDef>();
    slot->name = name;
  }
  return *slot;
}

TimelineDef* Library::find(const std::string& name) {
  auto it = symbols_.find(name);
  return it == symbols_.end() ? nullptr : it->second.get();
}

const TimelineDef* Library::find(const std::string& name) const {
  auto it = symbols_.find(name);
  return it == symbols_.end() ? nullptr : it->second.get();
}

static void applyCommon(DisplayObject& o, const ObjectSpec& s) {
  o.setName(s.name);
  o.setX(s.x);
  o.setY(s.y);
  o.setSize(s.w, s.h);
  o.setScale(s.scaleX, s.scaleY);
  o.setRotation(s.rotation);
  o.setAlpha(s.alpha);
  o.setVisible(s.visible);
  o.setMouseEnabled(s.mouseEnabled);
  if (s.tint) o.setTint(*s.tint);
}

ObjectPtr Library::create(const ObjectSpec& s) const {
  switch (s.kind) {
    case Kind::Clip: {
      auto it = symbols_.find(s.symbol);
      // An unknown symbol still gives a clip (an empty one-frame timeline) so a
      // data slip cannot crash the game; the content check reports it.
      auto def = it != symbols_.end() ? it->second : std::make_shared<TimelineDef>();
      auto clip = std::make_shared<Clip>(def, this);
      applyCommon(*clip, s);
      clip->start();
      return clip;
    }
    case Kind::Button: {
      auto b = std::make_shared<SimpleButton>();
      applyCommon(*b, s);
      b->upArt = s.art;
      b->overArt = s.overArt;
      b->downArt = s.downArt;
      b->fill = s.fill;
      b->label = s.caption.empty() ? s.text : s.caption;
      return b;
    }
    case Kind::Text: {
      auto t = std::make_shared<TextField>();
      applyCommon(*t, s);
      t->setText(s.text);
      t->setFontSize(s.fontSize);
      t->setColor(s.color);
      t->setBold(s.bold);
      t->setAlign(s.align);
      return t;
    }
    case Kind::Container: {
      auto c = std::make_shared<Container>();
      applyCommon(*c, s);
      return c;
    }
    case Kind::Picture:
    case Kind::Object:
    case Kind::Stage: {
      auto p = std::make_shared<Picture>();
      applyCommon(*p, s);
      p->setArt(s.art);
      p->setFill(s.fill);
      p->setEllipse(s.ellipse);
      p->setCaption(s.caption);
      return p;
    }
  }
  return nullptr;
}

Clip::Clip(std::shared_ptr<TimelineDef> def, const Library* library)
    : Container(Kind::Clip), def_(def ? std::move(def) : std::make_shared<TimelineDef>()), library_(library) {}

void Clip::start() {
  if (frame_ != 0) return;
  if (def_->onCreate) def_->onCreate(*this);
  if (frame_ == 0) enterFrame(1);
}

int Clip::resolve(const std::string& label) const { return def_->frameOfLabel(label); }

void Clip::gotoAndStop(int frame) {
  playing_ = false;
  if (frame < 1 || frame > def_->frameCount) return;
  if (frame == frame_) return;
  enterFrame(frame);
}

void Clip::gotoAndStop(const std::string& label) {
  if (int f = resolve(label)) gotoAndStop(f);
  else playing_ = false;
}

void Clip::gotoAndPlay(int frame) {
  if (frame < 1 || frame > def_->frameCount) return;
  playing_ = true;
  if (frame != frame_) enterFrame(frame);
}

void Clip::gotoAndPlay(const std::string& label) {
  if (int f = resolve(label)) gotoAndPlay(f);
}

void Clip::nextFrame() {
  if (frame_ < def_->frameCount) gotoAndStop(frame_ + 1);
  else playing_ = false;
}

void Clip::prevFrame() {
  if (frame_ > 1) gotoAndStop(frame_ - 1);
  else playing_ = false;
}

void Clip::advance() {
  if (!playing_) return;
  int next = frame_ >= def_->frameCount ? 1 : frame_ + 1;
  if (next != frame_) enterFrame(next);
}

void Clip::enterFrame(int frame) {
  auto self = weak_from_this().lock();  // a frame script may remove this clip from the list
  frame_ = frame;
  const auto& placements = def_->placements;

  // Objects whose span does not cover the new frame leave; the rest stay as they are.
  // They leave after the walk over live_: their removed-from-stage listeners may move
  // this clip to another frame, which changes live_.
  std::vector<ObjectPtr> leaving;
  for (auto it = live_.begin(); it != live_.end();) {
    const Placement& p = placements[static_cast<std::size_t>(it->first)];
    auto obj = it->second.lock();
    if (!obj || obj->parent() != this) {
      it = live_.erase(it);  // taken off the list by code
    } else if (frame < p.from || frame > p.to) {
      leaving.push_back(std::move(obj));
      it = live_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto& obj : leaving) removeChild(obj.get());
  if (frame_ != frame) return;  // a listener moved us on

  // Objects entering their span are made fresh, in depth order among the placed ones.
  for (std::size_t i = 0; i < placements.size(); ++i) {
    const Placement& p = placements[i];
    int idx = static_cast<int>(i);
    if (frame < p.from || frame > p.to || live_.count(idx)) continue;
    if (!library_) continue;
    ObjectPtr obj = library_->create(p.design);
    if (!obj) continue;
    obj->setPlacementIndex(idx);
    // Below the first child placed deeper, or below every object added by code.
    std::size_t at = 0;
    const auto& kids = children();
    while (at < kids.size() && kids[at]->placementIndex() >= 0 && kids[at]->placementIndex() < idx) ++at;
    live_[idx] = obj;
    addChildAt(obj, at);
    if (frame_ != frame) return;  // a nested clip's script moved us on
  }

  auto script = def_->scripts.find(frame);
  if (script != def_->scripts.end() && script->second) {
    FrameScript fn = script->second;  // the script may replace itself
    fn(*this);
  }
}

}  // namespace rt

