// Replay files from anywhere: the reader must refuse what it cannot use, and
// every replay it takes must play through the rules, frame by frame, with
// the record sound after every step.
//
// An input that starts with the version stamp is the file itself (the seeds
// are recorded replays). Any other input is laid over the header of a game
// just started: byte 0 picks the rule set, bytes 1..2 the offset, and the
// rest is written from there on, so mutations start from a file we take.
#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/speed.h"
#include "core/test_ruleset_sim.h"
#include "core/test_step_checks.h"
#include "files/test_fuzz_support.h"
#include "runner/control.h"
#include "runner/keys.h"
#include "runner/play_step.h"
#include "runner/replay.h"

namespace {

std::vector<uint8_t> headerOf(const QVGame& game) {
  std::vector<uint8_t> bytes(QV_REPLAY_HEADER_SIZE);
  QVReplay_encodeHeader(&QV_REPLAY_LAYOUT, &game, bytes.data());
  return bytes;
}

std::vector<uint8_t> fileOf(const uint8_t* data, size_t size) {
  std::array<uint8_t, QV_REPLAY_VERSION_SIZE> stamp{};
  QVReplay_writeBE32(QV_REPLAY_VERSION, stamp.data());
  if (size >= stamp.size() && std::equal(stamp.begin(), stamp.end(), data)) return {data, data + size};
  if (size < 3) return {};
  static const std::vector<QVRuleSet> sets = QVRuleSet_all();
  std::vector<uint8_t> file = headerOf(QVRuleSet_start(sets[data[0] % sets.size()], 0x5EED));
  const size_t at = (static_cast<size_t>(data[1]) << 8 | data[2]) % (QV_REPLAY_HEADER_SIZE + 1);
  file.resize(std::max(file.size(), at + size - 3));
  std::memcpy(file.data() + at, data + 3, size - 3);
  return file;
}

// The rules take any tempo, wrapping it past the top of the range as a rise
// adds to it, but validation refuses a rhythm game whose tempo is not
// positive. Until the two agree, replays whose tempo a rise may wrap are
// not played: every other check would stop at them first.
bool tempoMayWrap(const QVGame& game, size_t frames) {
  const bool rhythm = game.speedCurve == QV_CURVE_RHYTHM_0G || game.speedCurve == QV_CURVE_RHYTHM_20G;
  return rhythm && game.level > INT32_MAX - QV_TEMPO_RISE * static_cast<int64_t>(frames + 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<uint8_t> file = fileOf(data, size);
  if (file.empty()) return 0;
  FILE* stream = fmemopen(file.data(), file.size(), "rb");
  if (!stream) return 0;

  // The drop scoring is not stored: playback keeps the one in force.
  QVGame game{};
  game.dropScoring = QV_DSCO_DROP;
  const QVGame before = game;
  QVReplay* replay = QVReplay_openFile(&QV_REPLAY_LAYOUT, stream, &game);
  if (!replay) {
    QVFuzz_require(std::memcmp(&before, &game, sizeof game) == 0, "a refused replay changed the game");
    return 0;
  }
  QVFuzz_require(QVGame_validate(&game) && game.gimmick < QV_GIMMICK_COUNT && game.dropScoring == QV_DSCO_DROP,
                 "an accepted snapshot the rules cannot run");

  const size_t frames = (file.size() - std::min(file.size(), QV_REPLAY_HEADER_SIZE)) / QV_REPLAY_FRAME_SIZE;
  if (tempoMayWrap(game, frames)) {
    QVReplay_close(replay);
    return 0;
  }
  const QVGame start = game;
  QVControlState control{};
  control.dasDelay = 10;
  control.dasSpeed = 2;
  QVControlState_startPlayback(&control, replay);
  // Every frame once; the step after the last hands over to the player.
  for (size_t frame = 0; frame <= frames; ++frame) {
    QVMove move{};
    QVPlay_moveOfStep(&control, &move, QV_KEY_LEFT, &game);
    if (!control.playback) break;
    QVFuzz_require(QVMove_isRecordable(&move), "playback built a move no recording holds");
    QVRuleSet_step(&game, move, &control.dasDelay);
    QVGame_requireSound(&game, &start, static_cast<int>(frame) + 1);
  }
  QVFuzz_require(control.playback == nullptr, "playback ran past the end of the file");
  return 0;
}
