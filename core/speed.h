// Speed curves: gravity and delays by level, sections, and the rhythm curves.
#pragma once

#include <array>
#include <cstdint>

#include "core/game.h"

// ---- Units -------------------------------------------------------------------

// Gravity in force is 16.16 rows per step; the curve tables count in
// 1/2048 row per step, so a table value times 32 is the gravity in force.
inline constexpr int32_t QV_GRAVITY_TABLE_SCALE = 32;
inline constexpr int32_t QV_GRAVITY_20G = 20 * QV_ROW_UNIT;  // 40960 in the tables

// ---- Curve tables ------------------------------------------------------------

// How the level counter rises.
enum QVCurveKind : uint8_t {
  QV_CURVE_KIND_PIECES_LINES = 1,  // +1 a piece, waiting at a section's last level; + lines
  QV_CURVE_KIND_LINES = 2,         // + lines cleared
  QV_CURVE_KIND_PIECES = 3,        // +1 a piece
};

// One step of a curve: it holds from firstLevel up to the next step's.
struct QVSpeedStep {
  uint16_t firstLevel;
  uint16_t gravity;    // 1/2048 row per step
  int8_t entryDelay;   // taken unsigned: -1 leaves the limit to "are"
  int8_t dasCap;       // positive: caps the auto-repeat delay
  int8_t lockDelay;    // 0 or below: keep the lock delay in force
  int8_t clearDelay;   // -1: the entry delay in force
};

struct QVSpeedCurve {
  std::array<char, 32> name;
  uint8_t kind;  // QVCurveKind
  uint8_t sectionLength;
  uint8_t stepCount;
  const QVSpeedStep* steps;  // stepCount steps, ascending firstLevel, the first at 0
};

// The table of each curve; null for the rhythm curves. Death 300+ and Game
// Boy Heart share Death's and Game Boy's and differ only in their start level.
extern const std::array<const QVSpeedCurve*, QV_CURVE_COUNT> QV_SPEED_CURVES;

// Gravity in force when a game starts (16.16 rows per step).
inline constexpr std::array<int32_t, QV_CURVE_COUNT> QV_CURVE_START_GRAVITY = {
    0, 0, 0, QV_GRAVITY_20G, 0, 0, 0, 0, 0, 0};

// Curve forced by a gimmick; -1 keeps the option's curve. Baboo! plays Zero.
inline constexpr std::array<int8_t, 8> QV_GIMMICK_CURVES = {-1, -1, -1, -1, -1, QV_CURVE_ZERO, 0, 0};

// ---- Rhythm curves -------------------------------------------------------------

inline constexpr int32_t QV_BEAT_LENGTH = 3600;              // tempo units in one beat
inline constexpr int32_t QV_BEAT_CREDIT_LIMIT = -5 * QV_BEAT_LENGTH;  // no more credit below this
inline constexpr uint32_t QV_TEMPO_PERIOD = 64 * QV_BEAT_LENGTH;      // beats between tempo rises
inline constexpr int32_t QV_TEMPO_START = 60;                // beats per minute
inline constexpr int32_t QV_TEMPO_RISE = 10;
inline constexpr int32_t QV_BEAT_DROP_GRAVITY = 24 * QV_ROW_UNIT;  // more than the well: lands at once

// ---- Building blocks, shared with the releases' own speed curves -------------

bool QVSpeed_isRhythm(uint8_t curve);
// The lock and clear delays that the options force over any curve.
void QVSpeed_applyDelaySettings(QVGame* game);
// A rhythm curve's start: tempo 60, counters at 0.
void QVSpeed_startRhythm(QVGame* game);
// A rhythm curve's part of the per-piece update: one beat off the counter,
// the lock delay of one beat, the curve's gravity.
void QVSpeed_updateRhythmForPiece(QVGame* game);
// A rhythm curve's beat of one step: the counter gains the tempo, and when
// the beat has come a resting piece locks and a falling one drops.
void QVSpeed_rhythmBeat(QVGame* game);

// ---- Operations ----------------------------------------------------------------

// The curve table the game plays, or null (rhythm curves, unknown curve).
const QVSpeedCurve* QVSpeed_getCurve(const QVGame* game);
// Index of the step in force at `level` (compared unsigned).
int QVSpeedCurve_findStep(const QVSpeedCurve* curve, uint32_t level);

// The runner's auto-repeat delay is the one field of the control state the
// speed curves touch (they cap it); the engine takes it by pointer so it
// does not depend on the runner. A null pointer means no cap is applied.
void QVSpeed_start(QVGame* game);
// After a piece is dealt (not after a hold swap).
void QVSpeed_updateForPiece(QVGame* game, uint8_t* dasDelay);
// Every step under a rhythm curve, before that step's per-piece update.
void QVSpeed_updateRhythm(QVGame* game);
// Both return 1 when the level crossed into a new section.
int QVSpeed_advanceByPiece(QVGame* game);
int QVSpeed_advanceByLines(QVGame* game, int lines);
void QVSpeed_applyLevel(QVGame* game, uint8_t* dasDelay);
