// Release 0.36's result: one page under "GAME OVER" holding a report whose
// settings stand in two parenthesised lines, appended alone to the scores
// file in the current folder (as release 0.41 does). No grade is read off
// the stack and no page turns.
#pragma once

#include <array>
#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>

#include "releases/r036/ui/options/options036.h"
#include "releases/r041/screens/result041.h"

struct QVPlayerView;

// The gimmicks by release 0.36's own numbers, as its Play menu names them.
inline constexpr std::array<const char*, 5> QV_GIMMICK_NAMES_036 = {"Marathon", "40 lines", "180 seconds",
                                                                   "Vs. w/Items", "Baboo!"};
// The name of the record's gimmick; null for one release 0.36 does not
// have.
const char* QVGimmick_name036(uint8_t gimmick);

// The value name that release 0.36's option list (QVOpt036 numbers) gives
// an option's value; null for none. The option list owns the names; the
// program hands its lookup in.
using QVValueNames036 = QVValueNames041;

// The report of the view's game dated `when`; appended.
void QVResult_buildReportAt036(std::string* dst, const QVPlayerView* view, std::time_t when, QVValueNames036 names);
// The same, dated now.
void QVResult_buildReport036(std::string* dst, const QVPlayerView* view, QVValueNames036 names);

// The page: "GAME OVER", the report's lines (those in parentheses small,
// the others, empty ones too, large) and "Press Rotate".
void QVResult_drawPage036(std::string_view report);
// Builds and appends the report, then shows it until Back or OK is pressed
// anew or the window is closed.
void QVResult_runScreen036(QVPlayerView* view, QVValueNames036 names);
