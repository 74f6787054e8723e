// Replay files: a snapshot of the game when recording starts, then the move
// of every step. Big-endian throughout; the header is written field by field
// from a layout table, so each release keeps its own byte-exact form and
// shares the reader and the writer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <span>
#include <type_traits>

#include "core/game.h"

inline constexpr uint32_t QV_REPLAY_VERSION = 20080420;
inline constexpr size_t QV_REPLAY_HEADER_SIZE = 727;
inline constexpr size_t QV_REPLAY_FRAME_SIZE = 8;
inline constexpr size_t QV_REPLAY_VERSION_SIZE = 4;
// Room for the largest header of any release.
inline constexpr size_t QV_REPLAY_HEADER_MAX = 1024;
// A day of play at 60 steps a second is far longer than any game; a file
// larger than its header and that many frames is refused.
inline constexpr size_t QV_REPLAY_STEPS_MAX = 24 * 60 * 60 * 60;
inline constexpr size_t QV_REPLAY_SIZE_MAX = QV_REPLAY_HEADER_MAX + QV_REPLAY_FRAME_SIZE * QV_REPLAY_STEPS_MAX;
inline constexpr uint16_t QV_REPLAY_NO_HOLD = 0xFFFF;

// One stored field: count values of width bytes each from offset on, read
// from and written to the game through the accessors (value i of an array).
struct QVReplayField {
  uint16_t offset;
  uint8_t width;
  uint16_t count;
  uint32_t (*get)(const QVGame* game, int index);
  void (*set)(QVGame* game, int index, uint32_t value);
};

struct QVReplayLayout {
  uint32_t version;
  size_t headerSize;
  std::span<const QVReplayField> fields;
  // The name of a field that keeps a decoded snapshot from the rules (a
  // range the file can break), or null when it may go to them.
  const char* (*findInvalidField)(const QVGame* game);
};

// The release-0.45 layout.
extern const QVReplayLayout QV_REPLAY_LAYOUT;
// Its fields: every field of the shared record a snapshot stores, in
// release 0.45's order and widths (release 0.41 keeps them byte for byte).
extern const std::span<const QVReplayField> QV_REPLAY_FIELDS;

// ---- Field accessors for layout tables ---------------------------------------

template <auto Member>
uint32_t QVReplayField_getValue(const QVGame* game, int) {
  return static_cast<uint32_t>(game->*Member);
}
template <auto Member>
void QVReplayField_setValue(QVGame* game, int, uint32_t value) {
  using T = std::remove_cvref_t<decltype(game->*Member)>;
  game->*Member = static_cast<T>(value);
}
template <auto Member>
uint32_t QVReplayField_getItem(const QVGame* game, int index) {
  return static_cast<uint32_t>((game->*Member)[static_cast<size_t>(index)]);
}
template <auto Member>
void QVReplayField_setItem(QVGame* game, int index, uint32_t value) {
  auto& item = (game->*Member)[static_cast<size_t>(index)];
  item = static_cast<std::remove_cvref_t<decltype(item)>>(value);
}
// Planes of cells, row 0 first, each row from column 0.
template <auto Member>
uint32_t QVReplayField_getCell(const QVGame* game, int index) {
  return (game->*Member)[static_cast<size_t>(index / QV_WELL_COLUMNS)][static_cast<size_t>(index % QV_WELL_COLUMNS)];
}
template <auto Member>
void QVReplayField_setCell(QVGame* game, int index, uint32_t value) {
  (game->*Member)[static_cast<size_t>(index / QV_WELL_COLUMNS)][static_cast<size_t>(index % QV_WELL_COLUMNS)] =
      static_cast<uint8_t>(value);
}

template <auto Member>
constexpr QVReplayField QVReplayField_value(uint16_t offset, uint8_t width) {
  return {offset, width, 1, QVReplayField_getValue<Member>, QVReplayField_setValue<Member>};
}
template <auto Member>
constexpr QVReplayField QVReplayField_array(uint16_t offset, uint8_t width, uint16_t count) {
  return {offset, width, count, QVReplayField_getItem<Member>, QVReplayField_setItem<Member>};
}
template <auto Member>
constexpr QVReplayField QVReplayField_plane(uint16_t offset) {
  return {offset, 1, QV_WELL_ROWS * QV_WELL_COLUMNS, QVReplayField_getCell<Member>, QVReplayField_setCell<Member>};
}

// A layout's fields fill its header after the version word without gap or
// overlap; layout tables check themselves with it at compile time.
constexpr bool QVReplayLayout_isContiguous(std::span<const QVReplayField> fields, size_t headerSize) {
  size_t next = QV_REPLAY_VERSION_SIZE;
  for (const QVReplayField& field : fields) {
    if (field.offset != next || field.width == 0 || field.width > 4 || field.count == 0) {
      return false;
    }
    next += static_cast<size_t>(field.width) * field.count;
  }
  return next == headerSize && headerSize <= QV_REPLAY_HEADER_MAX;
}

// ---- Big-endian numbers --------------------------------------------------------

void QVReplay_writeBE32(uint32_t value, uint8_t* out);
void QVReplay_writeBE16(uint32_t value, uint8_t* out);
uint32_t QVReplay_readBE32(const uint8_t* in);
uint32_t QVReplay_readBE16(const uint8_t* in);

// ---- Header ------------------------------------------------------------------

// Writes layout->headerSize bytes: the version, then every field.
void QVReplay_encodeHeader(const QVReplayLayout* layout, const QVGame* game, uint8_t* out);
// Decodes a whole header into a copy of the game and checks it; only when it
// is sound is the game replaced (fields the layout does not store keep their
// values). Returns 1 then, else 0 with the game untouched and a message that
// says why (too short, no release's stamp at all, another release's stamp,
// a field out of range).
int QVReplay_decodeHeader(const QVReplayLayout* layout, const uint8_t* bytes, size_t size, QVGame* game);
// 1 when a snapshot of the game taken now plays on exactly as the game
// does; 0 while a clear runs whose kind of collapse the snapshot cannot say.
int QVReplay_isSnapshotComplete(const QVReplayLayout* layout, const QVGame* game);

// ---- Open replays ------------------------------------------------------------

struct QVReplay;

// Take over an open binary file (closed on failure too). create writes the
// header of the game as it stands, or, when that snapshot is not complete,
// at the first step whose snapshot is; open reads one into the game.
QVReplay* QVReplay_createFile(const QVReplayLayout* layout, FILE* file, const QVGame* game);
QVReplay* QVReplay_openFile(const QVReplayLayout* layout, FILE* file, QVGame* game);

// Release 0.45 by path; NULL when the file cannot be made or used (a file
// that is not a regular one, or larger than QV_REPLAY_SIZE_MAX, is refused
// with a message; one that cannot be made is reported). create records to
// a temporary of its own beside path (files/write.h), which takes the name
// when the recording closes: until then the file at path is left as it was,
// and it is never left holding part of a recording. Something there that is
// not a regular file is not recorded over. A replay that cannot be opened
// says why: not found, cannot be read, or the header's reasons.
QVReplay* QVReplay_create(const char* path, const QVGame* game);
QVReplay* QVReplay_open(const char* path, QVGame* game);
// The same in a release's layout.
QVReplay* QVReplay_createWith(const QVReplayLayout* layout, const char* path, const QVGame* game);
QVReplay* QVReplay_openWith(const QVReplayLayout* layout, const char* path, QVGame* game);

// Fills the move and returns the recorded key word; -1 at the end of the
// file (a partial last frame is the end too) or at a frame no recording can
// hold, and then the move is unchanged.
int32_t QVReplay_readFrame(QVReplay* replay, QVMove* move);
// Records one step: game is the record before the step, keys and move what
// the controls made of it. A recording whose header still waits writes it
// first when this step's snapshot is complete, and skips the step when not.
// Returns 1 while the recording goes on; 0 once a write has failed: the
// recording is then stopped, its file cut back to whole frames and the
// player told once, and the caller should close it.
int QVReplay_writeFrame(QVReplay* replay, const QVGame* game, int32_t keys, const QVMove* move);
// Closes the file; a recording by path then takes its name, unless not a
// single step was recorded. NULL does nothing.
void QVReplay_close(QVReplay* replay);
