#pragma once
// The command line of `escape`.
#include <optional>
#include <string>

namespace app {

struct Options {
  // Shared by every mode.
  std::string dataDir;      // empty: the mode's default
  std::string lang;         // platform language code: "en", "ru", "zh-CN", ...
  std::string platform = "android";
  std::string configBase;
  bool adsFill = true;
  std::string contentDir;   // timeline data and art
  bool verbose = false;     // headless: log lines on standard output too
  // Headless runner.
  bool headless = false;
  std::string script;       // a file, or "-" for standard input
  // Desktop window.
  int windowWidth = 960, windowHeight = 640;
  bool fullscreen = false;
  bool accelerated = false;  // SDL_Renderer instead of the plain window surface
  bool help = false;
};

// Parses argv; on a bad command line returns nullopt and sets error.
std::optional<Options> parseOptions(int argc, const char* const* argv, std::string& error);

// The language code of a locale name: "ru_RU.UTF-8" -> "ru", "zh_CN" -> "zh-CN",
// "zh_TW" -> "zh-TW"; "C", "POSIX" and nothing -> "en".
std::string languageOfLocale(const std::string& locale);
// From LC_ALL, LC_MESSAGES or LANG, the first that is set.
std::string languageFromEnvironment();

extern const char* const kUsage;

}  // namespace app
