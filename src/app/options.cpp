/*
 * Builds one Options record in a single pass over the arguments. The defaults go in first: the
 * language from the environment and, where the build defines it, the content folder. parseOptions
 * then looks each argument up in optionTable, whose entry writes the value into the record and
 * returns an error text, empty when the value is good. The first error ends the parse and the
 * half-filled record is dropped. Rules that join two options are checked after the loop, so the
 * order of the arguments does not matter to them.
 */
#include "app/options.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <functional>
#include <vector>

namespace app {

// main prints this for --help and after a parse error. The names and accepted values are written
// out by hand, so a change in optionTable needs one here too.
const char* const kUsage =
    "usage: escape [options]\n"
    "       escape --headless --script FILE|- [options]\n"
    "\n"
    "  --data-dir DIR        keep saved data in DIR (headless default: in memory only;\n"
    "                        window default: $XDG_DATA_HOME/marlwick-escape)\n"
    "  --lang CODE           language code, e.g. en, ru, it, zh-CN, zh-TW (default: from LANG)\n"
    "  --platform android|ios  the device the game presents itself as (default android)\n"
    "  --config-base URL     configuration server base address\n"
    "  --ads fill|nofill     whether the simulated ad networks fill requests (default fill)\n"
    "  --content DIR         timeline data and art (default: the source tree's content/)\n"
    "  --window WxH          window size (default 960x640)\n"
    "  --fullscreen          fill the screen\n"
    "  --renderer software|accelerated  how the window is drawn (default software)\n"
    "  --headless            play a script without a window, on a virtual clock\n"
    "  --script FILE|-       the script to play; - reads commands from standard input\n"
    "  --verbose             print every log line (else the window prints only errors and\n"
    "                        warnings, and headless none)\n"
    "  --help                this text\n";

// Serves both the environment and --lang, so it takes "_" and "-" alike and ignores case: "PT_br"
// gives "pt".
std::string languageOfLocale(const std::string& locale) {
  std::string name = locale.substr(0, locale.find_first_of(".@"));
  if (name.empty() || name == "C" || name == "POSIX") return "en";
  std::size_t sep = name.find_first_of("_-");
  std::string lang = name.substr(0, sep);
  std::string region = sep == std::string::npos ? "" : name.substr(sep + 1);
  std::transform(lang.begin(), lang.end(), lang.begin(), [](unsigned char c) { return std::tolower(c); });
  std::transform(region.begin(), region.end(), region.begin(), [](unsigned char c) { return std::toupper(c); });
  // The length and letter checks turn words that are no language code into English: "english" has
  // seven letters and "e1" a digit, so both give "en".
  if (lang.size() < 2 || lang.size() > 3 ||
      !std::all_of(lang.begin(), lang.end(), [](unsigned char c) { return std::islower(c); }))
    return "en";
  // Chinese is the one language whose region is kept, as it selects the script: "zh-Hant" becomes
  // region "HANT" and gives "zh-TW", while a bare "zh" gives "zh-CN".
  if (lang == "zh") return region == "TW" || region == "HK" || region == "MO" || region == "HANT" ? "zh-TW" : "zh-CN";
  return lang;
}

std::string languageFromEnvironment() {
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* v = std::getenv(var);
    // An empty variable counts as unset. The first one with text decides alone: LC_ALL=C gives
    // "en" even when LANG names Russian.
    if (v && *v) return languageOfLocale(v);
  }
  return "en";
}

namespace {

bool parseSize(const std::string& s, int& w, int& h) {
  std::size_t x = s.find('x');
  // Neither half may be empty: all_of accepts an empty text, and stoi would then throw on it.
  if (x == std::string::npos || x == 0 || x + 1 == s.size()) return false;
  // Five digits stop at 99999, so stoi cannot overflow. A second "x", as in "1x2x3", lands in the
  // right half and fails here.
  auto digits = [](const std::string& t) { return std::all_of(t.begin(), t.end(), [](unsigned char c) { return std::isdigit(c) != 0; }) && t.size() <= 5; };
  std::string a = s.substr(0, x), b = s.substr(x + 1);
  if (!digits(a) || !digits(b)) return false;
  w = std::stoi(a), h = std::stoi(b);
  return w >= 1 && h >= 1;
}

// One row of the option table. When takesValue is false, apply is called with an empty text.
struct OptionDef {
  const char* name;
  bool takesValue;
  // Returns an error text, empty when the value is good.
  std::function<std::string(Options&, const std::string&)> apply;
};

// Empty when v is allowed, else a message listing the choices: "web" against android and ios
// gives: expected android|ios, found "web".
std::string choice(const std::string& v, std::initializer_list<const char*> allowed) {
  for (const char* a : allowed)
    if (v == a) return "";
  std::string list;
  for (const char* a : allowed) {
    if (!list.empty()) list += '|';
    list += a;
  }
  return "expected " + list + ", found \"" + v + "\"";
}

// Built on the first call and shared afterwards. Several entries store the value before judging
// it, which works because parseOptions discards the record on an error.
const std::vector<OptionDef>& optionTable() {
  static const std::vector<OptionDef> table = {
      {"--data-dir", true, [](Options& o, const std::string& v) { o.dataDir = v; return v.empty() ? "needs a folder" : ""; }},
      {"--lang", true,
       [](Options& o, const std::string& v) {
         o.lang = languageOfLocale(v);
         return v.empty() ? "needs a language code" : "";
       }},
      {"--platform", true,
       [](Options& o, const std::string& v) {
         o.platform = v;
         return choice(v, {"android", "ios"});
       }},
      {"--config-base", true,
       [](Options& o, const std::string& v) {
         o.configBase = v;
         // rfind from position 0 is a prefix test. Nothing past the scheme is checked here.
         return v.rfind("http://", 0) == 0 || v.rfind("https://", 0) == 0 ? "" : "needs an http or https address";
       }},
      {"--ads", true,
       [](Options& o, const std::string& v) {
         o.adsFill = v == "fill";
         return choice(v, {"fill", "nofill"});
       }},
      {"--content", true, [](Options& o, const std::string& v) { o.contentDir = v; return v.empty() ? "needs a folder" : ""; }},
      {"--window", true,
       [](Options& o, const std::string& v) {
         return parseSize(v, o.windowWidth, o.windowHeight) ? "" : "expected WIDTHxHEIGHT, found \"" + v + "\"";
       }},
      {"--fullscreen", false, [](Options& o, const std::string&) { o.fullscreen = true; return std::string(); }},
      {"--renderer", true,
       [](Options& o, const std::string& v) {
         o.accelerated = v == "accelerated";
         return choice(v, {"software", "accelerated"});
       }},
      {"--headless", false, [](Options& o, const std::string&) { o.headless = true; return std::string(); }},
      {"--script", true, [](Options& o, const std::string& v) { o.script = v; return v.empty() ? "needs a file or -" : ""; }},
      {"--verbose", false, [](Options& o, const std::string&) { o.verbose = true; return std::string(); }},
      {"--help", false, [](Options& o, const std::string&) { o.help = true; return std::string(); }},
  };
  return table;
}

}  // namespace

std::optional<Options> parseOptions(int argc, const char* const* argv, std::string& error) {
  Options o;
  // Set before the loop so that --lang can replace it.
  o.lang = languageFromEnvironment();
#ifdef ESC_CONTENT_DIR
  o.contentDir = ESC_CONTENT_DIR;
#endif
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i], value;
    bool inlineValue = false;
    // Splits at the first "=", so the value may hold more of them. "--window=800x600" gives
    // "--window" and "800x600".
    if (std::size_t eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
      value = arg.substr(eq + 1);
      arg = arg.substr(0, eq);
      inlineValue = true;
    }
    const auto& table = optionTable();
    auto def = std::find_if(table.begin(), table.end(), [&](const OptionDef& d) { return arg == d.name; });
    if (def == table.end()) {
      error = "unknown option " + arg;
      return std::nullopt;
    }
    if (def->takesValue && !inlineValue) {
      if (i + 1 >= argc) {
        error = arg + " needs a value";
        return std::nullopt;
      }
      // The next argument is taken whatever it looks like, which is how "--script -" works.
      value = argv[++i];
    } else if (!def->takesValue && inlineValue) {
      error = arg + " takes no value";
      return std::nullopt;
    }
    if (std::string why = def->apply(o, value); !why.empty()) {
      error = arg + ": " + why;
      return std::nullopt;
    }
  }
  // --help excuses a missing script, since main prints the usage before it looks at the mode.
  if (o.headless && o.script.empty() && !o.help) {
    error = "--headless needs --script FILE or --script -";
    return std::nullopt;
  }
  if (!o.headless && !o.script.empty()) {
    error = "--script needs --headless";
    return std::nullopt;
  }
  return o;
}

}  // namespace app
