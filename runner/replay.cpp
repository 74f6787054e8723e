#include "runner/replay.h"

#include <array>
#include <new>

#include "core/clear.h"
#include "core/validate.h"
#include "files/files.h"
#include "runner/control.h"

struct QVReplay {
  QVFile file;
};

namespace {

using G = QVGame;

constexpr std::array QV_REPLAY_FIELDS = std::to_array<QVReplayField>({
    QVReplayField_plane<&G::cells>(4),
    QVReplayField_plane<&G::labels>(292),
    QVReplayField_value<&G::clearedRows>(580, 4),
    QVReplayField_value<&G::events>(584, 4),
    QVReplayField_value<&G::checkRows>(588, 4),
    QVReplayField_array<&G::queue>(592, 1, QV_QUEUE_LENGTH),
    QVReplayField_array<&G::randomizerMemory>(601, 1, QV_RANDOMIZER_MEMORY),
    QVReplayField_value<&G::bagCount>(621, 1),
    QVReplayField_array<&G::clearCounts>(622, 2, QV_CLEAR_COUNTS),
    QVReplayField_value<&G::y>(638, 4),
    QVReplayField_value<&G::state>(642, 1),
    QVReplayField_value<&G::timer>(643, 1),
    QVReplayField_value<&G::orientation>(644, 1),
    QVReplayField_value<&G::x>(645, 1),
    QVReplayField_value<&G::landingRow>(646, 1),
    QVReplayField_value<&G::holdUsed>(647, 1),
    QVReplayField_value<&G::lastRotation>(648, 1),
    QVReplayField_value<&G::chainLines>(649, 1),
    QVReplayField_value<&G::canRotate>(650, 1),
    QVReplayField_value<&G::score>(651, 4),
    QVReplayField_value<&G::lines>(655, 4),
    QVReplayField_value<&G::frames>(659, 4),
    QVReplayField_value<&G::activeFrames>(663, 4),
    QVReplayField_value<&G::holdPiece>(667, 2),
    QVReplayField_value<&G::backToBack>(669, 1),
    QVReplayField_value<&G::garbagePending>(670, 1),
    QVReplayField_value<&G::holeColumn>(671, 1),
    QVReplayField_value<&G::pieces>(672, 2),
    QVReplayField_value<&G::garbageSent>(674, 2),
    QVReplayField_value<&G::gimmick>(676, 1),
    QVReplayField_value<&G::level>(677, 4),
    QVReplayField_value<&G::beatCounter>(681, 4),
    QVReplayField_value<&G::tempoCounter>(685, 4),
    QVReplayField_value<&G::spareWord>(689, 4),
    QVReplayField_value<&G::seed>(693, 4),
    QVReplayField_value<&G::gravity>(697, 4),
    QVReplayField_value<&G::speedCurve>(701, 1),
    QVReplayField_value<&G::spareByte>(702, 1),
    QVReplayField_value<&G::entryDelay>(703, 1),
    QVReplayField_value<&G::maxEntryDelay>(704, 1),
    QVReplayField_value<&G::lockdown>(705, 1),
    QVReplayField_value<&G::lockDelay>(706, 1),
    QVReplayField_value<&G::clearDelay>(707, 1),
    QVReplayField_value<&G::wellHeight>(708, 1),
    QVReplayField_value<&G::enterAbove>(709, 1),
    QVReplayField_value<&G::leftWall>(710, 1),
    QVReplayField_value<&G::rightWall>(711, 1),
    QVReplayField_value<&G::pieceSet>(712, 1),
    QVReplayField_value<&G::randomizer>(713, 1),
    QVReplayField_value<&G::rotationSystem>(714, 1),
    QVReplayField_value<&G::holeChange>(715, 1),
    QVReplayField_value<&G::tspinMode>(716, 1),
    QVReplayField_value<&G::clearGravity>(717, 1),
    QVReplayField_value<&G::gluing>(718, 1),
    QVReplayField_value<&G::lineScoring>(719, 1),
    QVReplayField_value<&G::lockDelaySetting>(720, 1),
    QVReplayField_value<&G::floorKicks>(721, 1),
    QVReplayField_value<&G::floorKickLimit>(722, 1),
    QVReplayField_value<&G::clearDelaySetting>(723, 1),
    QVReplayField_value<&G::garbage>(724, 1),
    QVReplayField_value<&G::holdMode>(725, 1),
    QVReplayField_value<&G::deepDrop>(726, 1),
});
static_assert(QVReplayLayout_isContiguous(QV_REPLAY_FIELDS, QV_REPLAY_HEADER_SIZE));

uint32_t QVReplay_readBytes(const uint8_t* in, int width) {
  uint32_t value = 0;
  for (int i = 0; i < width; ++i) {
    value = (value << 8) | in[i];
  }
  return value;
}

void QVReplay_writeBytes(uint32_t value, int width, uint8_t* out) {
  for (int i = width - 1; i >= 0; --i) {
    out[i] = static_cast<uint8_t>(value);
    value >>= 8;
  }
}

QVReplay* QVReplay_adopt(FILE* file) {
  QVFile owner(file);
  if (!owner) {
    return nullptr;
  }
  QVReplay* replay = new (std::nothrow) QVReplay;
  if (replay) {
    replay->file = std::move(owner);
  }
  return replay;
}

}  // namespace

const QVReplayLayout QV_REPLAY_LAYOUT = {QV_REPLAY_VERSION, QV_REPLAY_HEADER_SIZE, QV_REPLAY_FIELDS,
                                         QVReplay_acceptsSnapshot};

void QVReplay_writeBE32(uint32_t value, uint8_t* out) { QVReplay_writeBytes(value, 4, out); }
void QVReplay_writeBE16(uint32_t value, uint8_t* out) { QVReplay_writeBytes(value, 2, out); }
uint32_t QVReplay_readBE32(const uint8_t* in) { return QVReplay_readBytes(in, 4); }
uint32_t QVReplay_readBE16(const uint8_t* in) { return QVReplay_readBytes(in, 2); }

int QVReplay_acceptsSnapshot(const QVGame* game) {
  // The state is widened from one byte, the empty hold box is 0xFFFF, and a
  // gimmick with bit 7 set would read as a refused replay to the caller.
  const bool holdOk = game->holdPiece == -1 || (game->holdPiece >= 0 && game->holdPiece < QV_PIECE_KINDS);
  return game->state < QV_STATE_COUNT && holdOk && game->gimmick < QV_GIMMICK_COUNT && QVGame_validate(game);
}

void QVReplay_encodeHeader(const QVReplayLayout* layout, const QVGame* game, uint8_t* out) {
  QVReplay_writeBE32(layout->version, out);
  for (const QVReplayField& field : layout->fields) {
    for (int i = 0; i < field.count; ++i) {
      QVReplay_writeBytes(field.get(game, i), field.width, out + field.offset + i * field.width);
    }
  }
}

int QVReplay_decodeHeader(const QVReplayLayout* layout, const uint8_t* bytes, size_t size, QVGame* game) {
  if (size < layout->headerSize || QVReplay_readBE32(bytes) != layout->version) {
    return 0;
  }
  QVGame snapshot = *game;
  for (const QVReplayField& field : layout->fields) {
    for (int i = 0; i < field.count; ++i) {
      field.set(&snapshot, i, QVReplay_readBytes(bytes + field.offset + i * field.width, field.width));
    }
  }
  // The snapshot does not carry the kind of a clear in progress; it follows
  // from the stored rules and T-spin flag, as when the clear began.
  snapshot.collapseKind = QVGame_collapseKindFor(&snapshot);
  if (!layout->accepts(&snapshot)) {
    return 0;
  }
  *game = snapshot;
  return 1;
}

QVReplay* QVReplay_createFile(const QVReplayLayout* layout, FILE* file, const QVGame* game) {
  QVReplay* replay = QVReplay_adopt(file);
  if (!replay) {
    return nullptr;
  }
  std::array<uint8_t, QV_REPLAY_HEADER_MAX> header{};
  QVReplay_encodeHeader(layout, game, header.data());
  if (std::fwrite(header.data(), 1, layout->headerSize, replay->file.get()) != layout->headerSize) {
    QVReplay_close(replay);
    return nullptr;
  }
  return replay;
}

QVReplay* QVReplay_openFile(const QVReplayLayout* layout, FILE* file, QVGame* game) {
  QVFile owner(file);
  if (!owner) {
    return nullptr;
  }
  std::array<uint8_t, QV_REPLAY_HEADER_MAX> header{};
  const size_t got = std::fread(header.data(), 1, layout->headerSize, owner.get());
  QVGame decoded = *game;
  if (!QVReplay_decodeHeader(layout, header.data(), got, &decoded)) {
    return nullptr;
  }
  QVReplay* replay = QVReplay_adopt(owner.release());
  if (replay) {
    *game = decoded;
  }
  return replay;
}

QVReplay* QVReplay_create(const char* path, const QVGame* game) {
  return QVReplay_createFile(&QV_REPLAY_LAYOUT, std::fopen(path, "wb"), game);
}

QVReplay* QVReplay_open(const char* path, QVGame* game) {
  return QVReplay_openFile(&QV_REPLAY_LAYOUT, QVFile_openForReading(path, QV_REPLAY_SIZE_MAX).release(), game);
}

int32_t QVReplay_readFrame(QVReplay* replay, QVMove* move) {
  std::array<uint8_t, QV_REPLAY_FRAME_SIZE> frame{};
  if (std::fread(frame.data(), 1, frame.size(), replay->file.get()) != frame.size()) {
    return -1;
  }
  const QVMove recorded = {static_cast<int8_t>(frame[4]), static_cast<int8_t>(frame[5]), frame[6], frame[7]};
  if (!QVMove_isRecordable(&recorded)) {
    return -1;
  }
  *move = recorded;
  return static_cast<int32_t>(QVReplay_readBE16(frame.data() + 2));
}

void QVReplay_writeFrame(QVReplay* replay, int32_t keys, const QVMove* move) {
  std::array<uint8_t, QV_REPLAY_FRAME_SIZE> frame{};
  QVReplay_writeBE16(static_cast<uint32_t>(keys), frame.data() + 2);
  frame[4] = static_cast<uint8_t>(move->rotation);
  frame[5] = static_cast<uint8_t>(move->shift);
  frame[6] = move->drop;
  frame[7] = move->flags;
  std::fwrite(frame.data(), 1, frame.size(), replay->file.get());
}

void QVReplay_close(QVReplay* replay) { delete replay; }
