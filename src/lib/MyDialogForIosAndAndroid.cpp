/*
 * Shows a native alert through the platform's dialog service and turns the pressed button back
 * into one of the caller's actions.
 */
#include "lib/MyDialogForIosAndAndroid.h"

#include "lib/Log.h"
#include "lib/services.h"

namespace lib {

MyDialogForIosAndAndroid& MyDialogForIosAndAndroid::getInstance() {
  static MyDialogForIosAndAndroid instance;
  return instance;
}

void MyDialogForIosAndAndroid::showAlert(const std::string& title, const std::string& message,
                                         const std::vector<std::string>& labels, const std::vector<Action>& actions) {
  platform::Dialogs* dialogs = services().dialogs;
  Log::traced("MyDialogForIosAndAndroid isSupported", dialogs != nullptr);
  if (!dialogs) return;
  // The callback holds its own copy of actions, since the answer may come after showAlert has
  // returned.
  dialogs->list(title, message, labels, [actions](int index) {
    // With two actions, index 2 or a negative index runs nothing.
    if (index >= 0 && static_cast<std::size_t>(index) < actions.size() && actions[index]) actions[index]();
    Log::traced("MyDialogForIosAndAndroid", "answer", index);
  });
}

}  // namespace lib
