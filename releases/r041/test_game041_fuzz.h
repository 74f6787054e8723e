// The input of release 0.41's game fuzz target, shared with the program
// that makes its seed inputs. The target reads it with libFuzzer's
// FuzzedDataProvider, whose integers come off the end of the input, the
// first byte taken the most significant, each reduced to its range:
// rule set, game seed, move-stream seed, warm-up steps, patch count, then
// (position, byte) per patch and the moves (rotation, shift, drop, flags)
// until the input is used up.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "core/game.h"
#include "releases/r041/test_sim041.h"
#include "runner/replay.h"

inline constexpr int QV_GAME041_FUZZ_MAX_WARM_UP = 4000;  // steps of the move stream
inline constexpr int QV_GAME041_FUZZ_MAX_PATCHES = 15;    // bytes of the snapshot rewritten
// The bytes a patch may rewrite: the snapshot after its version stamp.
inline constexpr size_t QV_GAME041_FUZZ_FIRST_PATCH = QV_REPLAY_VERSION_SIZE;
inline constexpr size_t QV_GAME041_FUZZ_LAST_PATCH = QV_REPLAY_HEADER_SIZE - 1;

struct QVGame041FuzzInput {
  size_t ruleSet;  // index into QVRuleSet_all()
  uint32_t seed;
  uint32_t moveSeed;
  int warmUp;
  std::vector<std::pair<size_t, uint8_t>> patches;  // snapshot position, byte
  std::vector<QVMove> moves;
};

// The input's game before its snapshot is patched: the rule set started
// with the seed and played warmUp steps (fewer when it ends) by the move
// stream, which stays with the caller.
inline QVGame QVGame041Fuzz_warmUp(const QVRuleSet& set, uint32_t seed, int warmUp, QVMoveStream* moves,
                                   uint8_t* dasDelay) {
  QVGame game = QVRuleSet_startFor(QV_SIM_RELEASE_041, set, seed);
  for (int i = 0; i < warmUp && game.state != QV_STATE_OVER; ++i) {
    QVRuleSet_stepWith(&QV_RULES_041, &game, QVMoveStream_next(moves), dasDelay);
  }
  return game;
}

// Integers in the order the target takes them, each in the bytes its
// range needs; reversed at the end, as the provider reads from the back.
struct QVFuzzedDataWriter {
  std::vector<uint8_t> bytes;
};

inline void QVFuzzedDataWriter_put(QVFuzzedDataWriter* writer, int64_t value, int64_t min, int64_t max) {
  const uint64_t range = static_cast<uint64_t>(max - min);
  const uint64_t stored = static_cast<uint64_t>(value - min);
  int size = 0;
  while (size < 8 && (range >> (8 * size)) > 0) ++size;
  for (int i = size - 1; i >= 0; --i) writer->bytes.push_back(static_cast<uint8_t>(stored >> (8 * i)));
}

// The bytes that make the target read the input, out of ruleSets rule sets.
inline std::vector<uint8_t> QVGame041FuzzInput_encode(const QVGame041FuzzInput& input, size_t ruleSets) {
  QVFuzzedDataWriter writer;
  auto put = [&](int64_t value, int64_t min, int64_t max) { QVFuzzedDataWriter_put(&writer, value, min, max); };
  put(static_cast<int64_t>(input.ruleSet), 0, static_cast<int64_t>(ruleSets - 1));
  put(input.seed, 0, UINT32_MAX);
  put(input.moveSeed, 0, UINT32_MAX);
  put(input.warmUp, 0, QV_GAME041_FUZZ_MAX_WARM_UP);
  put(static_cast<int64_t>(input.patches.size()), 0, QV_GAME041_FUZZ_MAX_PATCHES);
  for (const auto& [position, byte] : input.patches) {
    put(static_cast<int64_t>(position), QV_GAME041_FUZZ_FIRST_PATCH, QV_GAME041_FUZZ_LAST_PATCH);
    put(byte, 0, UINT8_MAX);
  }
  for (const QVMove& move : input.moves) {
    put(move.rotation, INT8_MIN, INT8_MAX);
    put(move.shift, INT8_MIN, INT8_MAX);
    put(move.drop, 0, UINT8_MAX);
    put(move.flags, 0, UINT8_MAX);
  }
  std::reverse(writer.bytes.begin(), writer.bytes.end());
  return writer.bytes;
}
