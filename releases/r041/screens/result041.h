// Release 0.41's result: one report that carries a short summary of the
// settings in parenthesised lines, appended alone to the scores file in
// the current folder, and the screen whose second page is still to come.
#pragma once

#include <array>
#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>

#include "result/grade.h"

struct QVPlayerView;

// The gimmicks by number, as the Play menu and the panel name them.
inline constexpr std::array<const char*, 6> QV_GIMMICK_NAMES_041 = {"Marathon",     "40 lines",    "180 seconds",
                                                                    "Drill Attack", "Vs. w/Items", "Baboo!"};

// No covered-hole test in the zigzag, no secret grades.
inline constexpr QVGradeRules QV_GRADE_RULES_041 = {false, false};

// The options of release 0.41's list whose value names the report shows,
// by their number in that list.
enum QVReportOption041 : uint8_t {
  QV_OPT041_SPEED_CURVE = 3,
  QV_OPT041_PIECE_SET = 5,
  QV_OPT041_RANDOMIZER = 6,
  QV_OPT041_HOLD = 7,
  QV_OPT041_ROTATION = 8,
  QV_OPT041_LOCKDOWN = 10,
  QV_OPT041_DEEP_DROP = 12,
  QV_OPT041_CLEAR_GRAVITY = 14,
  QV_OPT041_GLUING = 15,
  QV_OPT041_SCORING = 16,
  QV_OPT041_DROP_SCORING = 17,
  QV_OPT041_TSPIN = 18,
  QV_OPT041_GARBAGE = 19,
  QV_OPT041_SIDEWAYS_SPEED = 21,
  QV_OPT041_SOFT_DROP = 26,
  QV_OPT041_HARD_DROP = 27,
  QV_OPT041_SHADOW = 28,
};
// The value name that release 0.41's option list gives an option's value;
// null for a value without one. The option list owns the names; the
// program hands its lookup in.
using QVValueNames041 = const char* (*)(int option, int32_t value);

// Zigzag rows without the covered-hole test.
unsigned QVResult_countZigzagRows041(const QVGame* game);
// The report of the view's game dated `when`; appended.
void QVResult_buildReportAt041(std::string* dst, const QVPlayerView* view, std::time_t when, QVValueNames041 names);
// The same, dated now.
void QVResult_buildReport041(std::string* dst, const QVPlayerView* view, QVValueNames041 names);
// The report alone at the end of "qv-scores.txt" in the current folder;
// nothing when the file cannot be opened.
void QVResult_appendToScoresFile041(std::string_view report);

// The second page's whole text.
inline constexpr const char* QV_RESULT_PAGE2_041 = "Page coming soon!";
// Builds and appends the report, then shows it and the second page until
// Back or OK is pressed anew or the window is closed.
void QVResult_runScreen041(QVPlayerView* view, QVValueNames041 names);
