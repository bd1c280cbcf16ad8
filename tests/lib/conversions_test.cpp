/*
 * Pins how loosely typed JSON values become integers, booleans and text, with one table of inputs
 * and results per conversion. Integers are cut toward zero and wrapped to 32 bits, text is read as
 * a number only if the whole of it is one, and values without a sensible result fall back to 0 or
 * to no text. The tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "lib/Conversions.h"

using lib::json;

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(Conversions, Int32CutsTowardZeroAndWraps) {
  struct Case {
    double in;
    std::int32_t out;
  };
  // The fraction goes first, then multiples of 2^32 are taken away until the value fits a signed
  // 32-bit integer. So 4294967297.9 becomes 4294967297 and then 1, and -2147483649 + 4294967296
  // gives 2147483647. NaN and the infinities have no remainder and give 0.
  const Case cases[] = {
      {0, 0},
      {2.9, 2},
      {-2.9, -2},
      {-0.5, 0},
      {2147483647, 2147483647},
      {2147483648.0, -2147483647 - 1},  // 2^31 wraps to -2^31
      {4294967296.0, 0},                // 2^32
      {4294967297.9, 1},
      {-2147483649.0, 2147483647},
      {-4294967296.0 * 3 - 5, -5},
      {1e300, 0},  // a multiple of 2^32
      {kNaN, 0},
      {kInf, 0},
      {-kInf, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(lib::toInt32(c.in), c.out) << c.in;
}

TEST(Conversions, IntFromAnyJsonValue) {
  struct Case {
    json in;
    std::int32_t out;
  };
  // Text becomes a number first and then follows the same cut and wrap: "4294967297" gives 1.
  // Outer spaces are allowed, but "7abc" gives 0 and not 7. Numbers too large or too small for a
  // double also give 0.
  const Case cases[] = {
      {2.9, 2},
      {7, 7},
      {"7", 7},
      {" 7 ", 7},
      {"2.9", 2},
      {"-3.5", -3},
      {"+4", 4},
      {"1e3", 1000},
      {"4294967297", 1},
      {"", 0},
      {"abc", 0},
      {"7abc", 0},
      {"--7", 0},
      {"Infinity", 0},
      {"nan", 0},
      {"1e400", 0},
      {"1e-400", 0},
      {true, 1},
      {false, 0},
      {nullptr, 0},
      {json::array({1}), 0},
      {json::object(), 0},
      {json(std::uint64_t{18446744073709551615ull}), 0},  // 2^64 after rounding
  };
  for (const Case& c : cases) EXPECT_EQ(lib::toInt(c.in), c.out) << c.in.dump();
}

TEST(Conversions, BooleanByTruthiness) {
  struct Case {
    json in;
    bool out;
  };
  // Text is true whenever it is not empty, so "false" and "0" are true. Arrays and objects are
  // true even when empty.
  const Case cases[] = {
      {nullptr, false}, {false, false}, {0, false},     {0.0, false},   {"", false},
      {true, true},     {1, true},      {-0.5, true},   {"false", true}, {"0", true},
      {"x", true},      {json::array(), true},          {json::object(), true},
  };
  for (const Case& c : cases) EXPECT_EQ(lib::toBoolean(c.in), c.out) << c.in.dump();
}

TEST(Conversions, TextKeepsNullAndWritesNumbersShortest) {
  struct Case {
    json in;
    lib::Text out;
  };
  // No text and empty text are different results: null, arrays and objects give nullopt, while ""
  // stays "". Whole doubles lose their fraction, and negative zero loses its sign.
  const Case cases[] = {
      {"abc", "abc"},  {"", ""},       {nullptr, std::nullopt}, {true, "true"},
      {false, "false"}, {5, "5"},      {-12, "-12"},            {2.5, "2.5"},
      {0.1, "0.1"},    {5.0, "5"},     {-0.0, "0"},             {1e21, "1e+21"},
      {json::array({"a"}), std::nullopt}, {json::object(), std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(lib::toText(c.in), c.out) << c.in.dump();
}

TEST(Conversions, NumberTextOfNonFinite) {
  EXPECT_EQ(lib::numberText(kNaN), "NaN");
  EXPECT_EQ(lib::numberText(kInf), "Infinity");
  EXPECT_EQ(lib::numberText(-kInf), "-Infinity");
}

TEST(Conversions, SplitKeepsEveryPartEvenEmptyOnes) {
  struct Case {
    const char* in;
    std::vector<std::string> out;
  };
  // There is always one part more than there are separators, so "||" gives three empty parts and
  // an empty input gives one, not none.
  const Case cases[] = {
      {"", {""}}, {"abc", {"abc"}}, {"a|b", {"a", "b"}}, {"a|b|", {"a", "b", ""}}, {"||", {"", "", ""}},
  };
  for (const Case& c : cases) EXPECT_EQ(lib::split(c.in, '|'), c.out) << c.in;
}

}  // namespace
