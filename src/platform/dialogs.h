#pragma once
// Native-style dialogs: a two-button alert and a list of buttons.
#include <functional>
#include <string>
#include <vector>

namespace platform {

class Dialogs {
public:
  virtual ~Dialogs() = default;
  virtual void alert(const std::string& title, const std::string& message,
                     const std::string& button1, std::function<void()> action1,
                     const std::string& button2, std::function<void()> action2) = 0;
  // Answers with the index of the pressed button.
  virtual void list(const std::string& title, const std::string& message,
                    const std::vector<std::string>& buttons, std::function<void(int)> answer) = 0;
  virtual bool isOpen() const = 0;
};

}  // namespace platform
