// Any snapshot release 0.41's replay reader accepts must run under 0.41's
// rules and any moves without a crash, an endless loop or undefined
// behaviour. The input picks a rule set and plays into it, patches bytes of
// the game's 0.41 snapshot, has the reader check it, then supplies moves
// (its form is in test_game041_fuzz.h).
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "files/test_fuzz_support.h"
#include "releases/r041/replay041.h"
#include "releases/r041/test_game041_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::vector<QVRuleSet> sets = QVRuleSet_all();
  QVFuzz_quietMessages();
  FuzzedDataProvider input(data, size);
  const QVRuleSet& set = sets[input.ConsumeIntegralInRange<size_t>(0, sets.size() - 1)];
  const uint32_t seed = input.ConsumeIntegral<uint32_t>();
  QVMoveStream moves{input.ConsumeIntegral<uint32_t>()};
  uint8_t dasDelay = 10;
  const int warmUp = input.ConsumeIntegralInRange<int>(0, QV_GAME041_FUZZ_MAX_WARM_UP);
  QVGame game = QVGame041Fuzz_warmUp(set, seed, warmUp, &moves, &dasDelay);

  // Patched bytes of the snapshot after its stamp.
  std::vector<uint8_t> header(QV_REPLAY_HEADER_SIZE);
  QVReplay_encodeHeader(&QV_REPLAY_LAYOUT_041, &game, header.data());
  for (int patches = input.ConsumeIntegralInRange<int>(0, QV_GAME041_FUZZ_MAX_PATCHES); patches > 0; --patches) {
    header[input.ConsumeIntegralInRange<size_t>(QV_GAME041_FUZZ_FIRST_PATCH, QV_GAME041_FUZZ_LAST_PATCH)] =
        input.ConsumeIntegral<uint8_t>();
  }
  if (!QVReplay_decodeHeader(&QV_REPLAY_LAYOUT_041, header.data(), header.size(), &game)) return 0;

  while (input.remaining_bytes() > 0) {
    const QVMove move = {input.ConsumeIntegral<int8_t>(), input.ConsumeIntegral<int8_t>(),
                         input.ConsumeIntegral<uint8_t>(), input.ConsumeIntegral<uint8_t>()};
    QVRuleSet_stepWith(&QV_RULES_041, &game, move, &dasDelay);
  }
  return 0;
}
