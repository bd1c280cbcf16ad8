#pragma once
// The library's ready-made native dialogs.
#include <functional>
#include <string>

namespace lib {

class AneUtil {
public:
  AneUtil() = delete;
  static constexpr const char* QUIT_TITLE = "Quit Game";
  static constexpr const char* QUIT_MESSAGE = "Are you sure you want quit the game?";

  // "More Games" opens the more-games page, "Yes" quits at once, "No" only closes. While the
  // quit dialog shows, asking again does nothing.
  static void exitGame();
  // Two buttons: the first carries secondLabel and runs secondAction, the second firstLabel
  // and firstAction.
  static void showDialog(const std::string& title, const std::string& message, const std::string& firstLabel,
                         const std::string& secondLabel, std::function<void()> firstAction = {},
                         std::function<void()> secondAction = {});
};

}  // namespace lib
