/*
 * Checks that equal seeds give SeededRandom equal sequences, that seeds 7 and 8 differ, and that
 * the fractions reach close to both ends of their range.
 */
#include <gtest/gtest.h>

#include "platform/random.h"

using platform::SeededRandom;

TEST(SeededRandom, AFixedSeedRepeatsItsFractionsInZeroToOne) {
  SeededRandom a(7), b(7), c(8);
  bool differs = false;
  double low = 1, high = 0;
  for (int i = 0; i < 10000; ++i) {
    double x = a.next();
    EXPECT_EQ(x, b.next());
    differs |= x != c.next();
    ASSERT_GE(x, 0.0);
    ASSERT_LT(x, 1.0);
    low = std::min(low, x);
    high = std::max(high, x);
  }
  EXPECT_TRUE(differs);
  EXPECT_LT(low, 0.01);
  EXPECT_GT(high, 0.99);
}
