/*
 * Checks the randomizer modes by dealing long runs from fixed seeds and comparing both the pieces
 * and the number of random draws each deal used. A game is reset once by gameWith, then deal
 * records every piece along with the draws counted by replaying the generator from the earlier
 * seed. The history tests keep their own copy of the history and move it along with each piece, so
 * it must be updated in the same order as the game's memory.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "core/pieces.h"
#include "core/randomizer.h"

namespace {

// How many generator calls took the seed from `before` to `after`.
int generatorCalls(uint32_t before, uint32_t after) {
  QVGame probe{};
  probe.seed = before;
  // The seeds are compared before drawing, so an unchanged seed gives 0. The search ends after 16
  // draws and gives -1, which no expected count matches.
  for (int calls = 0; calls <= 16; ++calls) {
    if (probe.seed == after) return calls;
    QVGame_random(&probe);
  }
  return -1;
}

QVGame gameWith(uint8_t pieceSet, uint8_t mode, uint32_t seed) {
  QVGame game{};
  game.pieceSet = pieceSet;
  game.randomizer = mode;
  game.seed = seed;
  // The reset reads the set and the mode, so both must be in place before it.
  QVRandomizer_reset(&game);
  return game;
}

struct Deal {
  uint8_t piece;
  int calls;
};

std::vector<Deal> deal(QVGame* game, int n) {
  std::vector<Deal> deals;
  for (int i = 0; i < n; ++i) {
    // The seed is saved before the deal, which overwrites it.
    const uint32_t before = game->seed;
    const uint8_t piece = QVRandomizer_deal(game);
    deals.push_back({piece, generatorCalls(before, game->seed)});
  }
  return deals;
}

// A multiset, because a double bag must hold each kind exactly twice and a plain set would hide a
// wrong count.
std::multiset<uint8_t> setOf(uint8_t pieceSet, int copies) {
  std::multiset<uint8_t> kinds;
  const QVPieceList& list = QV_PIECE_SETS[pieceSet];
  for (int c = 0; c < copies; ++c) kinds.insert(list.kinds.begin(), list.kinds.begin() + list.size);
  return kinds;
}

}  // namespace

TEST(Randomizer, BagWindowsArePermutationsOfTheSet) {
  struct Case {
    uint8_t mode;
    int window;
    int copies;
  };
  // The pieces are cut into windows as long as a bag, starting at the first deal, so each window
  // is one whole bag.
  for (const Case c : {Case{QV_RAND_BAG, 7, 1}, Case{QV_RAND_DOUBLE_BAG, 14, 2}}) {
    for (uint32_t seed : {0u, 1u, 12345u, 0xDEADBEEFu}) {
      QVGame game = gameWith(QV_PIECES_TETROMINOES, c.mode, seed);
      const std::vector<Deal> deals = deal(&game, c.window * 6);
      for (int w = 0; w < 6; ++w) {
        std::multiset<uint8_t> window;
        for (int i = 0; i < c.window; ++i) window.insert(deals[w * c.window + i].piece);
        EXPECT_EQ(window, setOf(QV_PIECES_TETROMINOES, c.copies)) << "mode " << int(c.mode) << " seed " << seed;
        // Every deal draws once but the last of each bag.
        for (int i = 0; i < c.window; ++i) {
          EXPECT_EQ(deals[w * c.window + i].calls, i == c.window - 1 ? 0 : 1);
        }
      }
    }
  }
}

TEST(Randomizer, BagPlusOneHoldsEveryKindAndOneExtra) {
  for (uint32_t seed : {0u, 7u, 99999u}) {
    QVGame game = gameWith(QV_PIECES_TETROMINOES, QV_RAND_BAG_PLUS_ONE, seed);
    const std::vector<Deal> deals = deal(&game, 8 * 5);
    for (int w = 0; w < 5; ++w) {
      std::set<uint8_t> kinds;
      for (int i = 0; i < 8; ++i) kinds.insert(deals[w * 8 + i].piece);
      // Seven different kinds in eight pieces leave room for just one repeat.
      EXPECT_EQ(kinds.size(), 7u);
      // The refill draws the extra piece, then the pick draws again.
      EXPECT_EQ(deals[w * 8].calls, 2);
      EXPECT_EQ(deals[w * 8 + 7].calls, 0);
    }
  }
}

TEST(Randomizer, SingleKindSetFallsBackToMemorylessAndStillDraws) {
  for (uint8_t mode = 0; mode < QV_RANDOMIZER_COUNT; ++mode) {
    QVGame game = gameWith(QV_PIECES_I, mode, 42);
    // The reset changes the mode stored in the game, whichever mode was asked for.
    EXPECT_EQ(game.randomizer, QV_RAND_MEMORYLESS);
    for (const Deal& d : deal(&game, 10)) {
      EXPECT_EQ(d.piece, QV_PIECE_I);
      // The draw is made although its result cannot matter, so the seed still advances by one step
      // per piece.
      EXPECT_EQ(d.calls, 1);
    }
  }
}

TEST(Randomizer, StrictHistoryAlternatesSZAndDealsFromTheOldestHalf) {
  // With two kinds the oldest half is a single entry, so the draw has no influence and the pieces
  // alternate, starting with the S that the reset puts first.
  QVGame sz = gameWith(QV_PIECES_SZ, QV_RAND_STRICT_HISTORY, 3);
  const std::vector<Deal> deals = deal(&sz, 12);
  for (size_t i = 0; i < deals.size(); ++i) {
    EXPECT_EQ(deals[i].piece, i % 2 == 0 ? QV_PIECE_S : QV_PIECE_Z);
    EXPECT_EQ(deals[i].calls, 1);
  }

  // With seven kinds a piece is never one of the last four dealt.
  QVGame game = gameWith(QV_PIECES_TETROMINOES, QV_RAND_STRICT_HISTORY, 77);
  const std::vector<Deal> many = deal(&game, 500);
  // Starts at the fifth piece, the first with four others before it.
  for (size_t i = 4; i < many.size(); ++i) {
    for (size_t back = 1; back <= 4; ++back) EXPECT_NE(many[i].piece, many[i - back].piece) << i;
  }
}

TEST(Randomizer, HistorySixRollsStartsWithFrontHalfAndRarelyRepeats) {
  std::map<int, int> repeats;
  for (uint32_t seed = 0; seed < 300; ++seed) {
    // The large odd multiplier spreads the small loop numbers over the 32-bit range, wrapping on
    // overflow.
    QVGame game = gameWith(QV_PIECES_TETROMINOES, QV_RAND_HISTORY_6_ROLLS, seed * 2654435761u);
    std::vector<uint8_t> history = {QV_PIECE_Z, QV_PIECE_S, QV_PIECE_Z, QV_PIECE_S};
    const std::vector<Deal> deals = deal(&game, 40);
    const uint8_t first = deals[0].piece;
    // These are the first four kinds in the set's list, and none of them is in the S and Z history
    // the reset leaves.
    EXPECT_TRUE(first == QV_PIECE_I || first == QV_PIECE_J || first == QV_PIECE_L || first == QV_PIECE_T);
    for (const Deal& d : deals) {
      EXPECT_EQ(d.calls, 2);
      if (std::find(history.begin(), history.end(), d.piece) != history.end()) ++repeats[0];
      history.erase(history.begin());
      history.push_back(d.piece);
    }
    // The memory mirrors the last four pieces, oldest first.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(game.randomizerMemory[3 + i], history[i]);
  }
  // A repeat needs all six rolls to hit the history: (4/7)^6, about 3 %.
  EXPECT_LT(repeats[0], 300 * 40 / 10);
}

TEST(Randomizer, HistorySixRollsTakesTheSixthRollWhenAllHit) {
  // Each later deal's two draws give c; roll k's candidate is the kind at
  // (c / 7^k) mod 7. The first candidate outside the history is dealt, or
  // the sixth when all six are in it.
  const QVPieceList& list = QV_PIECE_SETS[QV_PIECES_TETROMINOES];
  for (uint32_t seed : {1u, 2u, 3u}) {
    QVGame game = gameWith(QV_PIECES_TETROMINOES, QV_RAND_HISTORY_6_ROLLS, seed);
    std::vector<uint8_t> history = {QV_PIECE_Z, QV_PIECE_S, QV_PIECE_Z, QV_PIECE_S};
    history.erase(history.begin());
    history.push_back(QVRandomizer_deal(&game));  // the first piece follows its own rule
    int allHit = 0;
    for (int n = 2; n <= 200; ++n) {
      // The draws are made on a copy, so the real game still deals from the same seed.
      QVGame probe = game;
      const uint32_t r1 = QVGame_random(&probe);
      // The second draw forms the high part, as in QVRandomizer_drawRolls.
      uint32_t c = QVGame_random(&probe) * 32768u + r1;
      uint8_t expected = 0;
      for (int roll = 1; roll <= 6; ++roll, c /= 7) {
        expected = list.kinds[c % 7];
        if (std::find(history.begin(), history.end(), expected) == history.end()) break;
        // Reached at roll 6 only when the five rolls before it and this one were all in the
        // history; expected then keeps the sixth candidate.
        if (roll == 6) ++allHit;
      }
      const uint8_t piece = QVRandomizer_deal(&game);
      // Stops at the first mismatch, since the histories would differ from there on and every
      // later comparison would mean nothing.
      ASSERT_EQ(piece, expected) << "seed " << seed << " deal " << n;
      history.erase(history.begin());
      history.push_back(piece);
    }
    // Makes sure the fallback to the sixth roll really came up for this seed.
    EXPECT_GT(allHit, 0) << "seed " << seed;
  }
}

TEST(Randomizer, HistorySixRollsResetSeedsAlternatingSZ) {
  struct Case {
    uint8_t set;
    std::vector<uint8_t> history;
  };
  // The history is the size less its rounded-down half: 4 entries for 7 kinds, 3 for 6, 5 for 10,
  // 1 for 2. It begins at entry 3, 3, 5 and 1, all odd, so each starts with Z.
  const std::vector<Case> cases = {
      {QV_PIECES_TETROMINOES, {QV_PIECE_Z, QV_PIECE_S, QV_PIECE_Z, QV_PIECE_S}},
      {QV_PIECES_NO_I, {QV_PIECE_Z, QV_PIECE_S, QV_PIECE_Z}},
      {QV_PIECES_ALL, {QV_PIECE_Z, QV_PIECE_S, QV_PIECE_Z, QV_PIECE_S, QV_PIECE_Z}},
      {QV_PIECES_SZ, {QV_PIECE_Z}},
  };
  for (const Case& c : cases) {
    QVGame game = gameWith(c.set, QV_RAND_HISTORY_6_ROLLS, 0);
    const int size = QV_PIECE_SETS[c.set].size;
    // Zero marks that the first piece, which has its own rule, is still to be dealt.
    EXPECT_EQ(game.randomizerMemory[0], 0);
    std::vector<uint8_t> got(game.randomizerMemory.begin() + size / 2, game.randomizerMemory.begin() + size);
    EXPECT_EQ(got, c.history) << int(c.set);
  }
}

TEST(Randomizer, MemorylessDrawsOncePerDealOverTheWholeSet) {
  QVGame game = gameWith(QV_PIECES_ALL, QV_RAND_MEMORYLESS, 5);
  std::set<uint8_t> seen;
  for (const Deal& d : deal(&game, 400)) {
    EXPECT_EQ(d.calls, 1);
    seen.insert(d.piece);
  }
  // With 400 draws over ten kinds a missing kind is very unlikely, and the fixed seed gives the
  // same outcome on each run.
  EXPECT_EQ(seen.size(), 10u);
}
