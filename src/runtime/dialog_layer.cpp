/*
 * Builds each dialog as a container in the stage's overlay: a dimming backdrop, a panel, centred
 * text and a column of buttons. Both public ways of asking end in open(), which reports the tapped
 * button as a zero-based index. A tap first takes the layer out of the overlay and then runs the
 * answer, so the overlay's child list is the record of which dialogs are up.
 */
#include "runtime/dialog_layer.h"

#include <algorithm>

namespace rt {

namespace {
constexpr double kPanelW = 560;
constexpr double kButtonH = 56;
constexpr double kGap = 12;
constexpr std::uint32_t kPanel = 0xF4F1EA;
constexpr std::uint32_t kButton = 0x3A6EA5;

std::shared_ptr<Picture> box(double x, double y, double w, double h, std::uint32_t rgb, double alpha) {
  auto p = std::make_shared<Picture>();
  p->setX(x), p->setY(y), p->setSize(w, h);
  p->setFill(rgb);
  p->setAlpha(alpha);
  return p;
}

std::shared_ptr<TextField> text(const std::string& s, double x, double y, double w, double h, double size, bool bold) {
  auto t = std::make_shared<TextField>();
  t->setX(x), t->setY(y), t->setSize(w, h);
  t->setText(s);
  t->setFontSize(size);
  t->setBold(bold);
  t->setColor(0x222222);
  t->setAlign(Align::Center);
  return t;
}
}  // namespace

void DialogLayer::alert(const std::string& title, const std::string& message, const std::string& button1,
                        std::function<void()> action1, const std::string& button2,
                        std::function<void()> action2) {
  // Both buttons are laid out whatever their text; an empty action just closes the dialog.
  open(title, message, {button1, button2}, [a1 = std::move(action1), a2 = std::move(action2)](int i) {
    if (i == 0 && a1) a1();
    if (i == 1 && a2) a2();
  });
}

void DialogLayer::list(const std::string& title, const std::string& message,
                       const std::vector<std::string>& buttons, std::function<void(int)> answer) {
  open(title, message, buttons, std::move(answer));
}

void DialogLayer::open(const std::string& title, const std::string& message,
                       const std::vector<std::string>& labels, std::function<void(int)> answer) {
  auto layer = std::make_shared<Container>();
  layer->setName("dialog");
  // The backdrop swallows every tap outside the panel: the dialog is modal.
  layer->addChild(box(0, 0, Stage::kDesignWidth, Stage::kDesignHeight, 0x000000, 0.55));

  const double messageH = message.empty() ? 0 : 96;
  // The 24 + 44 is the 68 above the message, and the last button's gap plus 12 leaves 24 below it.
  // With a message and two buttons: 68 + 96 + 2 * 68 + 12 = 312.
  const double panelH = 24 + 44 + messageH + static_cast<double>(labels.size()) * (kButtonH + kGap) + 12;
  const double px = (Stage::kDesignWidth - kPanelW) / 2;
  // A panel too tall for the stage starts 8 from the top and runs over at the bottom, so its title
  // stays in view.
  const double py = std::max(8.0, (Stage::kDesignHeight - panelH) / 2);
  layer->addChild(box(px, py, kPanelW, panelH, kPanel, 1));
  layer->addChild(text(title, px + 16, py + 20, kPanelW - 32, 40, 28, true));
  if (!message.empty()) layer->addChild(text(message, px + 24, py + 68, kPanelW - 48, messageH - 8, 20, false));

  double by = py + 68 + messageH;
  // A raw pointer, because a shared one held by a button's listener would make the layer own
  // itself and never be freed.
  auto* weak = layer.get();
  auto shared = std::make_shared<std::function<void(int)>>(std::move(answer));
  for (std::size_t i = 0; i < labels.size(); ++i) {
    auto b = std::make_shared<SimpleButton>();
    b->setName("dialog_button" + std::to_string(i + 1));
    b->setX(px + 40), b->setY(by), b->setSize(kPanelW - 80, kButtonH);
    b->fill = kButton;
    b->label = labels[i];
    int index = static_cast<int>(i);
    b->addEventListener(EventType::CLICK, "dialog", [this, weak, shared, index](Event&) {
      // Closed before the answer runs, so the answer may open another dialog.
      auto keep = weak->weak_from_this().lock();
      // This drops the overlay's reference to the layer that owns this button and listener; `keep`
      // holds the layer until the answer has returned.
      stage_.overlay().removeChild(weak);
      if (*shared) (*shared)(index);
    });
    layer->addChild(b);
    by += kButtonH + kGap;
  }
  stage_.overlay().addChild(layer);
}

bool DialogLayer::isOpen() const { return stage_.overlay().numChildren() > 0; }

std::vector<std::string> DialogLayer::buttons() const {
  std::vector<std::string> out;
  const auto& layers = stage_.overlay().children();
  if (layers.empty()) return out;
  // The cast relies on open() putting only containers in the overlay; the last child is the newest
  // dialog.
  for (const auto& c : static_cast<const Container&>(*layers.back()).children())
    if (c->kind() == Kind::Button) out.push_back(static_cast<const SimpleButton&>(*c).label);
  return out;
}

}  // namespace rt
