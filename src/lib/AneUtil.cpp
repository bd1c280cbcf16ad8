#include "lib/AneUtil.h"

#include "lib/Log.h"
#include "lib/MyDialogForIosAndAndroid.h"
#include "lib/ShareUtil.h"
#include "lib/services.h"

namespace lib {
namespace {

// The dialog service that shows the quit dialog, while it shows it.
platform::Dialogs* g_quitShownBy = nullptr;

}  // namespace

void AneUtil::exitGame() {
  platform::Dialogs* dialogs = services().dialogs;
  // One quit dialog at a time: a back key pressed while it shows changes nothing.
  if (dialogs && dialogs == g_quitShownBy && dialogs->isOpen()) return;
  auto closed = [] { g_quitShownBy = nullptr; };
  MyDialogForIosAndAndroid::getInstance().showAlert(
      QUIT_TITLE, QUIT_MESSAGE, {"More Games", "Yes", "No"},
      {[closed] {
         closed();
         ShareUtil::MOREGAMES();
       },
       [closed] {
         closed();
         Log::traced("exitGame");
         if (services().exit) services().exit();
       },
       closed});
  g_quitShownBy = dialogs;
}

void AneUtil::showDialog(const std::string& title, const std::string& message, const std::string& firstLabel,
                         const std::string& secondLabel, std::function<void()> firstAction,
                         std::function<void()> secondAction) {
  MyDialogForIosAndAndroid::getInstance().showAlert(title, message, {secondLabel, firstLabel},
                                                    {std::move(secondAction), std::move(firstAction)});
}

}  // namespace lib
