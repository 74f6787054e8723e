// What the end-to-end tests of every program look for: the title, a menu
// screen, the replay-mismatch screen, the entries of the scores file, and
// a fixture that starts the program, drives it to the title and out.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "files/test_hostile_files.h"
#include "frontend/program/test_program_run.h"

inline constexpr QVTestImage::Pixel QV_TEST_WHITE = {255, 255, 255};
inline constexpr QVTestImage::Pixel QV_TEST_BLACK = {0, 0, 0};
// The title's items beside the selected one.
inline constexpr QVTestImage::Pixel QV_TEST_TITLE_NEIGHBOUR = {221, 153, 85};
// The default skin's highlight, under a menu's selected item.
inline constexpr QVTestImage::Pixel QV_TEST_HIGHLIGHT = {255, 255, 204};
inline constexpr int QV_TEST_TITLE_ITEMS_TOP = 400;
inline constexpr int QV_TEST_TITLE_ITEMS_BOTTOM = 430;

// The title: its selected item in white at the middle, its neighbours on
// both sides.
inline bool QVTest_showsTitle(const QVTestImage& image) {
  const int middle = image.width / 2;
  const int top = QV_TEST_TITLE_ITEMS_TOP, bottom = QV_TEST_TITLE_ITEMS_BOTTOM;
  return image.count(middle - 60, top, middle + 60, bottom, QV_TEST_WHITE) > 20 &&
         image.count(middle - 230, top, middle - 90, bottom, QV_TEST_TITLE_NEIGHBOUR) > 20 &&
         image.count(middle + 90, top, middle + 230, bottom, QV_TEST_TITLE_NEIGHBOUR) > 20;
}

// The selected title item's pixels, to tell one item from another.
inline std::vector<bool> QVTest_selectedTitleItem(const QVTestImage& image) {
  std::vector<bool> mask;
  for (int y = QV_TEST_TITLE_ITEMS_TOP; y <= QV_TEST_TITLE_ITEMS_BOTTOM; ++y) {
    for (int x = image.width / 2 - 80; x <= image.width / 2 + 80; ++x) mask.push_back(image.at(x, y) == QV_TEST_WHITE);
  }
  return mask;
}

// A menu screen of the default skin: white, black text, one item on the
// highlight colour.
inline bool QVTest_showsPlayMenu(const QVTestImage& image) {
  return image.at(4, 4) == QV_TEST_WHITE && image.count(0, 130, 799, 400, QV_TEST_HIGHLIGHT) > 500;
}

// The replay-mismatch screen: black text on white from x = 100 down.
inline bool QVTest_showsMismatch(const QVTestImage& image) {
  return image.at(4, 4) == QV_TEST_WHITE && image.count(100, 100, 700, 240, QV_TEST_BLACK) > 300 &&
         image.count(0, 130, 799, 400, QV_TEST_HIGHLIGHT) == 0;
}

// The result page: "GAME OVER" at the top middle, the help line at the
// bottom, on the default skin's white.
inline bool QVTest_showsResultPage(const QVTestImage& image) {
  return image.at(4, 4) == QV_TEST_WHITE && image.count(300, 35, 500, 75, QV_TEST_BLACK) > 50 &&
         image.count(150, image.height - 45, 650, image.height - 5, QV_TEST_BLACK) > 50;
}

// Not the Play menu and not the title: the file chooser over the menu.
inline bool QVTest_showsChooser(const QVTestImage& image) {
  return !QVTest_showsPlayMenu(image) && !QVTest_showsTitle(image);
}

// The first four bytes of a replay: its release's stamp.
inline uint32_t QVTest_replayStamp(const std::string& replay) {
  uint32_t stamp = 0;
  for (size_t i = 0; i < 4 && i < replay.size(); ++i) stamp = stamp << 8 | static_cast<uint8_t>(replay[i]);
  return stamp;
}

// The text from each start to the next, without the newlines that end it.
inline std::vector<std::string> QVTest_entriesAt(const std::string& scores, const std::vector<size_t>& starts) {
  std::vector<std::string> entries;
  for (size_t i = 0; i < starts.size(); ++i) {
    const size_t end = i + 1 < starts.size() ? starts[i + 1] : scores.size();
    std::string entry = scores.substr(starts[i], end - starts[i]);
    while (!entry.empty() && entry.back() == '\n') entry.pop_back();
    entries.push_back(entry);
  }
  return entries;
}

// The entries of a scores file, each one report (and, for release 0.45,
// its summary), without the blank lines between them. Each begins on a
// line "Result:" followed by a blank one.
inline std::vector<std::string> QVTest_scoreEntries(const std::string& scores) {
  const std::string start = "Result:\n\n";
  std::vector<size_t> starts;
  for (size_t at = scores.find(start); at != std::string::npos; at = scores.find(start, at + 1)) {
    if (at == 0 || scores[at - 1] == '\n') starts.push_back(at);
  }
  return QVTest_entriesAt(scores, starts);
}

// An entry without its date line, the one thing a replay cannot repeat.
inline std::string QVTest_withoutDate(const std::string& entry) {
  std::string kept;
  size_t start = 0;
  while (start < entry.size()) {
    size_t end = entry.find('\n', start);
    if (end == std::string::npos) end = entry.size();
    const std::string line = entry.substr(start, end - start);
    if (line.rfind("on ", 0) != 0) kept += line + "\n";
    start = end + 1;
  }
  return kept;
}

inline bool QVTest_isSilent(const std::string& sound) {
  for (char c : sound) {
    if (c != 0) return false;
  }
  return true;
}

// A replay file: a version stamp, then headerSize + 40 bytes of fill.
inline std::string QVTest_replayFile(uint32_t stamp, char fill, size_t headerSize) {
  std::string bytes(headerSize + 40, fill);
  for (int i = 0; i < 4; ++i) bytes[static_cast<size_t>(i)] = static_cast<char>(stamp >> (24 - 8 * i));
  return bytes;
}

// The assets of a game folder (every file but the programs) copied into
// another, for a program that opens them by plain names where it starts.
// Their names.
inline std::vector<std::string> QVTest_copyGameAssets(const std::string& gameFolder, const std::string& to) {
  std::vector<std::string> names;
  std::filesystem::create_directories(to);
  for (const auto& entry : std::filesystem::directory_iterator(gameFolder)) {
    const auto permissions = entry.status().permissions();
    if (!entry.is_regular_file() || (permissions & std::filesystem::perms::owner_exec) != std::filesystem::perms::none) {
      continue;
    }
    const std::string name = entry.path().filename().string();
    std::filesystem::copy_file(entry.path(), to + "/" + name, std::filesystem::copy_options::overwrite_existing);
    names.push_back(name);
  }
  return names;
}

// A skin whose well shows the background through its empty cells and whose
// well colour, magenta, is nowhere else on the screen: only the wipe after
// a game paints it.
inline constexpr QVTestImage::Pixel QV_TEST_WIPE_COLOUR = {255, 0, 255};
inline std::string QVTest_wipeSkin() { return "transparentPF=1\npfbgcolor=#ff00ff\n"; }
inline bool QVTest_showsWipe(const QVTestImage& image) {
  return image.count(0, 0, image.width - 1, image.height - 1, QV_TEST_WIPE_COLOUR) > 200;
}

// A skin whose blocks image is not there.
inline constexpr const char* QV_TEST_BROKEN_SKIN = "qvblocksSRS=missing-blocks.bmp\n";

// From the title: "Skin...", `rights` presses of Right from "Play"; its
// chooser's name cleared and the path typed in its place.
inline void QVTest_chooseSkin(const QVProgramRun& run, int rights, const std::string& path) {
  for (int i = 0; i < rights; ++i) run.press("Right");
  run.press("Return");
  ASSERT_TRUE(run.waitForScreen(QVTest_showsChooser, 10)) << run.errors();
  QVTest_shell("timeout 20 xdotool key --delay 10 --repeat 300 BackSpace");
  QVTest_shell("timeout 20 xdotool type --delay 40 '" + path + "'");
  QVTest_sleepMs(200);
  run.press("Return");
}

// One program under test, started in its own folder and X server.
struct QVProgramTest : testing::Test {
  QVWatchdog watchdog{120};
  QVProgramRun run;

  explicit QVProgramTest(std::string programPath) : run(std::move(programPath)) {}
  void SetUp() override { ASSERT_TRUE(run.xvfb.ok()) << "no private X server"; }

  void startToTitle(const std::vector<std::string>& arguments = {}, const std::vector<std::string>& env = {}) {
    ASSERT_TRUE(run.start(arguments, env));
    ASSERT_TRUE(run.findWindow()) << run.errors();
    ASSERT_TRUE(run.waitForScreen(QVTest_showsTitle, 20)) << run.errors();
  }

  // From the title: Esc selects "Exit", Enter chooses it.
  void exitFromTitle() {
    ASSERT_TRUE(run.waitForScreen(QVTest_showsTitle, 15)) << run.errors();
    run.pressAll({"Escape", "Return"});
    EXPECT_EQ(run.waitForExit(10), 0) << run.errors();
  }

  // Esc moves to "Back", Enter takes it.
  void leavePlayMenu() {
    ASSERT_TRUE(run.waitForScreen(QVTest_showsPlayMenu, 10)) << run.errors();
    run.pressAll({"Escape", "Return"});
  }

  // Holding Esc opens the pause screen and, held on, leaves the game.
  void quitGame() const { run.press("Escape", 1500, 300); }

  // The result is written before its page opens, and the page takes only
  // keys pressed after its first poll: wait for the page, then close it.
  void closeResultPage() const {
    ASSERT_TRUE(run.waitForScreen(QVTest_showsResultPage, 10)) << run.errors();
    QVTest_sleepMs(300);
    run.press("Return");
  }

  // In a game of the wipe skin: hard drops until the stack tops out and the
  // wipe shows, then the close request, which ends the program well within
  // the time (a loaded machine and the sanitizers' exit included).
  void closeDuringTheWipe() {
    QVTest_sleepMs(2000);  // Ready, GO!
    bool wiping = false;
    for (int drop = 0; drop < 80 && !wiping; ++drop) {
      run.press("Up", 40, 20);
      wiping = QVTest_showsWipe(run.screenshot());
    }
    ASSERT_TRUE(wiping) << run.errors();
    ASSERT_TRUE(run.requestClose());
    EXPECT_EQ(run.waitForExit(5), 0) << run.errors();
  }

  // "--help" and "-h" answer on standard output and in the box (standard
  // error here) and end with status 0; without a display, standard output
  // alone answers, and nothing says the library could not start.
  void expectUsage() {
    const std::string usage = "Usage: qv [DEMOFILE]\n";
    for (const char* argument : {"--help", "-h"}) {
      for (const bool display : {true, false}) {
        const char* how = display ? "" : " without a display";
        std::filesystem::remove(run.file("stdout.txt"));
        std::filesystem::remove(run.file("stderr.txt"));
        ASSERT_TRUE(run.start({argument}, display ? std::vector<std::string>{} : std::vector<std::string>{"-DISPLAY"}));
        EXPECT_EQ(run.waitForExit(10), 0) << argument << how;
        EXPECT_EQ(run.output(), usage) << argument << how;
        EXPECT_EQ(run.errors(), display ? usage : "") << argument << how;
      }
    }
  }

  // How the program's scores file splits into entries.
  std::vector<std::string> (*scoreEntries)(const std::string& scores) = QVTest_scoreEntries;

  bool waitForScores(size_t entries, int seconds) const {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < deadline) {
      if (scoreEntries(run.read("qv-scores.txt")).size() >= entries) return true;
      QVTest_sleepMs(100);
    }
    return false;
  }
};

// A program of an older release, which opens every file by its plain name
// and so starts among a copy of the game's assets.
struct QVPlainNameProgramTest : QVProgramTest {
  std::string gameFolder;
  std::vector<std::string> assets;

  QVPlainNameProgramTest(std::string programPath, std::string assetFolder)
      : QVProgramTest(std::move(programPath)), gameFolder(std::move(assetFolder)) {}
  void SetUp() override {
    QVProgramTest::SetUp();
    assets = QVTest_copyGameAssets(gameFolder, run.folder.path);
  }

  // Hard drops until the stack tops out and the result is on record.
  void playToTheTop(size_t entries) {
    QVTest_sleepMs(2000);  // Ready, GO!
    for (int drop = 0; drop < 60 && scoreEntries(run.read("qv-scores.txt")).size() < entries; ++drop) {
      run.press("Up", 60, 120);
    }
    ASSERT_TRUE(waitForScores(entries, 10)) << run.errors();
  }

  // With "Record all games" on: "40 lines" (the Play menu's second item)
  // with a few pieces, left from the pause; from the menu, which opens on
  // it again, a second game played to the top; then out. Both results are
  // on record, and the second game in "demo.qvm".
  void playFortyLinesTwice() {
    run.folder.write("qv.ini", "AutoRecord=1\n");
    startToTitle();
    run.press("Return");  // Play
    ASSERT_TRUE(run.waitForScreen(QVTest_showsPlayMenu, 10)) << run.errors();
    run.pressAll({"Down", "Return"});  // "40 lines"
    QVTest_sleepMs(2000);              // Ready, GO!
    for (const char* key : {"Left", "Up", "z", "Right", "Up"}) run.press(key);
    quitGame();
    ASSERT_TRUE(waitForScores(1, 10)) << run.errors();
    closeResultPage();
    ASSERT_TRUE(run.waitForScreen(QVTest_showsPlayMenu, 10)) << run.errors();
    run.press("Return");
    playToTheTop(2);
    closeResultPage();
    leavePlayMenu();
    exitFromTitle();
    const std::vector<std::string> entries = scoreEntries(run.read("qv-scores.txt"));
    ASSERT_EQ(entries.size(), 2u);
    for (const std::string& entry : entries) EXPECT_NE(entry.find("40 lines"), std::string::npos) << entry;
  }

  // A skin that cannot load, saved in the settings: the program starts on
  // the default skin, twice; chosen from "Skin..." (`rights` from "Play"),
  // it leaves the skin in use. Each time a word says so.
  void checkSkinsThatCannotLoad(int rights) {
    run.folder.write("broken.skin", QV_TEST_BROKEN_SKIN);
    run.folder.write("qv.ini", "Skin=broken.skin\n");
    startToTitle();
    exitFromTitle();
    startToTitle();
    const std::string path = run.file("broken.skin");
    QVTest_chooseSkin(run, rights, path);
    ASSERT_TRUE(run.waitForScreen(QVTest_showsTitle, 15)) << run.errors();
    exitFromTitle();
    const std::string errors = run.errors();
    const std::string saved = "Skin \"broken.skin\" could not be loaded; using the default \"default.skin\" instead\n";
    const size_t first = errors.find(saved);
    ASSERT_NE(first, std::string::npos) << errors;
    EXPECT_NE(errors.find(saved, first + 1), std::string::npos) << errors;
    EXPECT_NE(errors.find("Skin \"" + path + "\" could not be loaded; keeping \"default.skin\" instead\n"),
              std::string::npos)
        << errors;
  }

  // The files written, and the assets beside them.
  std::vector<std::string> expectedFiles(std::vector<std::string> written) const {
    written.insert(written.end(), assets.begin(), assets.end());
    return written;
  }
};
