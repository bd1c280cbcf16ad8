#include "runtime/stage.h"

#include <algorithm>
#include <cmath>

namespace rt {

namespace {

bool containsLocal(const DisplayObject& o, Point stagePoint, Rect r) {
  Point local;
  return o.stageToLocal(stagePoint, local) && r.contains(local);
}

// The topmost visible, mouse-enabled object at the point below `o`, or null.
// `solid` tells whether anything visible there was hit at all.
DisplayObject* hitIn(const DisplayObject& o, Point p, bool& solid) {
  solid = false;
  if (!o.visible()) return nullptr;
  if (auto* c = dynamic_cast<const Container*>(&o)) {
    const auto& kids = c->children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
      bool childSolid = false;
      DisplayObject* t = hitIn(**it, p, childSolid);
      if (!childSolid) continue;
      solid = true;
      if (!c->mouseChildren()) return c->mouseEnabled() ? const_cast<DisplayObject*>(&o) : nullptr;
      if (t) return t;
      // A picture or other plain child was hit: the tap belongs to this container.
      if (c->mouseEnabled() && o.kind() != Kind::Stage) return const_cast<DisplayObject*>(&o);
      // A transparent (mouse-disabled) child lets taps through to what lies below it.
    }
    return nullptr;
  }
  Rect r = o.kind() == Kind::Button ? static_cast<const SimpleButton&>(o).hitRect() : o.localBounds();
  if (!containsLocal(o, p, r)) return nullptr;
  if (!o.mouseEnabled()) return nullptr;  // not solid: transparent to taps
  solid = true;
  // Plain pictures are not targets themselves; their container takes the tap.
  if (o.kind() == Kind::Picture) return nullptr;
  return const_cast<DisplayObject*>(&o);
}

}  // namespace

Stage::Stage()
    : Container(Kind::Stage), overlay_(std::make_shared<Container>()), screen_(std::make_shared<Container>()) {
  setName("stage");
  setSize(kDesignWidth, kDesignHeight);
  overlay_->setName("overlay");
  // The screen layer first, then the overlay under it: what the game adds goes under both.
  Container::addChildAt(screen_, 0);
  Container::addChildAt(overlay_, 0);
}

Stage::~Stage() = default;

std::size_t Stage::insertLimit() const {
  const auto& kids = children();
  for (std::size_t i = 0; i < kids.size(); ++i)
    if (kids[i] == overlay_) return i;
  return kids.size();
}

void Stage::setWindowSize(int w, int h) {
  winW_ = std::max(1, w);
  winH_ = std::max(1, h);
  touchDisplay();
}

Rect Stage::viewportFor(double top, double bottom) {
  const auto strip = [](double v) { return std::isfinite(v) ? std::clamp(v, 0.0, kDesignHeight) : 0.0; };
  top = strip(top), bottom = strip(bottom);
  // Never less than one unit of height, whatever the strips ask.
  const double room = std::max(1.0, kDesignHeight - top - bottom);
  const double scale = std::min(1.0, room / kDesignHeight);
  const double w = kDesignWidth * scale, h = kDesignHeight * scale;
  return {(kDesignWidth - w) / 2, std::min(top, kDesignHeight - h), w, h};
}

void Stage::setScreenStrips(double top, double bottom) {
  const Rect v = viewportFor(top, bottom);
  if (v.x == viewport_.x && v.y == viewport_.y && v.w == viewport_.w) return;
  viewport_ = v;
  // The screen layer undoes the stage's place, so its views keep screen units.
  const double scale = v.w / kDesignWidth;
  screen_->setX(-v.x / scale), screen_->setY(-v.y / scale);
  screen_->setScale(1 / scale, 1 / scale);
  touchDisplay();
}

Matrix Stage::stageToScreen() const {
  const double scale = viewport_.w / kDesignWidth;
  return {scale, 0, 0, scale, viewport_.x, viewport_.y};
}

Point Stage::windowToStage(Point p) const {
  const Point screen{p.x * kDesignWidth / winW_, p.y * kDesignHeight / winH_};
  const double scale = viewport_.w / kDesignWidth;
  return {(screen.x - viewport_.x) / scale, (screen.y - viewport_.y) / scale};
}

Point Stage::stageToWindow(Point p) const {
  const Point screen = stageToScreen().apply(p);
  return {screen.x * winW_ / kDesignWidth, screen.y * winH_ / kDesignHeight};
}

DisplayObject* Stage::hitTest(Point p) const {
  bool solid = false;
  return hitIn(*this, p, solid);
}

void Stage::pointerDown(Point p) {
  DisplayObject* t = hitTest(p);
  pressed_.reset();
  if (!t) return;
  auto keep = t->weak_from_this().lock();
  pressed_ = keep;
  if (t->kind() == Kind::Button) static_cast<SimpleButton*>(t)->setState(SimpleButton::State::Down);
  Event e(EventType::MOUSE_DOWN, true);
  e.stageX = p.x, e.stageY = p.y;
  t->dispatch(e);
}

void Stage::pointerUp(Point p) {
  auto pressed = pressed_.lock();
  pressed_.reset();
  DisplayObject* t = hitTest(p);
  if (pressed && pressed->kind() == Kind::Button)
    static_cast<SimpleButton*>(pressed.get())->setState(SimpleButton::State::Up);
  if (!t) return;
  auto keep = t->weak_from_this().lock();
  Event up(EventType::MOUSE_UP, true);
  up.stageX = p.x, up.stageY = p.y;
  t->dispatch(up);
  // The object may have left the list during mouse-up; a click needs it still there.
  if (pressed.get() == t && t->onStage()) {
    Event click(EventType::CLICK, true);
    click.stageX = p.x, click.stageY = p.y;
    t->dispatch(click);
  }
}

void Stage::pointerMove(Point p) {
  DisplayObject* t = hitTest(p);
  auto prev = hovered_.lock();
  if (prev.get() == t) return;
  if (prev && prev->kind() == Kind::Button && pressed_.lock() != prev)
    static_cast<SimpleButton*>(prev.get())->setState(SimpleButton::State::Up);
  hovered_.reset();
  if (t) {
    hovered_ = t->weak_from_this().lock();
    if (t->kind() == Kind::Button && pressed_.expired())
      static_cast<SimpleButton*>(t)->setState(SimpleButton::State::Over);
  }
}

bool Stage::keyDown(Key key) {
  Event e(EventType::KEY_DOWN);
  e.key = key;
  // A view over the app (an ad on the screen layer) has the keys first, as the window on
  // top does on a phone; stopping the key keeps it from the app.
  const std::vector<ObjectPtr> views = screen_->children();
  for (auto it = views.rbegin(); it != views.rend(); ++it) {
    DisplayObject& view = **it;
    if (!view.visible() || !view.hasEventListener(EventType::KEY_DOWN)) continue;
    e.target = e.currentTarget = &view;
    view.dispatchEvent(e);
    if (e.isPropagationStopped()) return e.isDefaultPrevented();
    break;
  }
  e.target = e.currentTarget = this;
  runListeners(e);
  return e.isDefaultPrevented();
}

void Stage::activate() {
  active_ = true;
  Event e(EventType::ACTIVATE);
  e.target = e.currentTarget = this;
  runListeners(e);
}

void Stage::deactivate() {
  active_ = false;
  Event e(EventType::DEACTIVATE);
  e.target = e.currentTarget = this;
  runListeners(e);
}

namespace {
// Every object below the stage, kept alive while a tick runs their scripts and listeners.
void collect(Container& c, std::vector<std::shared_ptr<DisplayObject>>& out) {
  for (auto& k : c.children()) {
    out.push_back(k);
    if (auto* kc = dynamic_cast<Container*>(k.get())) collect(*kc, out);
  }
}
}  // namespace

void Stage::tick() {
  std::vector<std::shared_ptr<DisplayObject>> all;
  collect(*this, all);
  for (auto& o : all)
    if (o->kind() == Kind::Clip && o->onStage()) static_cast<Clip*>(o.get())->advance();
  for (auto& o : all) {
    if (!o->hasEventListener(EventType::ENTER_FRAME) || !o->onStage()) continue;
    Event e(EventType::ENTER_FRAME);
    o->dispatch(e);
  }
  if (hasEventListener(EventType::ENTER_FRAME)) {
    Event e(EventType::ENTER_FRAME);
    dispatch(e);
  }
}

namespace {
bool wantsFrames(const DisplayObject& o) {
  if (o.hasEventListener(EventType::ENTER_FRAME)) return true;
  if (o.kind() == Kind::Clip && static_cast<const Clip&>(o).isPlaying()) return true;
  if (auto* c = dynamic_cast<const Container*>(&o))
    for (const auto& k : c->children())
      if (wantsFrames(*k)) return true;
  return false;
}
}  // namespace

bool Stage::needsFrames() const { return wantsFrames(*this); }

Player::Player(Stage& stage, Clock& clock) : stage_(stage), clock_(clock), timers_(clock), start_(clock.nowMs()) {}

std::int64_t Player::frameTime(std::int64_t k) const { return start_ + k * 1000 / stage_.frameRate(); }

void Player::poll() {
  for (auto& p : pollers_) p();
}

std::uint64_t Player::addSettler(std::function<void()> fn) {
  settlers_.emplace_back(nextSettler_, std::move(fn));
  settledAt_ = 0;
  return nextSettler_++;
}

void Player::removeSettler(std::uint64_t id) {
  std::erase_if(settlers_, [id](const auto& s) { return s.first == id; });
}

void Player::settle() {
  if (displayGeneration() == settledAt_) return;
  // A settler may add or remove one: run over a copy.
  auto settlers = settlers_;
  for (auto& [id, fn] : settlers) fn();
  settledAt_ = displayGeneration();
}

std::int64_t Player::step() {
  poll();
  timers_.runDue();
  const std::int64_t now = clock_.nowMs();
  // After a pause (or while idle), carry on from now instead of replaying missed frames.
  const auto catchUp = [&] {
    if (frameTime(frames_ + 1) <= now) frames_ = (now - start_) * stage_.frameRate() / 1000;
  };
  if (!stage_.needsFrames()) {
    catchUp();
  } else if (frameTime(frames_ + 1) <= now) {
    stage_.tick();
    ++frames_;
    catchUp();
  }
  settle();
  std::int64_t next = stage_.needsFrames() ? frameTime(frames_ + 1) : -1;
  std::int64_t due = timers_.nextDue();
  if (due >= 0) next = next < 0 ? due : std::min(next, due);
  return next;
}

void Player::advance(VirtualClock& clock, std::int64_t ms) {
  const std::int64_t target = clock.nowMs() + std::max<std::int64_t>(0, ms);
  poll();
  timers_.runDue();
  for (;;) {
    std::int64_t nextFrame = frameTime(frames_ + 1);
    std::int64_t due = timers_.nextDue();
    std::int64_t t = due >= 0 ? std::min(due, nextFrame) : nextFrame;
    if (t > target) break;
    clock.set(std::max(t, clock.nowMs()));
    poll();
    // Timers due at a frame's time fire before that frame's tick.
    timers_.runDue();
    if (nextFrame <= clock.nowMs()) {
      stage_.tick();
      ++frames_;
    }
    settle();
  }
  clock.set(target);
  poll();
  timers_.runDue();
  settle();
}

}  // namespace rt
