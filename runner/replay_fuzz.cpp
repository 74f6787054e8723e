// Replay files from anywhere: the reader must refuse what it cannot use and
// never hand the controls a snapshot or a move the rules cannot take.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/validate.h"
#include "runner/control.h"
#include "runner/keys.h"
#include "runner/replay.h"

namespace {

// A header that is accepted, so that mutations reach every field's checks
// and the frames behind it.
std::vector<uint8_t> acceptedHeader() {
  QVGame game{};
  game.state = QV_STATE_FALLING;
  game.queue = {5, 1, 2, 3, 4, 0, 6, 1, 3};
  game.y = QVRow_toFixed(12);
  game.x = 4;
  game.holdPiece = -1;
  game.wellHeight = 20;
  game.leftWall = 1;
  game.rightWall = 11;
  game.holeColumn = 3;
  game.speedCurve = QV_CURVE_MASTER;
  game.gimmick = QV_GIMMICK_BABOO;
  std::vector<uint8_t> bytes(QV_REPLAY_HEADER_SIZE);
  QVReplay_encodeHeader(&QV_REPLAY_LAYOUT, &game, bytes.data());
  if (!QVReplay_decodeHeader(&QV_REPLAY_LAYOUT, bytes.data(), bytes.size(), &game)) std::abort();
  return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::vector<uint8_t> header = acceptedHeader();
  if (size == 0) {
    return 0;
  }
  // First byte odd: the rest lands on an accepted header from an offset that
  // the next two bytes give, so mutations start from a file we take.
  std::vector<uint8_t> file(data + 1, data + size);
  if ((data[0] & 1) && size >= 3) {
    const size_t at = (static_cast<size_t>(data[1]) << 8 | data[2]) % (QV_REPLAY_HEADER_SIZE + 1);
    std::vector<uint8_t> patched = header;
    patched.resize(std::max(patched.size(), at + size - 3));
    std::memcpy(patched.data() + at, data + 3, size - 3);
    file = patched;
  }
  if (file.empty()) {
    return 0;
  }

  FILE* stream = fmemopen(file.data(), file.size(), "rb");
  if (!stream) {
    return 0;
  }
  QVGame game{};
  game.dropScoring = QV_DSCO_DROP;
  QVGame before = game;
  QVReplay* replay = QVReplay_openFile(&QV_REPLAY_LAYOUT, stream, &game);
  if (!replay) {
    if (std::memcmp(&before, &game, sizeof game) != 0) std::abort();
    return 0;
  }
  if (!QVGame_validate(&game) || game.gimmick >= QV_GIMMICK_COUNT || game.dropScoring != QV_DSCO_DROP) {
    std::abort();
  }
  QVControlState control{};
  control.dasDelay = 10;
  control.dasSpeed = 2;
  QVControlState_startPlayback(&control, replay);
  // Every frame once, and a step beyond the end.
  for (size_t frame = 0; frame * QV_REPLAY_FRAME_SIZE <= file.size() && control.playback; ++frame) {
    QVMove move{};
    QVControlState_buildMove(&control, &move, QV_KEY_LEFT, &game);
    if (!QVMove_isRecordable(&move)) std::abort();
  }
  if (control.playback) std::abort();
  return 0;
}
