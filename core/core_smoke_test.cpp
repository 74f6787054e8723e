/*
 * Pins one generator draw from seed 0: returned value and stored seed.
 */
#include <gtest/gtest.h>

#include "core/game.h"

TEST(Random, FromSeedZero) {
  QVGame game{};
  EXPECT_EQ(QVGame_random(&game), 5456u);
  EXPECT_EQ(game.seed, 715136305u);
}
