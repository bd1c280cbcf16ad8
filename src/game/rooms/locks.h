#pragma once
// The rules of the lock kinds, one step at a time and free of any display object, so that the
// rooms and the tests share them: what one press does to a digit, a letter, a tint, a keypad
// display, a switch counter, an angle or a bar.
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace game::rooms {

// Digit wheel: "9" gives "0"; any other text is read as a decimal number (empty or unreadable
// text reads as 0) and gives that number plus one.
std::string nextDigit(const std::string& text);

// Letter wheel: the letter after `text` in `cycle` (one letter per character, the last gives
// the first); any other text, the empty one included, gives the first letter.
std::string nextLetter(const std::string& text, const std::string& cycle);

// Tint circle: the colour after `tint` in `cycle` (the last gives the first); a colour outside
// the cycle, or no flat colour at all, gives the first.
std::uint32_t nextTint(std::optional<std::uint32_t> tint, std::span<const std::uint32_t> cycle);

// Switch clip: a counter at k - 1 goes back to 0, any other grows by one. The clip shows
// frame counter + 1.
int nextSwitch(int counter, int k);

// Rotation: the angle turned by `step`, held in (-180, 180] (180 stays 180, 210 reads -150).
double turn(double angle, double step);

// Bar: at `limit` or more the size goes back to `reset`, below it it grows by `add`.
double nextBar(double size, double limit, double add, double reset);

// Keypad: what a digit key does to the display. "Wrong!" is cleared first; then the digit is
// appended while the display holds fewer than `length` characters.
inline constexpr const char* kWrong = "Wrong!";
// "Wrong!" reads as a result, in a colour of its own; the digits keep the display's colour.
inline constexpr std::uint32_t kWrongColour = 0xD9473B;
struct KeypadPress {
  std::string display{};
  bool appended = false;
};
KeypadPress pressKey(const std::string& display, char digit, std::size_t length = 3);

}  // namespace game::rooms
