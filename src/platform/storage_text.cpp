/*
 * Parses one JSON text by recursive descent, with the cursor at_ moving forward over it.
 * document() starts the parse, value() picks a method by the next character, and object() and
 * array() call value() again for their contents. The first false ends the whole parse, and the
 * output may then hold a partial result. Unlike the library's own parser, it accepts lone
 * surrogate escapes and numbers too large for a double.
 */
#include "platform/storage_text.h"

#include <limits>

namespace platform {
namespace {

// Serves one parse: the cursor is not rewound, and the text is only viewed, so it must outlive the
// reader.
class Reader {
public:
  explicit Reader(std::string_view text) : text_(text) {}

  bool document(json& out) {
    if (text_.starts_with("\xEF\xBB\xBF")) at_ = 3;
    if (!value(out)) return false;
    skipSpace();
    // Anything but space after the value fails the parse, as in "{} x".
    return at_ == text_.size();
  }

private:
  bool more() const { return at_ < text_.size(); }

  void skipSpace() {
    while (more() && (text_[at_] == ' ' || text_[at_] == '\t' || text_[at_] == '\n' || text_[at_] == '\r')) ++at_;
  }

  // Skips space and then c, if c is next.
  bool take(char c) {
    skipSpace();
    if (!more() || text_[at_] != c) return false;
    ++at_;
    return true;
  }

  // What follows the word is not checked here: in "truex" the x fails later, where the caller
  // expects a comma, a bracket or the end.
  bool word(std::string_view w, json v, json& out) {
    if (!text_.substr(at_).starts_with(w)) return false;
    at_ += w.size();
    out = std::move(v);
    return true;
  }

  bool value(json& out) {
    skipSpace();
    if (!more()) return false;
    switch (text_[at_]) {
      case '{': return object(out);
      case '[': return array(out);
      case '"': {
        std::string s;
        if (!string(s)) return false;
        out = std::move(s);
        return true;
      }
      case 't': return word("true", true, out);
      case 'f': return word("false", false, out);
      case 'n': return word("null", nullptr, out);
      default: return number(out);
    }
  }

  bool object(json& out) {
    ++at_;
    out = json::object();
    if (take('}')) return true;
    // A comma must be followed by another key, so {"a":1,} fails on the closing brace.
    do {
      std::string key;
      json v;
      skipSpace();
      if (!more() || text_[at_] != '"' || !string(key) || !take(':') || !value(v)) return false;
      out[key] = std::move(v);  // of two equal keys, the later one counts
    } while (take(','));
    return take('}');
  }

  bool array(json& out) {
    ++at_;
    out = json::array();
    if (take(']')) return true;
    // [1,] fails here: value() passes the bracket to number(), which finds no digit.
    do {
      json v;
      if (!value(v)) return false;
      out.push_back(std::move(v));
    } while (take(','));
    return take(']');
  }

  static bool isDigit(char c) { return c >= '0' && c <= '9'; }

  std::size_t digits() {
    std::size_t from = at_;
    while (more() && isDigit(text_[at_])) ++at_;
    return at_ - from;
  }

  bool number(json& out) {
    const std::size_t from = at_;
    if (more() && text_[at_] == '-') ++at_;
    // After a leading 0 no further digit is taken, so 012 stops at the 1 and the caller refuses
    // it.
    if (more() && text_[at_] == '0') ++at_;
    else if (digits() == 0) return false;
    if (more() && text_[at_] == '.' && (++at_, digits() == 0)) return false;
    if (more() && (text_[at_] == 'e' || text_[at_] == 'E')) {
      ++at_;
      if (more() && (text_[at_] == '+' || text_[at_] == '-')) ++at_;
      if (digits() == 0) return false;
    }
    // The library reads it as it reads any number (integer or not, signed or not); a number of
    // this grammar that it still refuses is too large for a double.
    const std::string_view spelled = text_.substr(from, at_ - from);
    out = json::parse(spelled.begin(), spelled.end(), nullptr, false);
    // 1e999 fits the grammar but comes back discarded, and so becomes infinity; -1e999 becomes
    // negative infinity.
    if (out.is_discarded())
      out = (spelled[0] == '-' ? -1 : 1) * std::numeric_limits<double>::infinity();
    return true;
  }

  bool hex4(unsigned& code) {
    // at_ never passes the end of the text, so the subtraction cannot wrap.
    if (text_.size() - at_ < 4) return false;
    code = 0;
    for (int i = 0; i < 4; ++i) {
      const char c = text_[at_++];
      const int digit = isDigit(c) ? c - '0' : (c >= 'a' && c <= 'f') ? c - 'a' + 10 : (c >= 'A' && c <= 'F') ? c - 'A' + 10 : -1;
      if (digit < 0) return false;
      code = code * 16 + static_cast<unsigned>(digit);
    }
    return true;
  }

  // UTF-8, but for a lone surrogate too: its three bytes, which no UTF-8 text holds.
  static void append(std::string& s, unsigned code) {
    auto byte = [&](unsigned b) { s += static_cast<char>(b); };
    if (code < 0x80) {
      byte(code);
    } else if (code < 0x800) {
      // For example 0xE9 gives the bytes C3 A9.
      byte(0xC0 | (code >> 6)), byte(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
      byte(0xE0 | (code >> 12)), byte(0x80 | ((code >> 6) & 0x3F)), byte(0x80 | (code & 0x3F));
    } else {
      byte(0xF0 | (code >> 18)), byte(0x80 | ((code >> 12) & 0x3F)), byte(0x80 | ((code >> 6) & 0x3F)),
          byte(0x80 | (code & 0x3F));
    }
  }

  bool escape(std::string& s) {
    if (!more()) return false;
    switch (text_[at_++]) {
      case '"': s += '"'; return true;
      case '\\': s += '\\'; return true;
      case '/': s += '/'; return true;
      case 'b': s += '\b'; return true;
      case 'f': s += '\f'; return true;
      case 'n': s += '\n'; return true;
      case 'r': s += '\r'; return true;
      case 't': s += '\t'; return true;
      case 'u': break;
      default: return false;
    }
    unsigned code = 0;
    if (!hex4(code)) return false;
    // A high surrogate looks ahead for a second escape; malformed hex digits there fail the whole
    // string.
    if (code >= 0xD800 && code < 0xDC00 && text_.substr(at_).starts_with("\\u")) {
      const std::size_t low = at_;
      at_ += 2;
      unsigned next = 0;
      if (!hex4(next)) return false;
      // D83D and DE00 combine as 0x10000 + 0xF400 + 0x200 = 0x1F600.
      if (next >= 0xDC00 && next < 0xE000) code = 0x10000 + ((code - 0xD800) << 10) + (next - 0xDC00);
      else at_ = low;  // not its pair: an escape of its own
    }
    append(s, code);
    return true;
  }

  bool string(std::string& s) {
    ++at_;
    while (more()) {
      const char c = text_[at_++];
      if (c == '"') return true;
      // Control characters must be escaped. The cast matters where char is signed: bytes of 0x80
      // and above would be negative and refused too.
      if (static_cast<unsigned char>(c) < 0x20) return false;
      if (c != '\\') s += c;
      else if (!escape(s)) return false;
    }
    // The text ended before the closing quote.
    return false;
  }

  std::string_view text_;
  std::size_t at_ = 0;
};

}  // namespace

bool parseStoreText(std::string_view text, json& out) { return Reader(text).document(out); }

}  // namespace platform
