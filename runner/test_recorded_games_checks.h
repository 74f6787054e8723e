// The checks of a release's recorded games, for each release's own test
// program: recording the games again gives the committed files, and the
// files play back to the digests of their manifest. Set QV_RECORD_REPLAYS
// to a folder to record the games there instead (see the README beside the
// games of release 0.45).
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "runner/test_recorded_games.h"
#include "runner/test_support.h"

namespace QVRecordedGames {

inline const QVGameCase* findCase(const std::vector<QVGameCase>& cases, const std::string& name) {
  auto it = std::find_if(cases.begin(), cases.end(), [&](const QVGameCase& c) { return c.game.name == name; });
  return it == cases.end() ? nullptr : &*it;
}

inline std::string manifestHeading(const QVRecordedRelease& release) {
  return std::string("# Recorded games of release ") + release.name +
         ": file name (.qvm), steps, digest of the final\n"
         "# record, then step:digest every 500 steps. Written by the tests; see README.\n";
}

// Records every game into the folder and returns their manifest entries.
inline std::vector<QVManifestEntry> recordAll(const QVRecordedRelease& release, const std::vector<QVGameCase>& cases,
                                              const std::string& folder) {
  std::vector<QVManifestEntry> entries;
  for (const QVGameCase& c : cases) {
    const std::string path = folder + "/" + c.game.name + ".qvm";
    entries.push_back({c.game.name, QVRecordedGame_record(release, c.game, path)});
    const QVGameTrace& trace = entries.back().trace;
    EXPECT_EQ(trace.fault, "") << c.game.name;
    std::printf("%-32s %5d steps, %s, countdown %d, %3d lines, %4u pieces, score %d\n", c.game.name.c_str(),
                trace.steps, trace.end.state == QV_STATE_OVER ? "over" : "running", trace.countdown,
                trace.end.lines, trace.end.pieces, trace.end.score);
  }
  return entries;
}

// Where two recordings of a game part.
inline std::string firstDifference(const QVReplayLayout& layout, const std::vector<uint8_t>& a,
                                   const std::vector<uint8_t>& b) {
  const auto mismatch = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
  const size_t at = static_cast<size_t>(mismatch.first - a.begin());
  if (at < layout.headerSize) return "the snapshot differs at byte " + std::to_string(at);
  return "the frames differ from step " + std::to_string((at - layout.headerSize) / QV_REPLAY_FRAME_SIZE + 1);
}

}  // namespace QVRecordedGames

// Records the games again into a temporary folder and compares bytes and
// digests with the committed files in dataFolder; with QV_RECORD_REPLAYS
// set, records them into that folder and writes its manifest instead.
inline void QVRecordedGames_checkRecordingAgain(const QVRecordedRelease& release, const std::vector<QVGameCase>& cases,
                                                const std::string& dataFolder) {
  using namespace QVRecordedGames;
  if (const char* folder = std::getenv("QV_RECORD_REPLAYS")) {
    std::filesystem::create_directories(folder);
    const std::vector<QVManifestEntry> entries = recordAll(release, cases, folder);
    ASSERT_TRUE(QVManifest_write(std::string(folder) + "/" + QV_MANIFEST_NAME, manifestHeading(release), entries));
    return;
  }
  QVTempFolder scratch;
  ASSERT_FALSE(scratch.path.empty());
  const std::vector<QVManifestEntry> committed = QVManifest_read(dataFolder + "/" + QV_MANIFEST_NAME);
  for (const QVManifestEntry& again : recordAll(release, cases, scratch.path)) {
    const std::string file = "/" + again.name + ".qvm";
    const std::vector<uint8_t> before = QVTest_readFile(dataFolder + file);
    const std::vector<uint8_t> now = QVTest_readFile(scratch.path + file);
    EXPECT_TRUE(before == now) << again.name << ": " << firstDifference(*release.layout, before, now);
    auto entry = std::find_if(committed.begin(), committed.end(), [&](auto& e) { return e.name == again.name; });
    ASSERT_NE(entry, committed.end()) << again.name << " is not in the manifest";
    EXPECT_EQ(QVGameTrace_compare(entry->trace, again.trace), "") << again.name;
  }
}

// Plays every file of the manifest in dataFolder back and compares with
// it; each game must still reach what it is there for.
inline void QVRecordedGames_checkPlayback(const QVRecordedRelease& release, const std::vector<QVGameCase>& cases,
                                          const std::string& dataFolder) {
  using namespace QVRecordedGames;
  const std::vector<QVManifestEntry> manifest = QVManifest_read(dataFolder + "/" + QV_MANIFEST_NAME);
  ASSERT_EQ(manifest.size(), cases.size()) << "every game in the manifest once";
  for (const QVManifestEntry& entry : manifest) {
    const QVGameCase* c = findCase(cases, entry.name);
    ASSERT_NE(c, nullptr) << "no such game: " << entry.name;
    const std::string path = dataFolder + "/" + entry.name + ".qvm";
    const QVGameTrace played = QVRecordedGame_play(release, c->game, path);
    EXPECT_EQ(QVGameTrace_compare(entry.trace, played), "") << entry.name;
    EXPECT_EQ(played.events & c->mustRaise, c->mustRaise) << entry.name << " no longer reaches what it is for";
    if (c->endsAtGoal) {
      EXPECT_LE(played.countdown, 0) << entry.name << " ends at its goal";
    }
  }
}
