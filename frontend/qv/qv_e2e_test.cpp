// The program end to end: the built qv in a real window of a private X
// server, driven by real key events, judged by what it shows, writes and
// plays.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/game.h"
#include "frontend/program/test_program.h"
#include "options/table.h"
#include "result/value_name.h"
#include "runner/input.h"
#include "runner/replay.h"

namespace {

using Pixel = QVTestImage::Pixel;

// Scancode of J.
constexpr int8_t SCANCODE_J = 10;

std::string valueName(QVOpt row, int value) {
  std::string name;
  QVResult_appendValueName(&name, row, value);
  return name;
}

// The settings a test starts from: the defaults, with some rows set.
std::string settings(std::initializer_list<std::pair<const char*, int>> rows, const char* skin = "default.skin") {
  std::string text;
  for (const auto& [code, value] : rows) text += std::string(code) + "=" + std::to_string(value) + "\n";
  return text + "Skin=" + skin + "\n";
}

struct ProgramTest : QVProgramTest {
  ProgramTest() : QVProgramTest(QV_PROGRAM_PATH) {}

  // From the title to the options menu, where Right changes the first
  // row's value and Enter leaves.
  void changeTheFirstOption() {
    run.pressAll({"Right", "Right", "Return"});  // "Options..."
    QVTest_sleepMs(500);
    run.pressAll({"Right", "Return"});
  }
};

TEST_F(ProgramTest, StartsOnTheTitleAndExits) {
  startToTitle();
  const QVTestImage title = run.screenshot();
  ASSERT_GT(title.width, 0);
  const std::vector<bool> play = QVTest_selectedTitleItem(title);
  run.press("Escape");
  // Esc selects "Exit" without choosing it: another item, the title still up.
  EXPECT_TRUE(run.waitForScreen(
      [&](const QVTestImage& image) { return QVTest_showsTitle(image) && QVTest_selectedTitleItem(image) != play; }, 5));
  run.press("Return");
  EXPECT_EQ(run.waitForExit(10), 0) << run.errors();
  EXPECT_EQ(run.strayFiles({}), std::vector<std::string>{});
}

TEST_F(ProgramTest, PlaysAPresetAndAppendsItsResult) {
  startToTitle();
  // Play; from "Full Custom" Left and Up reach the fifth preset, "Square".
  run.press("Return");
  ASSERT_TRUE(run.waitForScreen(QVTest_showsPlayMenu, 10)) << run.errors();
  const size_t soundBefore = run.alsa.read().size();
  run.pressAll({"Left", "Up", "Return"});
  QVTest_sleepMs(2000);  // Ready, GO!
  for (const char* key : {"Left", "Left", "Up", "Right", "z", "Up", "x", "Right", "Right", "Up"}) run.press(key);
  quitGame();
  ASSERT_TRUE(waitForScores(1, 10)) << run.errors();
  closeResultPage();
  leavePlayMenu();
  exitFromTitle();

  const std::vector<std::string> entries = QVTest_scoreEntries(run.read("qv-scores.txt"));
  ASSERT_EQ(entries.size(), 1u);
  // What sets "Square" apart from the default rules.
  EXPECT_NE(entries[0].find("Gluing: " + valueName(QV_OPT_GLUE, QV_GLUE_SQUARE)), std::string::npos) << entries[0];
  EXPECT_NE(entries[0].find(valueName(QV_OPT_LSCO, QV_LSCO_FIBONACCI) + " score:"), std::string::npos) << entries[0];
  EXPECT_NE(entries[0].find("Hold: " + valueName(QV_OPT_HOLD, QV_HOLD_RANDOM)), std::string::npos) << entries[0];
  EXPECT_NE(run.output().find("Result:"), std::string::npos);
  const std::string sound = run.alsa.read();
  ASSERT_GT(sound.size(), soundBefore);
  EXPECT_FALSE(QVTest_isSilent(sound.substr(soundBefore)));
  EXPECT_EQ(run.strayFiles({"qv-scores.txt"}), std::vector<std::string>{});
}

TEST_F(ProgramTest, ARecordedGamePlaysBackFromTheCommandLine) {
  run.folder.write("qv.ini", settings({{"rec", 1}}));
  startToTitle();
  run.pressAll({"Return", "Return"});  // Play, "Full Custom"
  QVTest_sleepMs(2000);
  // Hard drops until the stack tops out.
  for (int drop = 0; drop < 60 && QVTest_scoreEntries(run.read("qv-scores.txt")).empty(); ++drop) run.press("Up", 60, 120);
  ASSERT_TRUE(waitForScores(1, 10)) << run.errors();
  closeResultPage();
  leavePlayMenu();
  exitFromTitle();

  ASSERT_TRUE(run.start({"demo.qvm"}));
  ASSERT_TRUE(run.findWindow()) << run.errors();
  // Straight into the game: the results come without a key pressed.
  ASSERT_TRUE(waitForScores(2, 30)) << run.errors();
  closeResultPage();
  exitFromTitle();
  const std::vector<std::string> entries = QVTest_scoreEntries(run.read("qv-scores.txt"));
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(QVTest_withoutDate(entries[1]), QVTest_withoutDate(entries[0]));
}

struct UnusableReplay {
  const char* name;
  std::string contents;
  std::string reason;  // on standard error
  bool written = true;
};

void PrintTo(const UnusableReplay& c, std::ostream* out) { *out << c.name; }

class ProgramReplayTest : public ProgramTest, public testing::WithParamInterface<UnusableReplay> {};

TEST_P(ProgramReplayTest, ShowsTheMismatchThenTheTitle) {
  if (GetParam().written) run.folder.write("bad.qvm", GetParam().contents);
  ASSERT_TRUE(run.start({"bad.qvm"}));
  ASSERT_TRUE(run.findWindow()) << run.errors();
  ASSERT_TRUE(run.waitForScreen(QVTest_showsMismatch, 20)) << run.errors();
  run.press("Return");
  exitFromTitle();
  EXPECT_EQ(run.read("qv-scores.txt"), "");
  EXPECT_NE(run.errors().find("Replay refused: " + GetParam().reason), std::string::npos) << run.errors();
}

std::string replayFile(uint32_t stamp, char fill) { return QVTest_replayFile(stamp, fill, QV_REPLAY_HEADER_SIZE); }

constexpr uint32_t RELEASE_041_STAMP = 20071127;

INSTANTIATE_TEST_SUITE_P(Files, ProgramReplayTest,
                         testing::Values(UnusableReplay{"other_release", replayFile(RELEASE_041_STAMP, '\0'),
                                                        "version stamp 20071127 is another release's"},
                                         UnusableReplay{"damaged", replayFile(QV_REPLAY_VERSION, '\xff'),
                                                        "state is out of range"},
                                         UnusableReplay{"empty", "", "the file ends after 0 of the 727 bytes"},
                                         UnusableReplay{"random_bytes", replayFile(1734439522, '\x5a'),
                                                        "not a replay (it begins with 1734439522"},
                                         UnusableReplay{"missing", "", "bad.qvm not found\n", false}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(ProgramTest, OptionsAreSavedAndReadBackOnTheNextStart) {
  startToTitle();
  changeTheFirstOption();
  exitFromTitle();
  const std::string changed = "gimm=" + std::to_string(QV_GIMMICK_LINES) + "\n";
  EXPECT_NE(run.read("qv.ini").find(changed), std::string::npos) << run.read("qv.ini");

  // The next start reads it: leaving the menu unchanged saves it again.
  startToTitle();
  run.pressAll({"Right", "Right", "Return"});
  QVTest_sleepMs(500);
  run.press("Return");
  exitFromTitle();
  EXPECT_NE(run.read("qv.ini").find(changed), std::string::npos) << run.read("qv.ini");
  EXPECT_EQ(run.strayFiles({"qv.ini"}), std::vector<std::string>{});
}

// The last row, "Display mode", reached from the first by Up: a new mode,
// whose back buffer and tiles the next skin load builds again.
TEST_F(ProgramTest, ADisplayModeChangedInTheOptionsTakesEffectAndAGameRuns) {
  startToTitle();
  run.pressAll({"Right", "Right", "Return"});
  QVTest_sleepMs(500);
  run.pressAll({"Up", "Left", "Return"});
  run.window.clear();
  ASSERT_TRUE(run.findWindow()) << run.errors();
  run.fullScreenCrop = "800x600+112+84";  // on the private server's 1024 x 768
  ASSERT_TRUE(run.waitForScreen(QVTest_showsTitle, 10)) << run.errors();
  EXPECT_NE(run.read("qv.ini").find("wndw=0\n"), std::string::npos) << run.read("qv.ini");
  run.pressAll({"Return", "Return"});
  QVTest_sleepMs(2000);
  run.pressAll({"Up", "Up"});
  quitGame();
  ASSERT_TRUE(waitForScores(1, 10)) << run.errors();
  closeResultPage();
  leavePlayMenu();
  exitFromTitle();
}

TEST_F(ProgramTest, AReboundKeyIsSavedAndMovesThePiece) {
  run.folder.write("qv.ini", settings({{"rec", 1}}));
  startToTitle();
  run.pressAll({"Left", "Left", "Return"});  // from "Play" past "Exit" to "Game Keys..."
  QVTest_sleepMs(500);
  // Row 2 is Left: J for it, then Esc ends the capture and the screen.
  run.pressAll({"Down", "Down", "Return", "j", "Escape", "Escape"});
  ASSERT_TRUE(run.waitForScreen(QVTest_showsTitle, 10));
  QVBindings bindings{};
  const std::string keyFile = run.read(QV_KEY_FILE);
  QVKeyFile_decode(&bindings, std::span(reinterpret_cast<const uint8_t*>(keyFile.data()), keyFile.size()));
  EXPECT_EQ(keyFile.size(), QV_KEY_FILE_SIZE);
  EXPECT_EQ(bindings[0][2], (QVKeyBinding{-1, -1, SCANCODE_J}));

  run.pressAll({"Return", "Return"});  // Play, "Full Custom"
  QVTest_sleepMs(2000);
  run.pressAll({"j", "j", "j"});
  quitGame();
  ASSERT_TRUE(waitForScores(1, 10)) << run.errors();
  closeResultPage();
  leavePlayMenu();
  exitFromTitle();

  // The recording saw J as Left, and the piece shifted left.
  QVGame game{};
  QVReplay* replay = QVReplay_open(run.file("demo.qvm").c_str(), &game);
  ASSERT_NE(replay, nullptr);
  int leftShifts = 0;
  QVMove move{};
  for (int32_t keys; (keys = QVReplay_readFrame(replay, &move)) >= 0; move = {}) {
    leftShifts += (keys & QV_KEY_LEFT) && move.shift < 0;
  }
  QVReplay_close(replay);
  EXPECT_GE(leftShifts, 3);
}

TEST_F(ProgramTest, AWindowClosedDuringAGameLeavesThroughTheTitle) {
  run.folder.write("qv.ini", settings({{"rec", 1}}));
  startToTitle();
  run.pressAll({"Return", "Return"});
  QVTest_sleepMs(2000);
  run.pressAll({"Left", "Up", "Right"});
  ASSERT_TRUE(run.requestClose());
  EXPECT_EQ(run.waitForExit(10), 0) << run.errors();
  // No results for a closed game, and its recording is whole.
  EXPECT_EQ(run.read("qv-scores.txt"), "");
  QVGame game{};
  QVReplay* replay = QVReplay_open(run.file("demo.qvm").c_str(), &game);
  ASSERT_NE(replay, nullptr);
  QVMove move{};
  int frames = 0;
  while (QVReplay_readFrame(replay, &move) >= 0) ++frames;
  QVReplay_close(replay);
  EXPECT_GT(frames, 60);
  EXPECT_EQ(run.strayFiles({"qv.ini", "demo.qvm"}), std::vector<std::string>{});
}

// The wipe after a game paints the well's colour over a well whose empty
// cells show the background: the window closed while it runs ends the
// program at once, with the game on record.
TEST_F(ProgramTest, AWindowClosedDuringTheWipeEndsTheProgramWithTheResult) {
  run.folder.write("qv.ini", settings({}, "test.skin"));
  run.folder.write("test.skin", QVTest_wipeSkin());
  startToTitle();
  run.pressAll({"Return", "Return"});  // Play, "Full Custom"
  closeDuringTheWipe();
  EXPECT_EQ(QVTest_scoreEntries(run.read("qv-scores.txt")).size(), 1u) << run.errors();
}

TEST_F(ProgramTest, TheUsageTextEndsWithStatusZero) { expectUsage(); }

// An X server resets when its last client leaves, and drops a connection
// that comes meanwhile: a start whose first connection is dropped so tries
// again and goes on, here to the usage in the box.
TEST_F(ProgramTest, AStartWhoseConnectionIsDroppedTriesAgain) {
  const std::string preload = std::string("LD_PRELOAD=") + QV_KEEP_MODULES_PATH + ":" + QV_DROP_FIRST_DISPLAY_PATH;
  ASSERT_TRUE(run.start({"--help"}, {preload}));
  EXPECT_EQ(run.waitForExit(20), 0) << run.errors();
  EXPECT_EQ(run.errors(), "Usage: qv [DEMOFILE]\n");
}

// A copy of the game folder, without the file named leftOut if any.
void copyGame(const std::string& to, const std::string& leftOut) {
  std::filesystem::create_directory(to);
  for (const auto& entry : std::filesystem::directory_iterator(QV_GAME_DIR_PATH)) {
    const std::string name = entry.path().filename().string();
    if (name != leftOut) std::filesystem::copy(entry.path(), to + "/" + name);
  }
}

TEST_F(ProgramTest, AnInstalledGameKeepsItsFilesInThePerUserFolder) {
  const std::string copy = run.file("game");
  copyGame(copy, "");
  std::ofstream(copy + "/installed.ini") << "";
  run.program = copy + "/qv";
  startToTitle({}, {"-XDG_DATA_HOME"});
  changeTheFirstOption();
  exitFromTitle();
  const std::string settings = run.read(".local/share/Velmora/quarven/qv.ini");
  EXPECT_NE(settings.find("gimm=" + std::to_string(QV_GIMMICK_LINES) + "\n"), std::string::npos) << settings;
  EXPECT_FALSE(std::filesystem::exists(run.file("qv.ini")));
}

// Without the background image a game's start shows a box: X, which
// started the game from the Play menu, is let go while the box has the
// keyboard. The game takes X as released until it is let go, so the result
// page closes on Enter and no game starts by itself after it.
TEST_F(ProgramTest, AKeyLetGoInABoxIsNotHeldAfterIt) {
  const std::string copy = run.file("game");
  copyGame(copy, "qvbg.jpg");
  run.program = copy + "/qv";
  const std::string message = "Background image \"qvbg.jpg\" not found.\n";
  const auto boxes = [&] {
    size_t count = 0;
    for (size_t at = run.errors().find(message); at != std::string::npos; at = run.errors().find(message, at + 1)) {
      ++count;
    }
    return count;
  };
  startToTitle();
  run.press("Return");
  ASSERT_TRUE(run.waitForScreen(QVTest_showsPlayMenu, 10)) << run.errors();
  const size_t before = boxes();
  ASSERT_EQ(QVTest_shell("timeout 5 xdotool keydown x"), 0);
  for (int wait = 0; wait < 100 && boxes() == before; ++wait) QVTest_sleepMs(100);
  ASSERT_EQ(boxes(), before + 1) << run.errors();
  ASSERT_TRUE(run.releaseInBox("x"));
  QVTest_sleepMs(2000);  // Ready, GO!
  quitGame();
  ASSERT_TRUE(waitForScores(1, 10)) << run.errors();
  closeResultPage();
  ASSERT_TRUE(run.waitForScreen(QVTest_showsPlayMenu, 10)) << "the result page stayed";
  QVTest_sleepMs(2500);
  EXPECT_TRUE(QVTest_showsPlayMenu(run.screenshot())) << "a game started by itself";
  leavePlayMenu();
  exitFromTitle();
  EXPECT_EQ(QVTest_scoreEntries(run.read("qv-scores.txt")).size(), 1u);
}

TEST_F(ProgramTest, WithoutTheMainDatafileItEndsWithStatusOne) {
  const std::string copy = run.file("game");
  copyGame(copy, "qv.dat");
  run.program = copy + "/qv";
  ASSERT_TRUE(run.start());
  EXPECT_EQ(run.waitForExit(20), 1);
  EXPECT_EQ(run.errors(), "QUARVEN fatal error: Could not load datafile qv.dat\n");
}

// Whatever stands in the main datafile's place is refused at once, saying
// why, and the game ends as without it.
TEST_F(ProgramTest, WhatIsNotTheMainDatafileEndsWithStatusOneWithoutWaiting) {
  for (const QVHostileCase& c : {QV_HOSTILE_CASES[0], QV_HOSTILE_CASES[1]}) {
    const std::string copy = run.file(std::string("game-") + (c.kind == QVHostileKind::FIFO ? "fifo" : "folder"));
    copyGame(copy, "qv.dat");
    ASSERT_TRUE(QVHostile_make(c.kind, copy + "/qv.dat", "", 0)) << c.what;
    run.program = copy + "/qv";
    std::filesystem::remove(run.file("stderr.txt"));
    ASSERT_TRUE(run.start()) << c.what;
    EXPECT_EQ(run.waitForExit(20), 1) << c.what;
    const std::string errors = run.errors();
    EXPECT_NE(errors.find("/qv.dat: not a regular file\n"), std::string::npos) << c.what << ": " << errors;
    EXPECT_NE(errors.find("QUARVEN fatal error: Could not load datafile qv.dat\n"), std::string::npos) << errors;
  }
}

// A damaged main datafile ends the game as a missing one does, saying
// which object is wrong; damaged sound effects leave the game without them.
TEST_F(ProgramTest, ADamagedMainDatafileEndsWithStatusOneSayingWhy) {
  const std::string copy = run.file("game");
  copyGame(copy, "qv.dat");
  const std::string bytes = QVTempFolder::read(std::string(QV_GAME_DIR_PATH) + "/qv.dat");
  std::ofstream(copy + "/qv.dat", std::ios::binary) << bytes.substr(0, bytes.size() / 2);
  run.program = copy + "/qv";
  ASSERT_TRUE(run.start());
  EXPECT_EQ(run.waitForExit(20), 1);
  const std::string errors = run.errors();
  EXPECT_NE(errors.find("/qv.dat refused: object "), std::string::npos) << errors;
  EXPECT_NE(errors.find("QUARVEN fatal error: Could not load datafile qv.dat\n"), std::string::npos) << errors;
}

TEST_F(ProgramTest, DamagedSoundEffectsStillReachTheTitleWithOneMessage) {
  const std::string copy = run.file("game");
  copyGame(copy, "sound.dat");
  const std::string bytes = QVTempFolder::read(std::string(QV_GAME_DIR_PATH) + "/sound.dat");
  std::ofstream(copy + "/sound.dat", std::ios::binary) << bytes.substr(0, bytes.size() / 3);
  run.program = copy + "/qv";
  startToTitle();
  const std::string errors = run.errors();
  const size_t at = errors.find("/sound.dat refused: ");
  EXPECT_NE(at, std::string::npos) << errors;
  EXPECT_EQ(errors.find("refused", at + 20), std::string::npos) << errors;
  exitFromTitle();
}

struct StartFailure {
  const char* name;
  std::string settings;
  std::string skin;
  std::vector<std::string> env;
  std::string message;
};

void PrintTo(const StartFailure& c, std::ostream* out) { *out << c.name; }

class ProgramStartTest : public ProgramTest, public testing::WithParamInterface<StartFailure> {};

TEST_P(ProgramStartTest, SaysWhyAndEndsWithStatusOne) {
  const StartFailure& failure = GetParam();
  if (!failure.settings.empty()) run.folder.write("qv.ini", failure.settings);
  // The default skin is the one that fails: none stands in for it.
  if (!failure.skin.empty()) run.folder.write("default.skin", failure.skin);
  ASSERT_TRUE(run.start({}, failure.env));
  EXPECT_EQ(run.waitForExit(20), 1);
  // The message, once.
  const size_t at = run.errors().find(failure.message);
  EXPECT_NE(at, std::string::npos) << run.errors();
  EXPECT_EQ(run.errors().find(failure.message, at + 1), std::string::npos) << run.errors();
}

INSTANTIATE_TEST_SUITE_P(
    Failures, ProgramStartTest,
    testing::Values(
        StartFailure{"default_skin_without_blocks_image", settings({}), "qvblocksSRS=missing-blocks.bmp\n", {},
                     "Blocks image \"missing-blocks.bmp\" not found.\n"},
        StartFailure{"no_display", "", "", {"-DISPLAY"}, "qv: could not start the Allegro library"},
        // Tried again for about a second, then said once.
        StartFailure{"no_server", "", "", {"DISPLAY=:65000"}, "qv: could not start the Allegro library"}),
    [](const auto& test) { return std::string(test.param.name); });

constexpr const char* BROKEN_SKIN = "qvblocksSRS=missing-blocks.bmp\nwndW=1024\nwndH=768\n";

// A saved skin that can no longer be had gives way to the default one at
// every start, saying so, and a game runs on it; the settings keep it.
TEST_F(ProgramTest, ASavedSkinThatCannotLoadGivesWayToTheDefault) {
  run.folder.write("qv.ini", settings({}, "broken.skin"));
  run.folder.write("broken.skin", BROKEN_SKIN);
  // Started in the game's folder, where the default skin is.
  std::filesystem::copy_file(std::string(QV_GAME_DIR_PATH) + "/default.skin", run.file("default.skin"));
  for (int start = 0; start < 2; ++start) {
    startToTitle();
    EXPECT_EQ(run.screenshot().width, 800) << "the default skin's window";
    run.pressAll({"Return", "Return"});  // Play, "Full Custom"
    QVTest_sleepMs(2000);
    quitGame();
    ASSERT_TRUE(waitForScores(static_cast<size_t>(start) + 1, 10)) << run.errors();
    closeResultPage();
    leavePlayMenu();
    exitFromTitle();
  }
  const std::string errors = run.errors();
  const std::string word = "Skin \"broken.skin\" could not be loaded; using the default \"default.skin\" instead\n";
  const size_t first = errors.find(word);
  ASSERT_NE(first, std::string::npos) << errors;
  EXPECT_NE(errors.find(word, first + 1), std::string::npos) << errors;
  EXPECT_NE(errors.find("Blocks image \"missing-blocks.bmp\" not found.\n"), std::string::npos) << errors;
  EXPECT_NE(run.read("qv.ini").find("Skin=broken.skin\n"), std::string::npos) << run.read("qv.ini");
}

// One chosen from the menu that cannot load keeps the skin in use, in its
// own window, and the settings as they were.
TEST_F(ProgramTest, AChosenSkinThatCannotLoadKeepsTheSkinInUse) {
  run.folder.write("broken.skin", BROKEN_SKIN);
  startToTitle();
  QVTest_chooseSkin(run, 3, run.file("broken.skin"));
  run.window.clear();
  ASSERT_TRUE(run.findWindow()) << run.errors();
  ASSERT_TRUE(run.waitForScreen(QVTest_showsTitle, 15)) << run.errors();
  EXPECT_EQ(run.screenshot().width, 800);
  const std::string word =
      "Skin \"" + run.file("broken.skin") + "\" could not be loaded; keeping \"default.skin\" instead\n";
  EXPECT_NE(run.errors().find(word), std::string::npos) << run.errors();
  run.pressAll({"Return", "Return"});  // Play, "Full Custom"
  QVTest_sleepMs(2000);
  quitGame();
  ASSERT_TRUE(waitForScores(1, 10)) << run.errors();
  closeResultPage();
  leavePlayMenu();
  exitFromTitle();
  EXPECT_EQ(run.read("qv.ini").find("broken"), std::string::npos) << run.read("qv.ini");
}

// The skin is read before the first mode is set, when no colour depth is
// in force yet; the notice must still show the skin's well colour.
TEST_F(ProgramTest, TheNoticeShowsTheSkinsColoursAtTheScreensDepth) {
  run.folder.write("qv.ini", settings({}, "test.skin"));
  run.folder.write("test.skin", "pfbgcolor=#3366cc\npfcolor=#ffcc00\n");
  ASSERT_TRUE(run.start());
  ASSERT_TRUE(run.findWindow()) << run.errors();
  EXPECT_TRUE(run.waitForScreen(
      [](const QVTestImage& image) {
        return image.at(4, 4) == Pixel{51, 102, 204} && image.count(16, 532, 700, 580, Pixel{255, 204, 0}) > 100;
      },
      5));
  exitFromTitle();
}

struct WindowSize {
  const char* name;
  const char* skin;
};

void PrintTo(const WindowSize& c, std::ostream* out) { *out << c.name; }

class ProgramWindowSizeTest : public ProgramTest, public testing::WithParamInterface<WindowSize> {};

// A window of a size no display has would end the program in the X server.
TEST_P(ProgramWindowSizeTest, AnUnusableSizeFromTheSkinFallsBackToTheDefault) {
  run.folder.write("qv.ini", settings({}, "test.skin"));
  run.folder.write("test.skin", GetParam().skin);
  startToTitle();
  const QVTestImage title = run.screenshot();
  EXPECT_EQ(title.width, 800);
  EXPECT_EQ(title.height, 600);
  EXPECT_NE(run.errors().find("ignoring window size"), std::string::npos) << run.errors();
  exitFromTitle();
}

INSTANTIATE_TEST_SUITE_P(Sizes, ProgramWindowSizeTest,
                         testing::Values(WindowSize{"zero_width", "wndW=0\nwndH=600\n"},
                                         WindowSize{"negative_height", "wndW=800\nwndH=-600\n"},
                                         WindowSize{"huge", "wndW=40000\nwndH=40000\n"}),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
