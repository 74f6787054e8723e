// The key word: one bit per game key, read once per step from the inputs
// bound to a player's keys.
#pragma once

#include <array>
#include <cstdint>

enum QVKey : int32_t {
  QV_KEY_HARD_DROP = 0x1,
  QV_KEY_SOFT_DROP = 0x2,
  QV_KEY_LEFT = 0x4,
  QV_KEY_RIGHT = 0x8,
  QV_KEY_ROTATE_LEFT = 0x10,
  QV_KEY_ROTATE_RIGHT = 0x20,
  QV_KEY_HOLD = 0x40,
  QV_KEY_ITEM = 0x80,
  QV_KEY_ALT_ROTATE_LEFT = 0x100,
  QV_KEY_ROTATE_LEFT_TWICE = 0x200,
  QV_KEY_FAR_LEFT = 0x400,
  QV_KEY_FAR_RIGHT = 0x800,
  QV_KEY_ALT_FIRM_DROP = 0x1000,
  QV_KEY_ALT_HOLD = 0x2000,
  QV_KEY_MACRO_G = 0x4000,
  QV_KEY_MACRO_H = 0x8000,
};

inline constexpr int32_t QV_KEY_DROPS = QV_KEY_HARD_DROP | QV_KEY_SOFT_DROP;
inline constexpr int32_t QV_KEY_SIDES = QV_KEY_LEFT | QV_KEY_RIGHT;
inline constexpr int32_t QV_KEY_DIRECTIONS = QV_KEY_DROPS | QV_KEY_SIDES;
// Rotate Left, Rotate Right and the eight macro keys: what initial rotation
// lets act on a piece's first step.
inline constexpr int32_t QV_KEY_INITIAL_ACTIONS = 0xFF30;
inline constexpr int32_t QV_KEY_WORD = 0xFFFF;

// Keys with a binding; Macro G and Macro H have names and macro rows only.
inline constexpr int QV_KEY_COUNT = 14;
inline constexpr int QV_KEY_NAME_COUNT = 16;

inline constexpr std::array<const char*, QV_KEY_NAME_COUNT> QV_KEY_NAMES = {
    "Hard Drop (Up)",   "Soft Drop (Down)",  "Left",     "Right",     "Rotate Left",    "Rotate Right",
    "Hold",             "Item (unused)",     "Alt. Rotate Left", "Rotate Left Twice", "Far Left", "Far Right",
    "Alt. Firm Drop",   "Alt. Hold",         "Macro G",  "Macro H",
};
