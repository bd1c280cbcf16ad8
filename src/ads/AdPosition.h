/*
 * Numbers the nine anchors row by row from 1: row 2, column 1, counted from 0, gives 3 * 2 + 1 + 1
 * = 8, BOTTOM_CENTER.
 */
#pragma once
// Banner anchor codes.
namespace ads {

struct AdPosition {
  static constexpr int TOP_LEFT = 1;
  static constexpr int TOP_CENTER = 2;
  static constexpr int TOP_RIGHT = 3;
  static constexpr int MIDDLE_LEFT = 4;
  static constexpr int MIDDLE_CENTER = 5;
  static constexpr int MIDDLE_RIGHT = 6;
  static constexpr int BOTTOM_LEFT = 7;
  static constexpr int BOTTOM_CENTER = 8;
  static constexpr int BOTTOM_RIGHT = 9;
};

}  // namespace ads
