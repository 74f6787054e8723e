// Release 0.41's result: one report that carries a short summary of the
// settings in parenthesised lines, appended alone to the scores file in
// the current folder, and the screen whose second page is still to come.
#pragma once

#include <array>
#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>

#include "releases/r041/ui/options/options041.h"
#include "result/grade.h"

struct QVPlayerView;

// Any hole counts in the zigzag; no grade of the blocks left.
extern const QVGradeRules QV_GRADE_RULES_041;

// The options the report names values of, and the gimmicks' names, are
// those of the option list.
using QVReportOption041 = QVOpt041;

// The value name that release 0.41's option list gives an option's value;
// null for a value without one. The option list owns the names; the
// program hands its lookup in.
using QVValueNames041 = const char* (*)(int option, int32_t value);
// The name, or the empty text for a value without one (or no lookup).
const char* QVValueNames041_find(QVValueNames041 names, int option, int32_t value);

// Frames in milliseconds, as the report shows delays.
int QVFrames_toMs041(int frames);
// "Never", or the lock delay in milliseconds (when it is set) and the
// lockdown's name; appended.
void QVResult_appendLock041(std::string* dst, const QVGame* game, const char* lockdownName);
// "Cleared" or "Stopped" and the gimmick's name, the level under the
// curves that show it, and the date line; appended.
void QVResult_appendOutcome041(std::string* dst, const QVPlayerView* view, std::time_t when, const char* gimmickName);
// The lines of the play: times, pieces and their rates, key presses, lines
// and their kinds, garbage sent; appended.
void QVResult_appendPlayLines041(std::string* dst, const QVPlayerView* view);

// Zigzag rows without the covered-hole test.
unsigned QVResult_countZigzagRows041(const QVGame* game);
// The report of the view's game dated `when`; appended.
void QVResult_buildReportAt041(std::string* dst, const QVPlayerView* view, std::time_t when, QVValueNames041 names);
// The same, dated now.
void QVResult_buildReport041(std::string* dst, const QVPlayerView* view, QVValueNames041 names);
// The report alone at the end of "qv-scores.txt" in the current folder;
// a file that cannot be written is reported (QVFile_append).
void QVResult_appendToScoresFile041(std::string_view report);

// The second page's whole text.
inline constexpr const char* QV_RESULT_PAGE2_041 = "Page coming soon!";
// Builds and appends the report, then shows it and the second page until
// Back or OK is pressed anew or the window is closed.
void QVResult_runScreen041(QVPlayerView* view, QVValueNames041 names);
