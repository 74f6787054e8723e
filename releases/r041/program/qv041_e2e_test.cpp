// The program qv041 end to end: the built program in a real window of a
// private X server, started in a folder that holds the game's assets,
// driven by real key events, judged by what it shows and writes there; and
// beside it qv, each in a folder of its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "frontend/program/test_program.h"
#include "releases/r041/replay041.h"
#include "runner/replay.h"

namespace {

std::vector<std::string> sorted(std::vector<std::string> names) {
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<std::string> namesIn(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
  return sorted(names);
}

struct Program041Test : QVPlainNameProgramTest {
  Program041Test() : QVPlainNameProgramTest(QV_PROGRAM_PATH, QV_GAME_DIR_PATH) {}
};

TEST_F(Program041Test, PlaysAGimmickTwiceFromItsMemoryAndItsRecordingPlaysBack) {
  ASSERT_NO_FATAL_FAILURE(playFortyLinesTwice());
  const std::string recording = run.read("demo.qvm");
  EXPECT_EQ(QVTest_replayStamp(recording), QV_REPLAY_VERSION_041);
  EXPECT_EQ(run.strayFiles(expectedFiles({"qv.ini", "qv-scores.txt", "demo.qvm"})), std::vector<std::string>{});

  // Straight into the game from the command line, the same game again; a
  // replay is never recorded, whatever the settings say.
  ASSERT_TRUE(run.start({"demo.qvm"}));
  ASSERT_TRUE(run.findWindow()) << run.errors();
  ASSERT_TRUE(waitForScores(3, 40)) << run.errors();
  closeResultPage();
  leavePlayMenu();
  exitFromTitle();
  const std::vector<std::string> all = QVTest_scoreEntries(run.read("qv-scores.txt"));
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(QVTest_withoutDate(all[2]), QVTest_withoutDate(all[1]));
  EXPECT_EQ(run.read("demo.qvm"), recording);
}

TEST_F(Program041Test, AReplayOfRelease041Plays) {
  const std::string name = "death300-srs-fibonacci.qvm";
  std::filesystem::copy_file(std::string(QV_REPLAYS_041_DIR) + "/" + name, run.file(name));
  ASSERT_TRUE(run.start({name}));
  ASSERT_TRUE(run.findWindow()) << run.errors();
  ASSERT_TRUE(waitForScores(1, 60)) << run.errors();
  EXPECT_NE(QVTest_scoreEntries(run.read("qv-scores.txt"))[0].find("Death 300+"), std::string::npos)
      << run.read("qv-scores.txt");
  closeResultPage();
  leavePlayMenu();
  exitFromTitle();
}

// Release 0.45's replay is refused; the Play menu then opens on "Play
// .qvm", whose chooser, cancelled, leaves for the title.
TEST_F(Program041Test, AReplayOfRelease045IsRefusedAndTheMenuOpensOnPlayQvm) {
  std::filesystem::copy_file(std::string(QV_REPLAYS_045_DIR) + "/items-rhythm-narrow.qvm", run.file("other.qvm"));
  ASSERT_TRUE(run.start({"other.qvm"}));
  ASSERT_TRUE(run.findWindow()) << run.errors();
  ASSERT_TRUE(run.waitForScreen(QVTest_showsMismatch, 20)) << run.errors();
  run.press("Return");
  ASSERT_TRUE(run.waitForScreen(QVTest_showsPlayMenu, 10)) << run.errors();
  run.press("Return");
  ASSERT_TRUE(run.waitForScreen(QVTest_showsChooser, 10)) << run.errors();
  run.press("Escape");
  exitFromTitle();
  EXPECT_EQ(run.read("qv-scores.txt"), "");
}

// A replay named on the command line that is none: the mismatch screen
// as for another release's, and the reason on standard error.
TEST_F(Program041Test, AReplayThatIsNoneSaysWhy) {
  run.folder.write("noise.qvm", QVTest_replayFile(1734439522, '\x5a', 100));
  const std::pair<const char*, const char*> cases[] = {
      {"missing.qvm", "Replay refused: missing.qvm not found\n"},
      {"noise.qvm", "Replay refused: not a replay (it begins with 1734439522"},
  };
  for (const auto& [file, reason] : cases) {
    std::filesystem::remove(run.file("stderr.txt"));
    ASSERT_TRUE(run.start({file}));
    ASSERT_TRUE(run.findWindow()) << run.errors();
    ASSERT_TRUE(run.waitForScreen(QVTest_showsMismatch, 20)) << run.errors();
    run.press("Return");
    ASSERT_TRUE(run.waitForScreen(QVTest_showsPlayMenu, 10)) << run.errors();
    run.pressAll({"Escape", "Return"});
    exitFromTitle();
    EXPECT_NE(run.errors().find(reason), std::string::npos) << run.errors();
  }
}

// "Display (after restart)", the last option, reached from the first by
// Up: saved at once, but the window stays until the next start.
TEST_F(Program041Test, ANewDisplayModeWaitsForTheNextStart) {
  startToTitle();
  run.pressAll({"Right", "Return"});  // "Options..."
  QVTest_sleepMs(500);
  run.pressAll({"Up", "Left", "Return"});  // "Full screen"
  ASSERT_TRUE(run.waitForScreen(QVTest_showsTitle, 10)) << run.errors();
  EXPECT_NE(run.read("qv.ini").find("Windowed=0\n"), std::string::npos) << run.read("qv.ini");
  const QVTestImage window = run.screenshot();
  EXPECT_EQ(window.width, 800);
  EXPECT_EQ(window.height, 600);
  exitFromTitle();

  // Full screen on the private server's 1024 x 768: the picture is in
  // the middle of the root window.
  run.fullScreenCrop = "800x600+112+84";
  startToTitle();
  exitFromTitle();
}

TEST_F(Program041Test, AWindowClosedDuringTheWipeEndsTheProgramWithTheResult) {
  run.folder.write("qv.ini", "Skin=test.skin\n");
  run.folder.write("test.skin", QVTest_wipeSkin());
  startToTitle();
  run.press("Return");  // Play
  ASSERT_TRUE(run.waitForScreen(QVTest_showsPlayMenu, 10)) << run.errors();
  run.press("Return");  // the first gimmick
  closeDuringTheWipe();
  EXPECT_EQ(QVTest_scoreEntries(run.read("qv-scores.txt")).size(), 1u) << run.errors();
}

TEST_F(Program041Test, TheUsageTextEndsWithStatusZero) { expectUsage(); }

TEST_F(Program041Test, WithoutTheMainDatafileHereItEndsWithStatusOne) {
  std::filesystem::remove(run.file("qv.dat"));
  ASSERT_TRUE(run.start());
  EXPECT_EQ(run.waitForExit(20), 1);
  EXPECT_EQ(run.errors(), "QUARVEN fatal error: Could not load datafile qv.dat\n");
}

// qv and qv041 side by side, each started in its own folder: each records
// its own replay form and keeps its files there, and each refuses the
// other's recording.
TEST_F(Program041Test, ASkinThatCannotLoadGivesWayToTheDefaultOrTheOneInUse) {
  checkSkinsThatCannotLoad(2);
}

TEST_F(Program041Test, BesideQvEachKeepsItsOwnFilesAndRefusesTheOthersReplays) {
  const std::string here041 = run.file("qv041"), here045 = run.file("qv");
  QVTest_copyGameAssets(QV_GAME_DIR_PATH, here041);
  std::filesystem::create_directory(here045);
  run.folder.write("qv041/qv.ini", "AutoRecord=1\n");
  run.folder.write("qv/qv.ini", "rec=1\nSkin=default.skin\n");

  const auto playAGame = [&](const std::string& program, const std::string& folder) {
    run.program = program;
    run.workFolder = folder;
    startToTitle();
    run.pressAll({"Return", "Return"});  // Play, and the menu's first choice
    QVTest_sleepMs(2000);
    for (const char* key : {"Left", "Up", "Right", "Up"}) run.press(key);
    quitGame();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (QVTempFolder::read(folder + "/qv-scores.txt").empty() && std::chrono::steady_clock::now() < deadline) {
      QVTest_sleepMs(100);
    }
    closeResultPage();
    leavePlayMenu();
    exitFromTitle();
  };
  playAGame(QV_PROGRAM_PATH, here041);
  playAGame(QV_OTHER_PROGRAM_PATH, here045);

  EXPECT_EQ(QVTest_replayStamp(QVTempFolder::read(here041 + "/demo.qvm")), QV_REPLAY_VERSION_041);
  EXPECT_EQ(QVTest_replayStamp(QVTempFolder::read(here045 + "/demo.qvm")), QV_REPLAY_VERSION);
  EXPECT_EQ(QVTest_scoreEntries(QVTempFolder::read(here041 + "/qv-scores.txt")).size(), 1u);
  EXPECT_EQ(QVTest_scoreEntries(QVTempFolder::read(here045 + "/qv-scores.txt")).size(), 1u);

  const auto refuses = [&](const std::string& program, const std::string& folder, const std::string& replay) {
    run.program = program;
    run.workFolder = folder;
    ASSERT_TRUE(run.start({replay}));
    ASSERT_TRUE(run.findWindow()) << run.errors();
    ASSERT_TRUE(run.waitForScreen(QVTest_showsMismatch, 20)) << program << run.errors();
    run.press("Return");
    // qv041 goes back to its Play menu, qv to its title.
    if (program == QV_PROGRAM_PATH) leavePlayMenu();
    exitFromTitle();
  };
  refuses(QV_PROGRAM_PATH, here041, here045 + "/demo.qvm");
  refuses(QV_OTHER_PROGRAM_PATH, here045, here041 + "/demo.qvm");

  std::vector<std::string> files041 = assets;
  files041.insert(files041.end(), {"qv.ini", "demo.qvm", "qv-scores.txt"});
  EXPECT_EQ(namesIn(here041), sorted(files041));
  EXPECT_EQ(namesIn(here045), sorted({"qv.ini", "demo.qvm", "qv-scores.txt"}));
  // Nothing more in either scores file: the refused replays were not played.
  EXPECT_EQ(QVTest_scoreEntries(QVTempFolder::read(here041 + "/qv-scores.txt")).size(), 1u);
  EXPECT_EQ(QVTest_scoreEntries(QVTempFolder::read(here045 + "/qv-scores.txt")).size(), 1u);
}

}  // namespace
