#include "runner/replay.h"

#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <new>
#include <string>
#include <utility>

#include "core/clear.h"
#include "core/validate.h"
#include "files/files.h"
#include "files/message.h"
#include "files/write.h"

struct QVReplay {
  QVFile file;
  // Recording only: the layout the header is written in, whether it is out,
  // the bytes of whole frames (and header) on disk, and the steps in them.
  const QVReplayLayout* layout = nullptr;
  bool headerWritten = false;
  off_t length = 0;
  uint32_t steps = 0;
  // Recording by path: the file it is written to, which takes the target's
  // name when the recording closes.
  QVTemporaryFile temporary;
  std::string target;
};

namespace {

using G = QVGame;

constexpr std::array QV_REPLAY_FIELDS_045 = std::to_array<QVReplayField>({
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
static_assert(QVReplayLayout_isContiguous(QV_REPLAY_FIELDS_045, QV_REPLAY_HEADER_SIZE));

// Most significant byte first: 0x12, 0x34 gives 0x1234. Nothing is sign-extended here; the field
// setters cast the result to the member's type. A width above 4 would lose the leading bytes.
uint32_t QVReplay_readBytes(const uint8_t* in, int width) {
  uint32_t value = 0;
  for (int i = 0; i < width; ++i) {
    value = (value << 8) | in[i];
  }
  return value;
}

// Fills from the last byte backwards and drops whatever does not fit: -1 at width 2 is stored as
// FF FF.
void QVReplay_writeBytes(uint32_t value, int width, uint8_t* out) {
  for (int i = width - 1; i >= 0; --i) {
    out[i] = static_cast<uint8_t>(value);
    value >>= 8;
  }
}

// Takes ownership at once, so the file is closed if the allocation fails.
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

// Every stored field into the game, and the one piece of engine state that
// follows from them.
void QVReplay_readFields(const QVReplayLayout* layout, const uint8_t* bytes, QVGame* game) {
  for (const QVReplayField& field : layout->fields) {
    for (int i = 0; i < field.count; ++i) {
      field.set(game, i, QVReplay_readBytes(bytes + field.offset + i * field.width, field.width));
    }
  }
  game->collapseKind = QVGame_impliedCollapseKind(game);
}

// True when every byte went out; length counts the bytes on disk that are
// whole (the header, then whole frames).
bool QVReplay_put(QVReplay* replay, const uint8_t* bytes, size_t size) {
  QVFileSizeSignalIgnored fileSizeSignal;
  if (std::fwrite(bytes, 1, size, replay->file.get()) != size) {
    return false;
  }
  replay->length += static_cast<off_t>(size);
  return true;
}

// Closes the recording's file. Recorded by path, a recording with its
// header out then takes the target's name, whole; one without leaves the
// file that was there, and so does one that could not be put on the disk.
void QVReplay_finish(QVReplay* replay) {
  QVFile file = std::move(replay->file);
  if (replay->target.empty()) {
    if (std::fclose(file.release()) != 0) QVMessage_reportf("Recording may be cut short: %s\n", std::strerror(errno));
    return;
  }
  if (!replay->headerWritten) return;  // the temporary goes with the replay
  // Renamed while still open, and so locked: a paused game's recording may
  // look old, and another copy's save must not take it for a stale one.
  std::string reason;
  if (::fsync(::fileno(file.get())) != 0) {
    reason = std::strerror(errno);
  } else if (QVTemporaryFile_putInPlace(&replay->temporary, replay->target.c_str(), &reason)) {
    return;
  }
  QVMessage_reportf("Recording not saved to %s: %s\n", replay->target.c_str(), reason.c_str());
}

// A write failed (errno says why): cut the file back to what was written
// whole, so it plays back to its last full step, close it and say so once.
void QVReplay_stop(QVReplay* replay) {
  const std::string reason = errno != 0 ? std::strerror(errno) : "write error";
  if (::ftruncate(::fileno(replay->file.get()), replay->length) != 0) {
    // Nothing more to do: a reader takes a partial last frame as the end.
  }
  if (!replay->headerWritten) {
    QVMessage_reportf("Recording not started: %s\n", reason.c_str());
  } else {
    QVMessage_reportf("Recording stopped after %u step%s: %s\n", replay->steps, replay->steps == 1 ? "" : "s",
                      reason.c_str());
  }
  QVReplay_finish(replay);
}

bool QVReplay_writeHeader(QVReplay* replay, const QVGame* game) {
  std::array<uint8_t, QV_REPLAY_HEADER_MAX> header{};
  QVReplay_encodeHeader(replay->layout, game, header.data());
  errno = 0;
  if (!QVReplay_put(replay, header.data(), replay->layout->headerSize)) {
    QVReplay_stop(replay);
    return false;
  }
  replay->headerWritten = true;
  return true;
}

}  // namespace

// The layout's check is the core's: it covers what the stored form can say
// beyond the game (the state widened from one byte, the empty hold box
// 0xFFFF, a gimmick with bit 7 set that would read as a refused replay).
const QVReplayLayout QV_REPLAY_LAYOUT = {
    .version = QV_REPLAY_VERSION,
    .headerSize = QV_REPLAY_HEADER_SIZE,
    .fields = QV_REPLAY_FIELDS_045,
    .findInvalidField = QVGame_findInvalidField,
};
const std::span<const QVReplayField> QV_REPLAY_FIELDS = QV_REPLAY_FIELDS_045;

void QVReplay_writeBE32(uint32_t value, uint8_t* out) { QVReplay_writeBytes(value, 4, out); }
void QVReplay_writeBE16(uint32_t value, uint8_t* out) { QVReplay_writeBytes(value, 2, out); }
uint32_t QVReplay_readBE32(const uint8_t* in) { return QVReplay_readBytes(in, 4); }
uint32_t QVReplay_readBE16(const uint8_t* in) { return QVReplay_readBytes(in, 2); }

// The buffer must have room for layout->headerSize bytes.
void QVReplay_encodeHeader(const QVReplayLayout* layout, const QVGame* game, uint8_t* out) {
  QVReplay_writeBE32(layout->version, out);
  for (const QVReplayField& field : layout->fields) {
    for (int i = 0; i < field.count; ++i) {
      // Array items lie back to back: item 3 of clearCounts, two bytes wide from 622, goes to 628.
      QVReplay_writeBytes(field.get(game, i), field.width, out + field.offset + i * field.width);
    }
  }
}

namespace {

// Every release stamps its replays with the day it was made (20070511,
// 20071127, 20080420): four bytes that are no such day begin no replay.
bool QVReplay_isReleaseDate(uint32_t stamp) {
  constexpr std::array<uint32_t, 12> DAYS_IN_MONTH = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const uint32_t year = stamp / 10000, month = stamp / 100 % 100, day = stamp % 100;
  return year >= 2000 && year <= 2099 && month >= 1 && month <= 12 && day >= 1 && day <= DAYS_IN_MONTH[month - 1];
}

// The open has said why it refused what is there (cannot be read, not a
// regular file, too large); left to say is a file that is not there.
void QVReplay_sayWhyNotOpened(const char* path, int openError) {
  if (path && (openError == ENOENT || openError == ENOTDIR)) QVMessage_reportf("Replay refused: %s not found\n", path);
}

}  // namespace

int QVReplay_decodeHeader(const QVReplayLayout* layout, const uint8_t* bytes, size_t size, QVGame* game) {
  if (size >= QV_REPLAY_VERSION_SIZE && QVReplay_readBE32(bytes) != layout->version) {
    const uint32_t stamp = QVReplay_readBE32(bytes);
    if (QVReplay_isReleaseDate(stamp)) {
      QVMessage_reportf("Replay refused: version stamp %u is another release's, this one plays %u\n", stamp,
                        layout->version);
    } else {
      QVMessage_reportf("Replay refused: not a replay (it begins with %u, no release's version stamp)\n", stamp);
    }
    return 0;
  }
  if (size < layout->headerSize) {
    QVMessage_reportf("Replay refused: the file ends after %zu of the %zu bytes of its header\n", size,
                      layout->headerSize);
    return 0;
  }
  QVGame snapshot = *game;
  QVReplay_readFields(layout, bytes, &snapshot);
  if (const char* field = layout->findInvalidField(&snapshot)) {
    QVMessage_reportf("Replay refused: %s is out of range\n", field);
    return 0;
  }
  *game = snapshot;
  return 1;
}

// A snapshot leaves out only engine state that its fields imply, but for
// one case: the kind of collapse of a column clear (square gluing after a
// T-spin) after a hold during it has reset the T-spin flag. The kind cannot
// be told from the rest either: a column clear that leaves nothing hanging
// and a plain clear of the same rows hold the same cells, labels (all zero)
// and timer, yet take a different number of steps. So rather than guess, a
// recording begun then waits for the first step whose snapshot reads back
// as the game: at the latest the end of that clear, a fraction of a second.
int QVReplay_isSnapshotComplete(const QVReplayLayout* layout, const QVGame* game) {
  std::array<uint8_t, QV_REPLAY_HEADER_MAX> header{};
  QVReplay_encodeHeader(layout, game, header.data());
  QVGame readBack = *game;
  QVReplay_readFields(layout, header.data(), &readBack);
  return readBack == *game ? 1 : 0;
}

QVReplay* QVReplay_createFile(const QVReplayLayout* layout, FILE* file, const QVGame* game) {
  QVReplay* replay = QVReplay_adopt(file);
  if (!replay) {
    return nullptr;
  }
  // Unbuffered: a failed write then leaves a known number of bytes behind,
  // and a crash loses no step already recorded.
  std::setvbuf(replay->file.get(), nullptr, _IONBF, 0);
  replay->layout = layout;
  if (QVReplay_isSnapshotComplete(layout, game) && !QVReplay_writeHeader(replay, game)) {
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
  if (std::ferror(owner.get())) {
    QVMessage_reportf("Replay refused: the file cannot be read: %s\n", std::strerror(errno));
    return nullptr;
  }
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

// The recording goes to a new file of its own beside path and takes its
// name when it closes, so the file there is always one whole recording:
// the previous one until then, and that of the last of two copies of the
// game recording into one folder. Made new, it cannot be a FIFO that would
// block the open.
QVReplay* QVReplay_createWith(const QVReplayLayout* layout, const char* path, const QVGame* game) {
  QVTemporaryFile temporary;
  std::string reason;
  const int descriptor = QVTemporaryFile_make(&temporary, path, &reason);
  FILE* file = descriptor < 0 ? nullptr : ::fdopen(descriptor, "wb");
  if (descriptor >= 0 && !file) {
    reason = std::strerror(errno);
    ::close(descriptor);
  }
  if (!file) {
    QVMessage_reportf("Recording not started: %s cannot be created: %s\n", path, reason.c_str());
    return nullptr;
  }
  QVReplay* replay = QVReplay_createFile(layout, file, game);
  if (replay) {
    replay->temporary.path.swap(temporary.path);
    replay->target = path;
  }
  return replay;
}

QVReplay* QVReplay_openWith(const QVReplayLayout* layout, const char* path, QVGame* game) {
  QVFile file = QVFile_openForReading(path, QV_REPLAY_SIZE_MAX);
  if (!file) {
    QVReplay_sayWhyNotOpened(path, errno);
    return nullptr;
  }
  return QVReplay_openFile(layout, file.release(), game);
}

QVReplay* QVReplay_create(const char* path, const QVGame* game) {
  return QVReplay_createWith(&QV_REPLAY_LAYOUT, path, game);
}

QVReplay* QVReplay_open(const char* path, QVGame* game) { return QVReplay_openWith(&QV_REPLAY_LAYOUT, path, game); }

int32_t QVReplay_readFrame(QVReplay* replay, QVMove* move) {
  std::array<uint8_t, QV_REPLAY_FRAME_SIZE> frame{};
  if (std::fread(frame.data(), 1, frame.size(), replay->file.get()) != frame.size()) {
    return -1;
  }
  // Rotation and shift are signed, so a stored 0xFF reads as -1; drop and flags stay unsigned.
  const QVMove recorded = {static_cast<int8_t>(frame[4]), static_cast<int8_t>(frame[5]), frame[6], frame[7]};
  // Checked before the caller's move is assigned, so a refused frame changes nothing there.
  if (!QVMove_isRecordable(&recorded)) {
    return -1;
  }
  *move = recorded;
  // The stored word has 16 bits, so a valid result lies between 0 and 65535 and cannot be mistaken
  // for -1.
  return static_cast<int32_t>(QVReplay_readBE16(frame.data() + 2));
}

int QVReplay_writeFrame(QVReplay* replay, const QVGame* game, int32_t keys, const QVMove* move) {
  if (!replay->file || !replay->layout) {
    return 0;
  }
  if (!replay->headerWritten) {
    if (!QVReplay_isSnapshotComplete(replay->layout, game)) {
      return 1;
    }
    if (!QVReplay_writeHeader(replay, game)) {
      return 0;
    }
  }
  std::array<uint8_t, QV_REPLAY_FRAME_SIZE> frame{};
  QVReplay_writeBE16(static_cast<uint32_t>(keys), frame.data() + 2);
  frame[4] = static_cast<uint8_t>(move->rotation);
  frame[5] = static_cast<uint8_t>(move->shift);
  frame[6] = move->drop;
  frame[7] = move->flags;
  errno = 0;
  if (!QVReplay_put(replay, frame.data(), frame.size())) {
    QVReplay_stop(replay);
    return 0;
  }
  replay->steps += 1;
  return 1;
}

void QVReplay_close(QVReplay* replay) {
  if (replay && replay->layout && replay->file) {
    if (!replay->headerWritten) {
      QVMessage_report("Recording stopped before its first step: nothing was recorded\n");
    }
    QVReplay_finish(replay);
  }
  delete replay;
}
