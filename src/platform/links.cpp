/*
 * One function, whyNotOpenable, decides whether an address may be opened; the yes-or-no test and
 * the logging variant both rest on its text, where empty means accepted. It checks the bytes
 * first, then the scheme and the slashes, and asks for a host only of web addresses.
 */
#include "platform/links.h"

#include <array>
#include <cstdio>

#include "platform/log.h"

namespace platform {
namespace {

constexpr std::array<const char*, 5> kStoreSchemes = {"market", "itms-apps", "itms", "amzn", "samsungapps"};

std::string lower(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

// The address as it may appear in a log line: control bytes shown as \xNN.
std::string printable(const std::string& url) {
  std::string out;
  for (unsigned char c : url) {
    // The unsigned type matters: as a negative char, a byte from 0x80 up would count as a control
    // byte here.
    if (c < 0x20 || c == 0x7f) {
      // Room for the backslash, the x, two digits and the terminating NUL.
      char escaped[5];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
      out += escaped;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

// The host of "//[user@]host[:port]/...", without user and port.
std::string hostOf(const std::string& rest) {
  std::string authority = rest.substr(0, rest.find_first_of("/?#"));
  // The last '@' ends the user part, so "user@host:80/path" gives "host", while "user@:80" gives
  // an empty host and is refused.
  if (auto at = authority.rfind('@'); at != std::string::npos) authority.erase(0, at + 1);
  return authority.substr(0, authority.find(':'));
}

}  // namespace

std::string whyNotOpenable(const std::string& url) {
  if (url.empty()) return "empty address";
  for (unsigned char c : url) {
    if (c <= 0x20 || c == 0x7f) return "blank or control character in the address";
  }
  const auto colon = url.find(':');
  if (colon == std::string::npos) return "no scheme";
  // Schemes compare without regard to case, so "HTTPS" passes as "https".
  const std::string scheme = lower(url.substr(0, colon));
  const std::string rest = url.substr(colon + 1);
  if (!rest.starts_with("//")) return "no \"//\" after the scheme";
  if (scheme == "http" || scheme == "https") {
    return hostOf(rest.substr(2)).empty() ? "no host" : "";
  }
  for (const char* store : kStoreSchemes) {
    if (scheme == store) return {};
  }
  return "scheme \"" + printable(url.substr(0, colon)) + "\" is not opened";
}

bool isOpenableUrl(const std::string& url) { return whyNotOpenable(url).empty(); }

bool admitUrl(const std::string& url) {
  std::string why = whyNotOpenable(url);
  if (why.empty()) return true;
  // The address is escaped because a refused one may hold a newline, which would split the log
  // entry in two.
  logLine("Error Log:\tlinks: refused to open \"" + printable(url) + "\": " + why);
  return false;
}

}  // namespace platform
