// Release 0.36's nine randomizers: what each deals from the generator's
// draws, how many draws a deal takes, and what a new game's first piece
// can be.
#include "releases/r036/randomizer036.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// The mode is set before the reset, which reads it to choose the piece set and the starting
// memory.
QVGame gameWith(uint8_t mode, uint32_t seed) {
  QVGame game{};
  game.randomizer = mode;
  game.seed = seed;
  QVRandomizer_reset036(&game);
  return game;
}

// The generator's next draws from the game's seed, leaving the game alone.
std::vector<uint32_t> nextDraws(const QVGame& game, int count) {
  // Drawing moves the seed, so the draws are made on a copy and the game under test still has them
  // ahead of it.
  QVGame copy = game;
  std::vector<uint32_t> draws;
  for (int i = 0; i < count; ++i) draws.push_back(QVGame_random(&copy));
  return draws;
}

// How many draws a deal took, by how far the seed moved.
int drawsTaken(const QVGame& before, const QVGame& after) {
  // The seeds are compared before a draw is made, so an unmoved seed counts as 0. Up to three
  // draws are recognised; a seed further on gives -1, which fails the expectations.
  QVGame copy = before;
  for (int n = 0; n < 4; ++n) {
    if (copy.seed == after.seed) return n;
    QVGame_random(&copy);
  }
  return -1;
}

// The expected piece is worked out from the next draw before the deal consumes it, then compared
// with what the deal returns.
TEST(Randomizer036, MemorylessModesTakeOneDrawEach) {
  struct Case {
    uint8_t mode;
    uint8_t (*expected)(uint32_t r);
  };
  const Case cases[] = {
      {QV_RAND_036_MEMORYLESS, [](uint32_t r) { return static_cast<uint8_t>(r % 7); }},
      {QV_RAND_036_MEMORYLESS_10, [](uint32_t r) { return static_cast<uint8_t>(r % 10); }},
      {QV_RAND_036_SZSZ, [](uint32_t r) { return static_cast<uint8_t>(r & 0x1000 ? QV_PIECE_Z : QV_PIECE_S); }},
      // Any mode past the last deals as Memoryless.
      {200, [](uint32_t r) { return static_cast<uint8_t>(r % 7); }},
  };
  for (const Case& c : cases) {
    QVGame game = gameWith(c.mode, 12345);
    for (int i = 0; i < 200; ++i) {
      const QVGame before = game;
      const uint32_t r = nextDraws(game, 1)[0];
      EXPECT_EQ(QVRandomizer_deal036(&game), c.expected(r)) << "mode " << int(c.mode) << " deal " << i;
      EXPECT_EQ(drawsTaken(before, game), 1);
    }
  }
}

// Both sides are sorted, so the order within a bag is free but the number of each kind is not: the
// 14-piece bag must give two of each tetromino before it refills.
TEST(Randomizer036, BagsDealTheirWholeListBeforeRefillingAndTheLastPieceTakesNoDraw) {
  for (uint8_t mode : {QV_RAND_036_BAG_7, QV_RAND_036_BAG_14, QV_RAND_036_BAG_6, QV_RAND_036_BAG_10}) {
    const QVBagList036& list = *QVRandomizer_bagList036(mode);
    std::vector<uint8_t> contents;
    // The end mark and the unused places after it are left out, so contents.size() is the true
    // size of the bag.
    for (int8_t kind : list) {
      if (kind < 0) break;
      contents.push_back(static_cast<uint8_t>(kind));
    }
    std::sort(contents.begin(), contents.end());
    QVGame game = gameWith(mode, 77);
    for (int bag = 0; bag < 5; ++bag) {
      std::vector<uint8_t> dealt;
      for (size_t i = 0; i < contents.size(); ++i) {
        const QVGame before = game;
        dealt.push_back(QVRandomizer_deal036(&game));
        // For seven pieces this expects one draw for each of the first six and none for the
        // seventh, where no choice is left.
        EXPECT_EQ(drawsTaken(before, game), i + 1 < contents.size() ? 1 : 0) << "mode " << int(mode);
      }
      std::sort(dealt.begin(), dealt.end());
      EXPECT_EQ(dealt, contents) << "mode " << int(mode) << " bag " << bag;
    }
  }
}

TEST(Randomizer036, MoveToBackDealsOneOfTheThreeOldestAndTheFirstIsIJOrL) {
  for (uint32_t s = 0; s < 64; ++s) {
    // The multiplier spreads the small numbers 0 to 63 over the whole 32-bit seed range.
    QVGame game = gameWith(QV_RAND_036_MOVE_TO_BACK, s * 0x9E3779B9u);
    for (int i = 0; i < 20; ++i) {
      const uint32_t place = nextDraws(game, 1)[0] % 3;
      // Read before the deal, which reorders the memory.
      const uint8_t expected = game.randomizerMemory[place];
      const uint8_t piece = QVRandomizer_deal036(&game);
      EXPECT_EQ(piece, expected);
      EXPECT_EQ(game.randomizerMemory[6], piece) << "the piece dealt goes to the back";
      if (i == 0) {
        // The reset lays the kinds out in QVPiece order, so places 0 to 2 hold I, J and L at the
        // first deal.
        EXPECT_TRUE(piece == QV_PIECE_I || piece == QV_PIECE_J || piece == QV_PIECE_L);
      }
    }
  }
}

TEST(Randomizer036, HistorySixRollsFirstPieceByTwoBitsOfTheFirstDraw) {
  // I, J, L for the bits 0, 1, 2 and T for 3; every value turns up.
  std::vector<bool> seen(4, false);
  for (uint32_t s = 0; s < 64; ++s) {
    QVGame game = gameWith(QV_RAND_036_HISTORY_6_ROLLS, s * 0x9E3779B9u);
    const QVGame before = game;
    const uint32_t bits = (nextDraws(game, 1)[0] >> 12) & 3;
    const uint8_t piece = QVRandomizer_deal036(&game);
    EXPECT_EQ(piece, bits == 3 ? uint32_t{QV_PIECE_T} : bits);
    // The second draw is made although the first piece does not depend on it.
    EXPECT_EQ(drawsTaken(before, game), 2);
    EXPECT_EQ(game.randomizerMemory[QV_FIRST_PIECE_FLAG_036], 1);
    seen[bits] = true;
  }
  EXPECT_EQ(seen, std::vector<bool>(4, true));
}

TEST(Randomizer036, HistorySixRollsRerollsAgainstTheLastFour) {
  QVGame game = gameWith(QV_RAND_036_HISTORY_6_ROLLS, 4242);
  EXPECT_EQ(std::vector<uint8_t>(game.randomizerMemory.begin() + 3, game.randomizerMemory.begin() + 7),
            (std::vector<uint8_t>{QV_PIECE_Z, QV_PIECE_S, QV_PIECE_Z, QV_PIECE_S}));
  // Spends the first-piece path, so the loop below sees nothing but rolls against the history.
  QVRandomizer_deal036(&game);
  for (int i = 0; i < 500; ++i) {
    const std::vector<uint8_t> history(game.randomizerMemory.begin() + 3, game.randomizerMemory.begin() + 7);
    const std::vector<uint32_t> r = nextDraws(game, 2);
    // One number made of both draws serves all the rolls, each taking the next base-7 digit. With
    // c = 50 the first roll is 50 % 7 = 1; if that kind is in the history, c becomes 7 and the
    // second roll is 0.
    uint32_t c = r[1] * 32768u + r[0];
    uint8_t expected = static_cast<uint8_t>(c % 7);
    // Five rerolls at most follow the first roll. The sixth result stands even when it is in the
    // history, so a repeat is unlikely but allowed.
    for (int roll = 1; roll < 6 && std::count(history.begin(), history.end(), expected) > 0; ++roll) {
      c /= 7;
      expected = static_cast<uint8_t>(c % 7);
    }
    const uint8_t piece = QVRandomizer_deal036(&game);
    EXPECT_EQ(piece, expected) << "deal " << i;
    EXPECT_EQ(game.randomizerMemory[6], piece);
    // The history moves down one place, so what was second oldest is now at position 3.
    EXPECT_EQ(game.randomizerMemory[3], history[1]) << "the oldest leaves the history";
  }
}

TEST(Randomizer036, TheResetNamesTheKindsAModeDeals) {
  struct Case {
    uint8_t mode;
    uint8_t pieceSet;
  };
  for (const Case c : {Case{QV_RAND_036_BAG_7, QV_PIECES_TETROMINOES}, Case{QV_RAND_036_SZSZ, QV_PIECES_SZ},
                       Case{QV_RAND_036_BAG_6, QV_PIECES_NO_I}, Case{QV_RAND_036_BAG_10, QV_PIECES_ALL},
                       Case{QV_RAND_036_MEMORYLESS_10, QV_PIECES_ALL}, Case{QV_RAND_036_MOVE_TO_BACK, QV_PIECES_TETROMINOES}}) {
    QVGame game{};
    // Starts from a set that no case expects, so a reset that left the field alone would fail for
    // each mode.
    game.pieceSet = QV_PIECES_I;
    game.randomizer = c.mode;
    QVRandomizer_reset036(&game);
    EXPECT_EQ(game.pieceSet, c.pieceSet) << "mode " << int(c.mode);
  }
}

}  // namespace
