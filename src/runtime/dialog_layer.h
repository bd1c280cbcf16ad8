#pragma once
// Native-style dialogs drawn by the runtime as a modal layer above the stage.
#include "platform/dialogs.h"
#include "runtime/stage.h"

namespace rt {

class DialogLayer : public platform::Dialogs {
public:
  explicit DialogLayer(Stage& stage) : stage_(stage) {}
  void alert(const std::string& title, const std::string& message, const std::string& button1,
             std::function<void()> action1, const std::string& button2,
             std::function<void()> action2) override;
  void list(const std::string& title, const std::string& message, const std::vector<std::string>& buttons,
            std::function<void(int)> answer) override;
  bool isOpen() const override;
  // Texts of the buttons of the dialog on top, for tests and the runner.
  std::vector<std::string> buttons() const;

private:
  void open(const std::string& title, const std::string& message, const std::vector<std::string>& buttons,
            std::function<void(int)> answer);
  Stage& stage_;
};

}  // namespace rt
