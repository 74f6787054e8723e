// The input of the rules fuzz target, shared with the program that makes its
// seed inputs: a rule set and a seed, then commands, each holding one move
// for a few steps. Every byte string is an input, so mutations stay games.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "core/game.h"

// Byte 0 picks the rule set (modulo the number of sets), bytes 1..4 are the
// game's seed, least significant first.
inline constexpr size_t QV_GAME_FUZZ_HEADER = 5;
// No game runs longer: a bound on the time one input takes.
inline constexpr int QV_GAME_FUZZ_MAX_STEPS = 3000;

// A command byte: the low nibble is a move of this table, or
// QV_GAME_FUZZ_RAW for the move in the next four bytes (rotation, shift,
// drop, flags, any values); the high nibble picks the number of steps.
inline constexpr std::array<QVMove, 15> QV_GAME_FUZZ_MOVES = {{
    {0, 0, 0, 0},
    {0, -1, 0, 0},
    {0, 1, 0, 0},
    {1, 0, 0, 0},
    {-1, 0, 0, 0},
    {2, 0, 0, 0},
    {0, 0, 8, 0},
    {0, 0, QV_DROP_HARD, QV_MOVE_LOCK},
    {0, 0, 0, QV_MOVE_HOLD},
    {0, -12, 0, 0},
    {0, 12, 0, 0},
    {1, -1, 0, 0},
    {-1, 1, 0, 0},
    {0, 0, 8, QV_MOVE_LOCK},
    {0, 0, 160, 0},
}};
inline constexpr uint8_t QV_GAME_FUZZ_RAW = 15;
inline constexpr size_t QV_GAME_FUZZ_RAW_SIZE = 4;
// Mostly single steps, now and then a wait through gravity or a delay.
inline constexpr std::array<uint8_t, 16> QV_GAME_FUZZ_REPEATS = {1, 1, 1, 1, 1, 1, 1, 1, 2, 2, 3, 4, 6, 8, 12, 20};

struct QVGameFuzzInput {
  uint8_t ruleSet;
  uint32_t seed;
  std::span<const uint8_t> commands;
};

constexpr bool QVMove_equals(const QVMove& a, const QVMove& b) {
  return a.rotation == b.rotation && a.shift == b.shift && a.drop == b.drop && a.flags == b.flags;
}

// Splits an input; a short header reads as zeros.
inline QVGameFuzzInput QVGameFuzzInput_of(std::span<const uint8_t> bytes) {
  std::array<uint8_t, QV_GAME_FUZZ_HEADER> header{};
  const size_t got = bytes.size() < header.size() ? bytes.size() : header.size();
  for (size_t i = 0; i < got; ++i) header[i] = bytes[i];
  const uint32_t seed = header[1] | header[2] << 8 | header[3] << 16 | static_cast<uint32_t>(header[4]) << 24;
  return {header[0], seed, bytes.subspan(got)};
}

// The next command's move and step count; false when the input is used up
// (a raw move cut short ends it too).
inline bool QVGameFuzzInput_next(QVGameFuzzInput* input, QVMove* move, int* steps) {
  if (input->commands.empty()) return false;
  const uint8_t command = input->commands[0];
  input->commands = input->commands.subspan(1);
  *steps = QV_GAME_FUZZ_REPEATS[command >> 4];
  const uint8_t kind = command & 0xF;
  if (kind != QV_GAME_FUZZ_RAW) {
    *move = QV_GAME_FUZZ_MOVES[kind];
    return true;
  }
  if (input->commands.size() < QV_GAME_FUZZ_RAW_SIZE) return false;
  const std::span<const uint8_t> raw = input->commands.first(QV_GAME_FUZZ_RAW_SIZE);
  *move = {static_cast<int8_t>(raw[0]), static_cast<int8_t>(raw[1]), raw[2], raw[3]};
  input->commands = input->commands.subspan(QV_GAME_FUZZ_RAW_SIZE);
  return true;
}

// The input that plays these moves, one per step, from a rule set and seed.
inline std::vector<uint8_t> QVGameFuzzInput_encode(uint8_t ruleSet, uint32_t seed, std::span<const QVMove> moves) {
  std::vector<uint8_t> bytes = {ruleSet, static_cast<uint8_t>(seed), static_cast<uint8_t>(seed >> 8),
                                static_cast<uint8_t>(seed >> 16), static_cast<uint8_t>(seed >> 24)};
  for (size_t at = 0; at < moves.size();) {
    size_t run = 1;
    while (at + run < moves.size() && QVMove_equals(moves[at + run], moves[at])) ++run;
    // The longest step count the run fills.
    uint8_t repeat = 0;
    for (uint8_t r = 0; r < QV_GAME_FUZZ_REPEATS.size(); ++r) {
      if (QV_GAME_FUZZ_REPEATS[r] <= run) repeat = r;
    }
    const QVMove& move = moves[at];
    uint8_t kind = QV_GAME_FUZZ_RAW;
    for (uint8_t k = 0; k < QV_GAME_FUZZ_MOVES.size(); ++k) {
      if (QVMove_equals(QV_GAME_FUZZ_MOVES[k], move)) kind = k;
    }
    bytes.push_back(static_cast<uint8_t>(repeat << 4 | kind));
    if (kind == QV_GAME_FUZZ_RAW) {
      bytes.insert(bytes.end(), {static_cast<uint8_t>(move.rotation), static_cast<uint8_t>(move.shift), move.drop,
                                 move.flags});
    }
    at += QV_GAME_FUZZ_REPEATS[repeat];
  }
  return bytes;
}
