#pragma once
// The display list: objects, containers, pictures, text fields and buttons.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/events.h"
#include "runtime/geometry.h"

namespace rt {

class Container;
class Stage;

enum class Kind { Object, Container, Clip, Button, Text, Picture, Stage };
const char* kindName(Kind k);

// Bumped by every visible change anywhere; a renderer redraws only when it moved.
std::uint64_t displayGeneration();
void touchDisplay();

class DisplayObject : public EventDispatcher, public std::enable_shared_from_this<DisplayObject> {
public:
  explicit DisplayObject(Kind kind = Kind::Object) : kind_(kind) {}
  ~DisplayObject() override;
  DisplayObject(const DisplayObject&) = delete;
  DisplayObject& operator=(const DisplayObject&) = delete;

  Kind kind() const { return kind_; }
  const std::string& name() const { return name_; }
  void setName(std::string n) { name_ = std::move(n); }

  double x() const { return x_; }
  double y() const { return y_; }
  void setX(double v);
  void setY(double v);
  // Model size: what the object was designed at, before scale and rotation.
  double width() const { return w_; }
  double height() const { return h_; }
  void setSize(double w, double h);
  double scaleX() const { return sx_; }
  double scaleY() const { return sy_; }
  void setScale(double sx, double sy);
  // Degrees, kept in (-180, 180].
  double rotation() const { return rot_; }
  void setRotation(double degrees);
  double alpha() const { return alpha_; }
  void setAlpha(double a);
  bool visible() const { return visible_; }
  void setVisible(bool v);
  // A solid-colour tint (RRGGBB), read back exactly as set.
  std::optional<std::uint32_t> tint() const { return tint_; }
  void setTint(std::uint32_t rgb);
  void clearTint();
  bool mouseEnabled() const { return mouseEnabled_; }
  void setMouseEnabled(bool v) { mouseEnabled_ = v; }

  Container* parent() const { return parent_; }
  Stage* stage() const;
  bool onStage() const { return stage() != nullptr; }
  // Visible itself and every ancestor visible.
  bool effectivelyVisible() const;

  Matrix localMatrix() const;
  Matrix stageMatrix() const;
  Point localToStage(Point p) const;
  bool stageToLocal(Point p, Point& out) const;
  // Bounds of the object's own content in its local space.
  virtual Rect localBounds() const { return {0, 0, w_, h_}; }
  // Axis-aligned bounds on the stage.
  Rect stageBounds() const;

  // Dispatches along the parent chain when the event bubbles.
  bool dispatch(Event& e);

  // Index of the timeline placement this object was made from, -1 if added by code.
  int placementIndex() const { return placement_; }
  void setPlacementIndex(int i) { placement_ = i; }

protected:
  friend class Container;
  void notifyStage(bool added);

private:
  Kind kind_;
  std::string name_;
  double x_ = 0, y_ = 0, w_ = 0, h_ = 0, sx_ = 1, sy_ = 1, rot_ = 0, alpha_ = 1;
  bool visible_ = true;
  bool mouseEnabled_ = true;
  std::optional<std::uint32_t> tint_;
  Container* parent_ = nullptr;
  int placement_ = -1;
};

using ObjectPtr = std::shared_ptr<DisplayObject>;

class Container : public DisplayObject {
public:
  explicit Container(Kind kind = Kind::Container) : DisplayObject(kind) {}
  ~Container() override;

  void addChild(ObjectPtr child);
  void addChildAt(ObjectPtr child, std::size_t index);
  void removeChild(DisplayObject* child);
  void removeAllChildren();
  const std::vector<ObjectPtr>& children() const { return children_; }
  std::size_t numChildren() const { return children_.size(); }
  // Direct child by name (the topmost when several share it).
  DisplayObject* getChildByName(const std::string& name) const;
  // Any descendant by name, depth first in display order; the topmost match.
  DisplayObject* findByName(const std::string& name) const;
  template <class T>
  T* child(const std::string& name) const {
    return dynamic_cast<T*>(getChildByName(name));
  }
  bool mouseChildren() const { return mouseChildren_; }
  void setMouseChildren(bool v) { mouseChildren_ = v; }
  Rect localBounds() const override;

protected:
  // addChild inserts below this index (the stage keeps its overlay on top).
  virtual std::size_t insertLimit() const { return children_.size(); }

private:
  std::vector<ObjectPtr> children_;
  bool mouseChildren_ = true;
};

// A piece of art by reference ("s18/door"), or a flat fill when it has none.
class Picture : public DisplayObject {
public:
  Picture() : DisplayObject(Kind::Picture) {}
  const std::string& art() const { return art_; }
  void setArt(std::string a);
  std::optional<std::uint32_t> fill() const { return fill_; }
  void setFill(std::optional<std::uint32_t> rgb);
  bool ellipse() const { return ellipse_; }
  void setEllipse(bool e);
  // Shown on a placeholder until the art exists.
  const std::string& caption() const { return caption_; }
  void setCaption(std::string c) { caption_ = std::move(c); }

private:
  std::string art_;
  std::optional<std::uint32_t> fill_;
  bool ellipse_ = false;
  std::string caption_;
};

enum class Align { Left, Center, Right };

class TextField : public DisplayObject {
public:
  TextField() : DisplayObject(Kind::Text) { setMouseEnabled(false); }
  const std::string& text() const { return text_; }
  void setText(std::string t);
  void appendText(const std::string& t);
  double fontSize() const { return fontSize_; }
  void setFontSize(double s);
  std::uint32_t color() const { return color_; }
  void setColor(std::uint32_t rgb);
  bool bold() const { return bold_; }
  void setBold(bool b);
  Align align() const { return align_; }
  void setAlign(Align a);
  // Parts of the text in colours of their own: each run colours from its byte offset to the
  // next run's; text before the first run has the field's colour. Empty: one colour.
  struct ColorRun {
    std::size_t from = 0;
    std::uint32_t color = 0;
    bool operator==(const ColorRun&) const = default;
  };
  const std::vector<ColorRun>& colorRuns() const { return runs_; }
  void setColorRuns(std::vector<ColorRun> runs);

private:
  std::string text_;
  std::vector<ColorRun> runs_;
  double fontSize_ = 24;
  std::uint32_t color_ = 0x000000;
  bool bold_ = false;
  Align align_ = Align::Left;
};

// A button with up/over/down looks (art references) and a rectangular hit area.
class SimpleButton : public DisplayObject {
public:
  enum class State { Up, Over, Down };
  SimpleButton() : DisplayObject(Kind::Button) {}
  std::string upArt, overArt, downArt;
  std::optional<std::uint32_t> fill;  // flat look when no art
  std::string label;                  // optional caption drawn on the button
  // Hit area in local space; the model size when empty.
  Rect hitArea;
  State state() const { return state_; }
  void setState(State s);
  const std::string& currentArt() const;
  Rect hitRect() const { return hitArea.empty() ? localBounds() : hitArea; }

private:
  State state_ = State::Up;
};

}  // namespace rt
