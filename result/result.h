// Release 0.45's two texts after a game, the result report and the options
// summary, and the scores file they are appended to.
#pragma once

#include <array>
#include <cstddef>
#include <ctime>
#include <string>
#include <string_view>

#include "core/game.h"

struct QVPlayerView;

inline constexpr const char* QV_SCORES_FILE = "qv-scores.txt";

// Names of the clearCounts entries: by clear kind under naive clear
// gravity (entry 7 is never shown), by chain size under the others.
inline constexpr std::array<const char*, QV_CLEAR_COUNTS> QV_CLEAR_NAMES = {
    "single", "double", "triple", "home run", "T single", "T double", "T triple", nullptr};
inline constexpr std::array<const char*, QV_CLEAR_COUNTS> QV_CHAIN_NAMES = {
    "single", "double", "triple", "quad", "5L", "6L", "7L", "8L+"};

// A speed in frames per cell: "Instant", "1G" or "1/nG". Appends it and
// returns the characters added.
size_t QVResult_formatSpeed(std::string* dst, int framesPerCell);

// The rules, controls and display the game was played with; appended,
// returns the characters added.
size_t QVResult_buildOptionsSummary(std::string* dst, const QVPlayerView* view);
// The outcome, the date `when`, times, rates, key presses, lines, garbage,
// grade and score of the view's game; appended, returns the characters
// added.
size_t QVResult_buildReportAt(std::string* dst, const QVPlayerView* view, std::time_t when);
// The same, dated now.
size_t QVResult_buildReport(std::string* dst, const QVPlayerView* view);

// One entry at the end of the scores file in the user folder: three
// newlines, the report, the summary; then the two texts on standard output
// as well. A file that cannot be opened is skipped, after the message of
// the failed save (QVFile_append).
void QVResult_appendToScoresFile(std::string_view report, std::string_view summary);
