// The hot keys on "demo.qvm" by its plain name, as releases 0.41 and 0.36
// have them, tried with real key events for any release's poll and replay
// form: ']' plays the file in the current folder or goes on live, and the
// record request writes the release's own form there.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>

#include "frontend/screens/test_screen.h"
#include "runner/replay.h"

using QVTestHotkeyPoll = int (*)(QVPlayerView* view);
using QVTestReplayCreate = QVReplay* (*)(const char* path, const QVGame* game);
using QVTestReplayOpen = QVReplay* (*)(const char* path, QVGame* game);

// With and without a demo of the release's form here: the game is the
// demo's or goes on as it was, continued from a saved state either way,
// its lock history cleared, nothing said.
inline void QVTest_bracketPlaysDemoHereOrGoesOnLive(QVScreenTest* t, QVTestHotkeyPoll poll,
                                                    QVTestReplayCreate create) {
  constexpr int32_t demoScore = 4321;
  const QVGame fresh = t->game;
  for (bool demoHere : {false, true}) {
    SCOPED_TRACE(demoHere ? "demo.qvm here" : "no demo.qvm");
    t->game = fresh;
    std::filesystem::remove(QV_DEMO_FILE);
    if (demoHere) {
      QVGame recorded = t->game;
      recorded.score = demoScore;
      QVReplay* replay = create(QV_DEMO_FILE, &recorded);
      ASSERT_NE(replay, nullptr);
      QVReplay_close(replay);
    }
    t->view.lockCount = 5;
    QVTestPlayer player(QVScreenTest::host->window, {QVTestStep::tap("bracketright")});
    QVTest_settleKeys(player);
    EXPECT_EQ(poll(&t->view), 0);
    EXPECT_EQ(t->control.playback != nullptr, demoHere);
    EXPECT_EQ(t->game.score, demoHere ? demoScore : fresh.score);
    EXPECT_EQ(t->game.fromSavedState, 1) << "not marked as continued from a saved state";
    EXPECT_EQ(t->view.lockCount, 0);
    EXPECT_TRUE(t->messages.messages.empty()) << t->messages.messages.front();
    QVPlay_closeReplay(&t->control.playback);
  }
}

// The record request writes "demo.qvm" here in the form `own` reads and
// `other` (another release's reader) refuses.
inline void QVTest_recordRequestWritesDemoHere(QVScreenTest* t, QVTestHotkeyPoll poll, QVTestReplayOpen own,
                                               QVTestReplayOpen other) {
  t->display.recordRequest = 1;
  EXPECT_EQ(poll(&t->view), 0);
  ASSERT_NE(t->control.recording, nullptr);
  QVPlay_closeReplay(&t->control.recording);
  QVGame loaded{};
  QVReplay* replay = own(QV_DEMO_FILE, &loaded);
  EXPECT_NE(replay, nullptr) << "not the release's own replay in the current folder";
  QVReplay_close(replay);
  EXPECT_EQ(other(QV_DEMO_FILE, &loaded), nullptr) << "another release took it";
}
