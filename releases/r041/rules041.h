// Release 0.41's rules table and the range checks of its records.
#pragma once

#include <span>

#include "core/game.h"
#include "core/rules.h"
#include "core/validate.h"

extern const QVRules QV_RULES_041;

// "Unlimited" floor kicks as release 0.41 stores them: 255 a piece.
inline constexpr uint8_t QV_FLOOR_KICKS_UNLIMITED_041 = 255;
inline constexpr uint8_t QV_FLOOR_KICKS_MAX_041 = 5;  // the option's counted values 0..5

// The first field out of release 0.41's ranges, or null when its rules can
// run the record: the shared ranges, then its gimmicks, the gravity its
// curves reach, its floor-kick limits and the level its hundred-level
// curves start from.
const char* QVGame_findInvalidField041(const QVGame* game);
// The ranges of its speed curves (gravity, levels) and floor-kick limits,
// which release 0.36 keeps.
extern const std::span<const QVFieldCheck> QV_RULE_FIELD_CHECKS_041;
