// Any snapshot release 0.36's replay reader accepts must run under 0.36's
// rules and any moves without a crash, an endless loop or undefined
// behaviour, stay a record its reader would take again, and keep the rules
// every step must keep (core/test_step_checks.h) under 0.36's ranges. The input
// picks a rule set and plays into it, patches bytes of the game's 0.36
// header, has the reader check it, then supplies moves.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "core/test_step_checks.h"
#include "files/test_fuzz_support.h"
#include "releases/r036/replay036.h"
#include "releases/r036/test_sim036.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::vector<QVRuleSet> sets = QVRuleSet_all036();
  QVFuzz_quietMessages();
  FuzzedDataProvider input(data, size);
  const QVRuleSet& set = sets[input.ConsumeIntegralInRange<size_t>(0, sets.size() - 1)];
  QVGame game = QVRuleSet_startFor(QV_SIM_RELEASE_036, set, input.ConsumeIntegral<uint32_t>());
  uint8_t dasDelay = 10;
  QVMoveStream moves{input.ConsumeIntegral<uint32_t>()};
  const int warmUp = input.ConsumeIntegralInRange<int>(0, 4000);
  for (int i = 0; i < warmUp && game.state != QV_STATE_OVER; ++i) {
    QVRuleSet_stepWith(&QV_RULES_036, &game, QVMoveStream_next(&moves), &dasDelay);
  }

  std::vector<uint8_t> header(QV_REPLAY_HEADER_SIZE_036);
  QVReplay_encodeHeader(&QV_REPLAY_LAYOUT_036, &game, header.data());
  for (int patches = input.ConsumeIntegralInRange<int>(0, 15); patches > 0; --patches) {
    header[input.ConsumeIntegralInRange<size_t>(QV_REPLAY_VERSION_SIZE, QV_REPLAY_HEADER_SIZE_036 - 1)] =
        input.ConsumeIntegral<uint8_t>();
  }
  const QVGame before = game;
  if (!QVReplay_decodeHeader(&QV_REPLAY_LAYOUT_036, header.data(), header.size(), &game)) {
    if (!(game == before)) std::abort();
    return 0;
  }
  // What was taken writes back byte for byte.
  std::vector<uint8_t> again(QV_REPLAY_HEADER_SIZE_036);
  QVReplay_encodeHeader(&QV_REPLAY_LAYOUT_036, &game, again.data());
  if (again != header) std::abort();

  const QVGame snapshot = game;
  for (int step = 1; input.remaining_bytes() > 0; ++step) {
    const QVMove move = {input.ConsumeIntegral<int8_t>(), input.ConsumeIntegral<int8_t>(),
                         input.ConsumeIntegral<uint8_t>(), input.ConsumeIntegral<uint8_t>()};
    QVRuleSet_stepWith(&QV_RULES_036, &game, move, &dasDelay);
    QVGame_requireSoundBy(QVGame_findInvalidField036, &game, &snapshot, step);
  }
  return 0;
}
