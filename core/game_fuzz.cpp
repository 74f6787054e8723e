// Games of every rule set under any move stream: no crash, endless loop or
// undefined behaviour, and after every step the record is one the rules can
// run, no cell lies outside the walls and the queue and the hold box hold
// pieces of the game's piece set. The input format is in core/test_game_fuzz.h.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "core/pieces.h"
#include "core/test_game_fuzz.h"
#include "core/test_ruleset_sim.h"
#include "core/test_step_checks.h"

namespace {

// Bit k set for each kind k of the game's piece set.
QV_FUZZ_CHECK uint32_t pieceSetMask(const QVGame& game) {
  const QVPieceList& set = QV_PIECE_SETS[game.pieceSet];
  uint32_t mask = 0;
  for (int i = 0; i < set.size; ++i) mask |= 1u << set.kinds[i];
  return mask;
}

// Slot 0 is checked only while it falls: before the first entry it holds
// what the reset shifted in, and a hold may leave the empty marker there.
QV_FUZZ_CHECK bool piecesFromSet(const QVGame& game, uint32_t set) {
  const bool falling = game.state == QV_STATE_FALLING || game.state == QV_STATE_LANDED;
  uint32_t pieces = game.holdPiece == -1 ? 0 : 1u << (game.holdPiece & 31);
  for (int slot = falling ? 0 : 1; slot < QV_QUEUE_LENGTH; ++slot) pieces |= 1u << (game.queue[slot] & 31);
  return (pieces & ~set) == 0;
}

QV_FUZZ_CHECK void requirePiecesFromSet(const QVGame& game, uint32_t set, int step) {
  if (!piecesFromSet(game, set)) {
    std::fprintf(stderr, "after step %d: a piece outside piece set %u\n", step, game.pieceSet);
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::vector<QVRuleSet> sets = QVRuleSet_all();
  QVGameFuzzInput input = QVGameFuzzInput_of({data, size});
  const QVGame start = QVRuleSet_start(sets[input.ruleSet % sets.size()], input.seed);
  QVGame_requireSound(&start, &start, 0);
  const uint32_t set = pieceSetMask(start);
  QVGame game = start;
  uint8_t dasDelay = 10;
  int step = 0;
  QVMove move{};
  int repeat = 0;
  while (step < QV_GAME_FUZZ_MAX_STEPS && game.state != QV_STATE_OVER && QVGameFuzzInput_next(&input, &move, &repeat)) {
    for (; repeat > 0 && step < QV_GAME_FUZZ_MAX_STEPS && game.state != QV_STATE_OVER; --repeat) {
      QVRuleSet_step(&game, move, &dasDelay);
      ++step;
      QVGame_requireSound(&game, &start, step);
      requirePiecesFromSet(game, set, step);
    }
  }
  return 0;
}
