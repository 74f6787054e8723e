// Whole games of release 0.36 recorded in releases/r036/testdata/replays in
// its own replay form, played back through the replay reader, the controls
// and release 0.36's rules (runner/recorded_games.h does the work). When a
// rule is changed on purpose, record the files again (see the README there).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "releases/r036/randomizer036.h"
#include "releases/r036/replay036.h"
#include "releases/r036/rules036.h"
#include "releases/r036/sim036.h"
#include "runner/play_step.h"
#include "runner/recorded_games.h"
#include "runner/test_support.h"

namespace {

// Release 0.36's rules in the shared step of the play loop, whose gimmick
// countdowns are release 0.36's too; its own controls come with its play
// loop, and recording again then follows them.
QVRedraw stepPlayer036(QVGame* game, QVControlState* control, int32_t keyWord) {
  return QVPlay_stepPlayerWith(&QV_RULES_036, game, control, keyWord);
}
const QVRecordedRelease QV_RELEASE_036 = {"0.36", &QV_REPLAY_LAYOUT_036, stepPlayer036};

constexpr int QV_MAX_STEPS = 3500;

struct QVGame036 {
  const char* name;
  void (*rules)(QVRuleSet* set);
  uint8_t dasDelay, dasSpeed, softDropLock, hardDropLock;
  QVKeyBotHabits habits;
};

const QVGame036 QV_GAMES_036[] = {
    {"marathon-squares-srs",
     [](QVRuleSet* s) {
       s->gluing = QV_GLUE_SQUARE;
       s->lineScoring = QV_LSCO_GUIDELINE;
       s->dropScoring = QV_DSCO_CONTINUOUS;
     },
     10, 2, QV_DROP_SLIDE, QV_DROP_LOCK, {.seed = 201, .erraticEvery = 6, .holdEvery = 6, .softEvery = 4, .tapShifts = 0}},
    {"lines40-history-arika-master",
     [](QVRuleSet* s) {
       s->gimmick = QV_GIMMICK_LINES;
       s->randomizer = QV_RAND_036_HISTORY_6_ROLLS;
       s->rotationSystem = QV_ROTS_ARIKA;
       s->speedCurve = QV_CURVE_MASTER;
       s->lockdown = QV_LOCK_STEP_RESET;
     },
     14, 1, QV_DROP_SLIDE, QV_DROP_LOCK, {.seed = 202, .erraticEvery = 0, .holdEvery = 3, .softEvery = 5, .tapShifts = 0}},
    {"baboo-move-to-back-tengen",
     [](QVRuleSet* s) {
       s->gimmick = QV_GIMMICK_BABOO;
       s->randomizer = QV_RAND_036_MOVE_TO_BACK;
       s->rotationSystem = QV_ROTS_TENGEN;
       s->maxEntryDelay = 4;
     },
     8, 1, QV_DROP_LOCK_ON_RELEASE, QV_DROP_LOCK_ON_RELEASE,
     {.seed = 203, .erraticEvery = 10, .holdEvery = 8, .softEvery = 3, .tapShifts = 1}},
    {"items-rhythm-szsz-garbage",
     [](QVRuleSet* s) {
       s->gimmick = QV_GIMMICK_ITEMS;
       s->speedCurve = QV_CURVE_RHYTHM_0G;
       s->randomizer = QV_RAND_036_SZSZ;
       s->garbage = QV_GARBAGE_LEVEL_1;
       s->width = 8;
       s->height = 16;
     },
     10, 2, QV_DROP_SLIDE, QV_DROP_LOCK, {.seed = 204, .erraticEvery = 7, .holdEvery = 4, .softEvery = 5, .tapShifts = 1}},
    {"time-ten-piece-bag-cascade",
     [](QVRuleSet* s) {
       s->gimmick = QV_GIMMICK_TIME;
       s->randomizer = QV_RAND_036_BAG_10;
       s->clearGravity = QV_GRAV_CASCADE;
       s->lineScoring = QV_LSCO_FIBONACCI;
       s->holdMode = QV_HOLD_RANDOM;
     },
     10, 1, QV_DROP_SLIDE, QV_DROP_SLIDE, {.seed = 205, .erraticEvery = 5, .holdEvery = 5, .softEvery = 6, .tapShifts = 0}},
    {"death300-six-bag-drill-sega-low-entry",
     [](QVRuleSet* s) {
       s->speedCurve = QV_CURVE_DEATH_300;
       s->randomizer = QV_RAND_036_BAG_6;
       s->garbage = QV_GARBAGE_DRILL;
       s->rotationSystem = QV_ROTS_SEGA;
       s->enterAbove = 0;
       s->clearGravity = QV_GRAV_STICKY;
     },
     12, 1, QV_DROP_SLIDE, QV_DROP_LOCK, {.seed = 206, .erraticEvery = 9, .holdEvery = 5, .softEvery = 0, .tapShifts = 0}},
};

QVRecordedGame recordedGame(const QVGame036& g, uint32_t seed) {
  QVRuleSet set = QVRuleSet_all036()[0];
  set.name = g.name;
  g.rules(&set);
  QVControlState control{};
  control.dasDelay = g.dasDelay;
  control.dasSpeed = g.dasSpeed;
  control.softDropLock = g.softDropLock;
  control.hardDropLock = g.hardDropLock;
  control.initialRotation = 1;
  return {g.name, QVRuleSet_startFor(QV_SIM_RELEASE_036, set, seed), control, g.habits, QV_MAX_STEPS};
}

std::vector<QVRecordedGame> games() {
  std::vector<QVRecordedGame> all;
  uint32_t seed = 0x36360001;
  for (const QVGame036& g : QV_GAMES_036) all.push_back(recordedGame(g, seed++));
  return all;
}

std::string dataFolder() { return QV_RECORDED_GAMES_DIR_036; }

constexpr const char* QV_MANIFEST_HEADING_036 =
    "# Recorded games of release 0.36: file name (.qvm), steps, digest of the final\n"
    "# record, then step:digest every 500 steps. Written by the tests; see README.\n";

std::vector<QVManifestEntry> recordAll(const std::string& folder) {
  std::vector<QVManifestEntry> entries;
  for (const QVRecordedGame& game : games()) {
    entries.push_back({game.name, QVRecordedGame_record(QV_RELEASE_036, game, folder + "/" + game.name + ".qvm")});
    const QVGameTrace& trace = entries.back().trace;
    EXPECT_EQ(trace.fault, "") << game.name;
    std::printf("%-40s %5d steps, %s, countdown %d, %3d lines, %4u pieces, score %d\n", game.name.c_str(),
                trace.steps, trace.end.state == QV_STATE_OVER ? "over" : "running", trace.countdown,
                trace.end.lines, trace.end.pieces, trace.end.score);
  }
  return entries;
}

// Set QV_RECORD_REPLAYS_036 to a folder to record the games there instead.
TEST(RecordedGames036, RecordingAgainGivesTheSameFiles) {
  if (const char* folder = std::getenv("QV_RECORD_REPLAYS_036")) {
    std::filesystem::create_directories(folder);
    ASSERT_TRUE(QVManifest_write(std::string(folder) + "/" + QV_MANIFEST_NAME, QV_MANIFEST_HEADING_036,
                                 recordAll(folder)));
    return;
  }
  QVTempFolder scratch;
  ASSERT_FALSE(scratch.path.empty());
  const std::vector<QVManifestEntry> committed = QVManifest_read(dataFolder() + "/" + QV_MANIFEST_NAME);
  for (const QVManifestEntry& again : recordAll(scratch.path)) {
    const std::string file = "/" + again.name + ".qvm";
    EXPECT_TRUE(QVTest_readFile(dataFolder() + file) == QVTest_readFile(scratch.path + file)) << again.name;
    auto entry = std::find_if(committed.begin(), committed.end(), [&](auto& e) { return e.name == again.name; });
    ASSERT_NE(entry, committed.end()) << again.name << " is not in the manifest";
    EXPECT_EQ(QVGameTrace_compare(entry->trace, again.trace), "") << again.name;
  }
}

TEST(RecordedGames036, PlayBackToTheirDigests) {
  const std::vector<QVRecordedGame> all = games();
  const std::vector<QVManifestEntry> manifest = QVManifest_read(dataFolder() + "/" + QV_MANIFEST_NAME);
  ASSERT_EQ(manifest.size(), all.size()) << "every game in the manifest once";
  for (const QVManifestEntry& entry : manifest) {
    auto game = std::find_if(all.begin(), all.end(), [&](const QVRecordedGame& g) { return g.name == entry.name; });
    ASSERT_NE(game, all.end()) << "no such game: " << entry.name;
    const QVGameTrace played = QVRecordedGame_play(QV_RELEASE_036, *game, dataFolder() + "/" + entry.name + ".qvm");
    EXPECT_EQ(QVGameTrace_compare(entry.trace, played), "") << entry.name;
    EXPECT_NE(played.events & QV_EVENT_LINES, 0u) << entry.name << " clears lines";
  }
}

}  // namespace
