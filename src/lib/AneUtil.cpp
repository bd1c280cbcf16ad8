#include "lib/AneUtil.h"

#include "lib/Log.h"
#include "lib/MyDialogForIosAndAndroid.h"
#include "lib/ShareUtil.h"
#include "lib/services.h"

namespace lib {

void AneUtil::exitGame() {
  MyDialogForIosAndAndroid::getInstance().showAlert(
      QUIT_TITLE, QUIT_MESSAGE, {"More Games", "Yes", "No"},
      {[] { ShareUtil::MOREGAMES(); },
       [] {
         Log::traced("exitGame");
         if (services().exit) services().exit();
       },
       {}});
}

void AneUtil::showDialog(const std::string& title, const std::string& message, const std::string& firstLabel,
                         const std::string& secondLabel, std::function<void()> firstAction,
                         std::function<void()> secondAction) {
  MyDialogForIosAndAndroid::getInstance().showAlert(title, message, {secondLabel, firstLabel},
                                                    {std::move(secondAction), std::move(firstAction)});
}

}  // namespace lib
