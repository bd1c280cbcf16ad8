/*
 * Implements the display tree: placement, coordinate conversion, event dispatch and changes to
 * child lists. Containers own their children through shared pointers, while a child holds a plain
 * pointer to its parent, so the code that edits a list also keeps that pointer right. Setters and
 * list changes bump one global generation counter that tells a renderer to redraw. Entering or
 * leaving the stage sends events down the whole subtree, and since listeners may edit the tree in
 * the middle of a call, the code here holds extra references and walks copies.
 */
#include "runtime/display.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "runtime/stage.h"

namespace rt {

namespace {
std::uint64_t g_generation = 1;
}

std::uint64_t displayGeneration() { return g_generation; }
void touchDisplay() { ++g_generation; }

const char* kindName(Kind k) {
  switch (k) {
    case Kind::Object: return "object";
    case Kind::Container: return "container";
    case Kind::Clip: return "clip";
    case Kind::Button: return "button";
    case Kind::Text: return "text";
    case Kind::Picture: return "picture";
    case Kind::Stage: return "stage";
  }
  return "object";
}

DisplayObject::~DisplayObject() = default;

// Each setter bumps the display generation only when the value really changes,
// so an idle game costs no redraw.
template <class T>
static void assignTouch(T& field, const T& value) {
  if (field == value) return;
  field = value;
  touchDisplay();
}

void DisplayObject::setX(double v) { assignTouch(x_, v); }
void DisplayObject::setY(double v) { assignTouch(y_, v); }
void DisplayObject::setSize(double w, double h) {
  assignTouch(w_, w);
  assignTouch(h_, h);
}
void DisplayObject::setScale(double sx, double sy) {
  assignTouch(sx_, sx);
  assignTouch(sy_, sy);
}
// Normalized before the comparison, so setting 370 on an object already at 10 counts as no change.
void DisplayObject::setRotation(double degrees) { assignTouch(rot_, normalizeAngle(degrees)); }
void DisplayObject::setAlpha(double a) {
  // NaN would pass through the clamp and never compare equal to itself, so every later set would
  // force a redraw.
  if (!std::isfinite(a)) a = 1;
  assignTouch(alpha_, std::clamp(a, 0.0, 1.0));
}
void DisplayObject::setVisible(bool v) { assignTouch(visible_, v); }
// The top byte is dropped: 0xFF3A6EA5 is stored as 0x3A6EA5.
void DisplayObject::setTint(std::uint32_t rgb) { assignTouch(tint_, std::optional<std::uint32_t>(rgb & 0xFFFFFF)); }
void DisplayObject::clearTint() { assignTouch(tint_, std::optional<std::uint32_t>()); }

// Climbs to the root of the tree; the result is null unless that root is a stage. A stage returns
// itself.
Stage* DisplayObject::stage() const {
  const DisplayObject* o = this;
  while (o->parent_) o = o->parent_;
  if (o->kind_ == Kind::Stage) return static_cast<Stage*>(const_cast<DisplayObject*>(o));
  return nullptr;
}

bool DisplayObject::effectivelyVisible() const {
  for (const DisplayObject* o = this; o; o = o->parent_)
    if (!o->visible_) return false;
  return true;
}

Matrix DisplayObject::localMatrix() const { return placeMatrix(x_, y_, sx_, sy_, rot_); }

Matrix DisplayObject::stageMatrix() const {
  Matrix m = localMatrix();
  // Each ancestor's matrix goes on the left, so a point passes through the innermost placement
  // first. The stage's own matrix is left out, which makes the result stage coordinates. For an
  // object in a detached tree the result is relative to the space around its root.
  for (const DisplayObject* o = parent_; o && o->kind_ != Kind::Stage; o = o->parent_) m = o->localMatrix() * m;
  return m;
}

Point DisplayObject::localToStage(Point p) const { return stageMatrix().apply(p); }

bool DisplayObject::stageToLocal(Point p, Point& out) const {
  Matrix inv;
  // Fails when the matrix has no inverse, as with a scale of 0, and then leaves `out` untouched.
  if (!stageMatrix().invert(inv)) return false;
  out = inv.apply(p);
  return true;
}

Rect DisplayObject::stageBounds() const {
  Rect b = localBounds();
  Matrix m = stageMatrix();
  // All four corners are needed because rotation can make any of them the outermost: a 100 x 50
  // object turned by 90 degrees covers a box 50 wide and 100 high.
  Point corners[4] = {m.apply({b.x, b.y}), m.apply({b.x + b.w, b.y}), m.apply({b.x, b.y + b.h}),
                      m.apply({b.x + b.w, b.y + b.h})};
  double x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
  for (const auto& c : corners) {
    x0 = std::min(x0, c.x), x1 = std::max(x1, c.x);
    y0 = std::min(y0, c.y), y1 = std::max(y1, c.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

bool DisplayObject::dispatch(Event& e) {
  // Keep every object on the path alive: a listener may remove them from the list.
  std::vector<DisplayObject*> path{this};
  // The path is fixed before the first listener runs, so moving an object during dispatch does not
  // change who hears the event.
  if (e.bubbles)
    for (Container* p = parent_; p; p = p->parent_) path.push_back(p);
  std::vector<std::shared_ptr<DisplayObject>> keep;
  for (auto* o : path) keep.push_back(o->weak_from_this().lock());
  e.target = this;
  for (auto* o : path) {
    e.currentTarget = o;
    o->runListeners(e);
    // Tested between objects, after runListeners has returned for the current one. A false result
    // from dispatch means a listener prevented the default.
    if (e.isPropagationStopped()) break;
  }
  return !e.isDefaultPrevented();
}

void DisplayObject::notifyStage(bool added) {
  Event e(added ? EventType::ADDED_TO_STAGE : EventType::REMOVED_FROM_STAGE);
  e.target = e.currentTarget = this;
  // Holds this object while its listeners run, since one of them may drop the last other
  // reference.
  auto self = weak_from_this().lock();
  runListeners(e);
  if (auto* c = dynamic_cast<Container*>(this)) {
    // A copy, because a listener may add or remove children during the loop. Parents are told
    // before their children.
    auto kids = c->children();
    for (auto& k : kids) k->notifyStage(added);
  }
}

Container::~Container() {
  // A child may outlive its container through another shared pointer and must not keep a pointer
  // to freed memory.
  for (auto& c : children_) c->parent_ = nullptr;
}

void Container::addChild(ObjectPtr child) { addChildAt(std::move(child), insertLimit()); }

void Container::addChildAt(ObjectPtr child, std::size_t index) {
  if (!child) return;
  // An ancestor (or this) as a child would make the list a loop.
  for (const DisplayObject* o = this; o; o = o->parent_)
    if (o == child.get()) return;
  // Also applies when the child is already in this container, so the index counts positions after
  // the removal: in A, B, C, moving A to 2 gives B, C, A.
  if (child->parent_) child->parent_->removeChild(child.get());
  // Clamped only now because the removal may have shortened the list; addChild read its limit
  // before that.
  index = std::min({index, insertLimit(), children_.size()});
  children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), child);
  child->parent_ = this;
  touchDisplay();
  // Sent once the child is in the list with its parent set, so listeners find it in its new place.
  if (onStage()) child->notifyStage(true);
}

void Container::removeChild(DisplayObject* child) {
  auto it = std::find_if(children_.begin(), children_.end(), [&](const ObjectPtr& c) { return c.get() == child; });
  if (it == children_.end()) return;
  // Erasing may drop the last owning reference, and the child is still needed for the events
  // below.
  ObjectPtr keep = *it;
  bool wasOnStage = onStage();
  children_.erase(it);
  touchDisplay();
  if (wasOnStage) {
    // Listeners still see where it was: detach after telling them.
    keep->parent_ = this;
    keep->notifyStage(false);
    // A listener may have put it back here or somewhere else: that placement stands.
    if (keep->parent_ != this || std::find(children_.begin(), children_.end(), keep) != children_.end()) return;
  }
  keep->parent_ = nullptr;
}

void Container::removeAllChildren() {
  while (!children_.empty()) removeChild(children_.back().get());
}

// Searches from the end of the list, where the topmost child is; null when no name matches.
DisplayObject* Container::getChildByName(const std::string& name) const {
  for (auto it = children_.rbegin(); it != children_.rend(); ++it)
    if ((*it)->name() == name) return it->get();
  return nullptr;
}

DisplayObject* Container::findByName(const std::string& name) const {
  for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
    // A container's descendants are drawn over it, so they are searched before its own name is
    // compared: if a container "a" holds a child "a", the child is returned.
    if (auto* c = dynamic_cast<Container*>(it->get()))
      if (auto* found = c->findByName(name)) return found;
    if ((*it)->name() == name) return it->get();
  }
  return nullptr;
}

Rect Container::localBounds() const {
  bool any = false;
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  for (const auto& c : children_) {
    Rect b = c->localBounds();
    Matrix m = c->localMatrix();
    Point pts[4] = {m.apply({b.x, b.y}), m.apply({b.x + b.w, b.y}), m.apply({b.x, b.y + b.h}),
                    m.apply({b.x + b.w, b.y + b.h})};
    for (const auto& p : pts) {
      // The first corner seeds the box; starting from zero would stretch it to the origin, so a
      // child spanning x 100 to 150 would give a width of 150 instead of 50.
      if (!any) {
        x0 = x1 = p.x, y0 = y1 = p.y, any = true;
      } else {
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
      }
    }
  }
  // With no children there is nothing to measure, so the model size stands in.
  if (!any) return {0, 0, width(), height()};
  return {x0, y0, x1 - x0, y1 - y0};
}

void Picture::setArt(std::string a) { assignTouch(art_, a); }
void Picture::setFill(std::optional<std::uint32_t> rgb) { assignTouch(fill_, rgb); }
void Picture::setEllipse(bool e) { assignTouch(ellipse_, e); }

void TextField::setText(std::string t) { assignTouch(text_, t); }
void TextField::appendText(const std::string& t) {
  // Appending nothing changes nothing, so it costs no redraw.
  if (t.empty()) return;
  text_ += t;
  touchDisplay();
}
void TextField::setFontSize(double s) { assignTouch(fontSize_, s); }
void TextField::setColor(std::uint32_t rgb) { assignTouch(color_, rgb & 0xFFFFFF); }
void TextField::setBold(bool b) { assignTouch(bold_, b); }
void TextField::setAlign(Align a) { assignTouch(align_, a); }
void TextField::setColorRuns(std::vector<ColorRun> runs) { assignTouch(runs_, runs); }

void SimpleButton::setState(State s) { assignTouch(state_, s); }

const std::string& SimpleButton::currentArt() const {
  // Missing looks fall back step by step: down art, then over art, then up art, which may itself
  // be empty.
  if (state_ == State::Down && !downArt.empty()) return downArt;
  if (state_ != State::Up && !overArt.empty()) return overArt;
  return upArt;
}

}  // namespace rt
