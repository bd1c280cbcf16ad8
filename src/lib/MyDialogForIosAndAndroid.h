#pragma once
// The platform's native alert with any number of buttons; the pressed button's index picks
// the action to run.
#include <functional>
#include <string>
#include <vector>

#include "lib/Ane.h"

namespace lib {

class MyDialogForIosAndAndroid : public Ane {
public:
  using Action = std::function<void()>;

  static MyDialogForIosAndAndroid& getInstance();

  // Returns at once; when the player presses button i, actions[i] runs if there is one.
  void showAlert(const std::string& title, const std::string& message, const std::vector<std::string>& labels,
                 const std::vector<Action>& actions = {});

  void initialize() override { Ane::initialize(); }
  void dispose() override { Ane::dispose(); }

private:
  MyDialogForIosAndAndroid() = default;
};

}  // namespace lib
