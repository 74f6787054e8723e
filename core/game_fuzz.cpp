// Any record that validation accepts must run under any move stream without
// a crash, an endless loop or undefined behaviour. The input picks a rule
// set, plays into it, patches bytes of the record, then supplies moves.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "core/ruleset_sim.h"
#include "core/validate.h"

namespace {

struct Input {
  const uint8_t* data;
  size_t size;
};

uint8_t take(Input* in) {
  if (in->size == 0) return 0;
  --in->size;
  return *in->data++;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::vector<QVRuleSet> sets = QVRuleSet_all();
  Input in{data, size};
  QVGame game = QVRuleSet_start(sets[take(&in) % sets.size()], take(&in));
  uint8_t dasDelay = 10;
  QVMoveStream stream{take(&in)};
  for (int warm = take(&in) * 8; warm > 0 && game.state != QV_STATE_OVER; --warm) {
    QVRuleSet_step(&game, QVMoveStream_next(&stream), &dasDelay);
  }

  // Patches: (offset low, offset high, value) into the record's bytes.
  uint8_t bytes[sizeof(QVGame)];
  std::memcpy(bytes, &game, sizeof game);
  for (int patches = take(&in) % 16; patches > 0; --patches) {
    const size_t offset = (take(&in) | static_cast<size_t>(take(&in)) << 8) % sizeof game;
    bytes[offset] = take(&in);
  }
  std::memcpy(&game, bytes, sizeof game);
  if (!QVGame_validate(&game)) return 0;

  for (int step = 0; step < 600; ++step) {
    QVMove move{};
    move.rotation = static_cast<int8_t>(take(&in));
    move.shift = static_cast<int8_t>(take(&in));
    move.drop = take(&in);
    move.flags = take(&in);
    QVRuleSet_step(&game, move, &dasDelay);
  }
  return 0;
}
