// The program qv036 end to end: the built program in a real window of a
// private X server, started in a folder that holds the game's assets,
// driven by real key events, judged by what it shows, sounds and writes
// there. It takes no command line, so every replay goes through "Play
// .qvm" and the file chooser.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "frontend/program/test_program.h"
#include "releases/r036/replay036.h"
#include "runner/replay.h"

namespace {

// Release 0.36's entries: each report begins with two newlines, then its
// outcome line ("Stopped ..." or "Cleared ..."), and ends with one. Each
// entry without its leading and trailing newlines.
std::vector<std::string> scoreEntries036(const std::string& scores) {
  std::vector<size_t> starts;
  for (size_t at = 0; at < scores.size();) {
    if (scores.compare(at, 8, "Stopped ") == 0 || scores.compare(at, 8, "Cleared ") == 0) starts.push_back(at);
    const size_t end = scores.find('\n', at);
    at = end == std::string::npos ? scores.size() : end + 1;
  }
  return QVTest_entriesAt(scores, starts);
}

struct Program036Test : QVPlainNameProgramTest {
  Program036Test() : QVPlainNameProgramTest(QV_PROGRAM_PATH, QV_GAME_DIR_PATH) { scoreEntries = scoreEntries036; }

  // From the Play menu: Esc selects "Back", Up "Play .qvm"; its chooser
  // takes the typed name, which it finds in the current folder.
  void playReplay(const std::string& name) {
    ASSERT_TRUE(run.waitForScreen(QVTest_showsPlayMenu, 10)) << run.errors();
    run.pressAll({"Escape", "Up", "Return"});
    ASSERT_TRUE(run.waitForScreen(QVTest_showsChooser, 10)) << run.errors();
    QVTest_shell("timeout 10 xdotool type --delay 80 '" + name + "'");
    QVTest_sleepMs(200);
    run.press("Return");
  }

  void copyReplay(const std::string& from, const std::string& name) const {
    std::filesystem::copy_file(from + "/" + name, run.file(name));
  }
};

// "40 lines" chosen, a few pieces, quit from the pause, the result page
// and its entry; the menu opens on the gimmick just played, whose second
// game, played to the top, is recorded as "Record all games" asks.
TEST_F(Program036Test, PlaysAGimmickToItsResultAndRecordsIt) {
  ASSERT_NO_FATAL_FAILURE(playFortyLinesTwice());
  // The snapshot, then one frame a step.
  const std::string recording = run.read("demo.qvm");
  EXPECT_EQ(QVTest_replayStamp(recording), QV_REPLAY_VERSION_036);
  ASSERT_GT(recording.size(), QV_REPLAY_HEADER_SIZE_036);
  EXPECT_EQ((recording.size() - QV_REPLAY_HEADER_SIZE_036) % QV_REPLAY_FRAME_SIZE, 0u) << recording.size();
  EXPECT_EQ(recording.substr(0, 4), std::string("\x01\x32\x40\x6F"));
  EXPECT_EQ(run.strayFiles(expectedFiles({"qv.ini", "qv-scores.txt", "demo.qvm"})), std::vector<std::string>{});

  // The recording played from "Play .qvm" gives the same game again, and a
  // replay is never recorded, whatever the settings say.
  startToTitle();
  run.press("Return");
  playReplay("demo.qvm");
  ASSERT_TRUE(waitForScores(3, 40)) << run.errors();
  closeResultPage();
  leavePlayMenu();
  exitFromTitle();
  const std::vector<std::string> all = scoreEntries036(run.read("qv-scores.txt"));
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(QVTest_withoutDate(all[2]), QVTest_withoutDate(all[1]));
  EXPECT_EQ(run.read("demo.qvm"), recording);
}

TEST_F(Program036Test, AReplayOfRelease036Plays) {
  const std::string name = "death300-six-bag-drill-sega-low-entry.qvm";
  copyReplay(QV_REPLAYS_036_DIR, name);
  startToTitle();
  run.press("Return");
  playReplay(name);
  ASSERT_TRUE(waitForScores(1, 40)) << run.errors();
  EXPECT_NE(scoreEntries036(run.read("qv-scores.txt"))[0].find("Death 300+"), std::string::npos)
      << run.read("qv-scores.txt");
  closeResultPage();
  leavePlayMenu();
  exitFromTitle();
}

// The options menu and the key screen, each left with Esc, save their
// files in the current folder: "qv.ini" in release 0.36's named form and
// the one player's 14 bindings in "qv-keys.005".
TEST_F(Program036Test, TheOptionsMenuAndTheKeyScreenSaveTheirFilesHere) {
  startToTitle();
  run.pressAll({"Right", "Return"});  // "Options..."
  QVTest_sleepMs(500);
  run.press("Escape");
  exitFromTitle();
  const std::string settings = run.read("qv.ini");
  EXPECT_NE(settings.find("Windowed=1\n"), std::string::npos) << settings;
  EXPECT_NE(settings.find("Skin=default.skin\n"), std::string::npos) << settings;

  startToTitle();
  run.pressAll({"Left", "Left", "Return"});  // past "Exit" to "Game Keys..."
  QVTest_sleepMs(500);
  run.press("Escape");
  exitFromTitle();
  EXPECT_EQ(run.read("qv-keys.005").size(), 42u);
  EXPECT_EQ(run.strayFiles(expectedFiles({"qv.ini", "qv-keys.005"})), std::vector<std::string>{});
}

// A recorded game of another release, or bytes written in its place.
struct OtherReplay {
  const char* name;
  std::string folder;
  std::string file;
  std::string reason;  // on standard error
  std::string bytes = {};
};

void PrintTo(const OtherReplay& c, std::ostream* out) { *out << c.name; }

class Program036OtherReplayTest : public Program036Test, public testing::WithParamInterface<OtherReplay> {};

// Refused without a word on the screen: back in the Play menu at once, which opens on
// "Play .qvm"; its chooser, cancelled, leaves for the title.
TEST_P(Program036OtherReplayTest, IsRefusedAndTheMenuOpensOnPlayQvm) {
  if (GetParam().bytes.empty()) {
    copyReplay(GetParam().folder, GetParam().file);
  } else {
    run.folder.write(GetParam().file, GetParam().bytes);
  }
  startToTitle();
  run.press("Return");
  playReplay(GetParam().file);
  ASSERT_TRUE(run.waitForScreen(QVTest_showsPlayMenu, 10)) << run.errors();
  run.press("Return");
  ASSERT_TRUE(run.waitForScreen(QVTest_showsChooser, 10)) << run.errors();
  run.press("Escape");
  exitFromTitle();
  EXPECT_EQ(run.read("qv-scores.txt"), "");
  // The replay reader's reason, and no other screen or message.
  EXPECT_NE(run.errors().find("Replay refused: " + GetParam().reason), std::string::npos) << run.errors();
  EXPECT_EQ(run.errors().find("different version"), std::string::npos) << run.errors();
}

INSTANTIATE_TEST_SUITE_P(
    Releases, Program036OtherReplayTest,
    testing::Values(OtherReplay{"release041", QV_REPLAYS_041_DIR, "death300-srs-fibonacci.qvm",
                                "version stamp 20071127 is another release's"},
                    OtherReplay{"release045", QV_REPLAYS_045_DIR, "items-rhythm-narrow.qvm",
                                "version stamp 20080420 is another release's"},
                    OtherReplay{"random_bytes", "", "noise.qvm", "not a replay (it begins with 1734439522",
                                QVTest_replayFile(1734439522, '\x5a', 100)}),
    [](const auto& test) { return std::string(test.param.name); });

// No usage text and no replay from the command line: whatever it says,
// the program starts on its title as without it.
TEST_F(Program036Test, AnArgumentChangesNothing) {
  copyReplay(QV_REPLAYS_036_DIR, "marathon-squares-srs.qvm");
  for (const char* argument : {"--help", "marathon-squares-srs.qvm"}) {
    std::filesystem::remove(run.file("stderr.txt"));
    std::filesystem::remove(run.file("stdout.txt"));
    startToTitle({argument});
    exitFromTitle();
    EXPECT_EQ(run.errors().find("Usage"), std::string::npos) << argument;
    EXPECT_EQ(run.output().find("Usage"), std::string::npos) << argument;
    EXPECT_EQ(run.read("qv-scores.txt"), "") << argument;
  }
}

// Without "sound.dat" the samples come from "qv.dat"; without its music
// file the pause leaves the empty music alone without a word.
TEST_F(Program036Test, ASkinThatCannotLoadGivesWayToTheDefaultOrTheOneInUse) {
  checkSkinsThatCannotLoad(2);
}

TEST_F(Program036Test, WithoutSoundDatTheSoundsComeFromTheMainDatafile) {
  for (const char* name : {"sound.dat", "bgm.s3m", "bgm-rhythm.ogg"}) std::filesystem::remove(run.file(name));
  startToTitle();
  const size_t soundBefore = run.alsa.read().size();
  run.pressAll({"Return", "Return"});  // Play, "Marathon"
  QVTest_sleepMs(2000);
  for (const char* key : {"Left", "Up", "Right", "Up"}) run.press(key);
  quitGame();
  ASSERT_TRUE(waitForScores(1, 10)) << run.errors();
  closeResultPage();
  leavePlayMenu();
  exitFromTitle();
  const std::string sound = run.alsa.read();
  ASSERT_GT(sound.size(), soundBefore);
  EXPECT_FALSE(QVTest_isSilent(sound.substr(soundBefore)));
  EXPECT_EQ(run.errors().find("QVMusic_pause"), std::string::npos) << run.errors();
}

struct StartFailure036 {
  const char* name;
  std::vector<std::string> env;
  const char* removed;  // an asset taken away, or null
  std::string message;
};

void PrintTo(const StartFailure036& c, std::ostream* out) { *out << c.name; }

class Program036StartTest : public Program036Test, public testing::WithParamInterface<StartFailure036> {};

TEST_P(Program036StartTest, SaysWhyAndEndsWithStatusOne) {
  const StartFailure036& failure = GetParam();
  if (failure.removed) std::filesystem::remove(run.file(failure.removed));
  ASSERT_TRUE(run.start({}, failure.env));
  EXPECT_EQ(run.waitForExit(20), 1);
  EXPECT_NE(run.errors().find(failure.message), std::string::npos) << run.errors();
}

INSTANTIATE_TEST_SUITE_P(
    Failures, Program036StartTest,
    testing::Values(StartFailure036{"no_display", {"-DISPLAY"}, nullptr, "qv: could not start the Allegro library"},
                    StartFailure036{"no_main_datafile", {}, "qv.dat",
                                    "QUARVEN fatal error: Could not load datafile qv.dat\n"}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
