// Release 0.36's options menu and key screen on a memory screen with
// scripted keys and clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "files/test_hostile_files.h"
#include "files/test_temp_folder.h"
#include "frontend/screens/test_screens.h"
#include "releases/r036/ui/keys_screen036.h"
#include "releases/r036/ui/options/input036.h"
#include "releases/r036/ui/options/settings036.h"
#include "releases/r036/ui/options_menu036.h"
#include "releases/r041/ui/test_scroll_menu.h"

namespace {

using namespace QVScrollMenuTestNames;

// Each test queues its keys and looks first and then calls run, which plays them against the menu;
// the options are a member so that the changes made in place can be checked afterwards.
struct OptionsMenu036Test : QVScrollMenuScreenTest {
  QVOptions036 options = QV_DEFAULT_OPTIONS_036;

  void SetUp() override {
    QVScrollMenuScreenTest::SetUp();
    gameInput.bindings[0][12] = {-1, -1, 100};
    gameInput.bindings[1].fill(QV_NO_BINDING_036);
  }
  void run() {
    runMenu([this] { QVOptions036_runMenu(&options, QV_INI_NAME_036); });
  }
};

TEST_F(OptionsMenu036Test, OpensOnTheFirstRowWithItsTextsAndNoHelpStrip) {
  look([] {
    EXPECT_TRUE(showsText("QUARVEN > Options", 16, 32, textColor, bgColor));
    EXPECT_TRUE(showsText("Up/Down: select; Left/Right change; Rotate: exit", 16, 522, textColor, bgColor));
    EXPECT_TRUE(showsText("(Saved to qv.ini)", 16, 552, textColor, bgColor));
    EXPECT_EQ(pixel(80, slotTop(0)), textColor) << "the selected row's frame";
    EXPECT_TRUE(showsText("Well width", 88, slotTextY(0), textColor, hiliteColor));
    EXPECT_TRUE(showsText("10", 280, slotTextY(0), textColor, hiliteColor));
    EXPECT_TRUE(showsText("Max entry delay", 88, slotTextY(4), textColor, bgColor));
    EXPECT_TRUE(showsText("Off", 280, slotTextY(4), textColor, bgColor));
    EXPECT_TRUE(showsText("Scoring", 88, slotTextY(14), textColor, bgColor));
    EXPECT_TRUE(filled(80, 484, 479, 507, bgColor)) << "no help strip";
    // The thumb from 124 to 246 of the 312-pixel track.
    EXPECT_EQ(pixel(480, 100), 0);
    // With 15 of 38 rows visible the thumb is 312 x 15 / 38 = 123 pixels tall, so it ends at 124 +
    // 123 - 1 = 246 and the bare track starts at 247.
    EXPECT_TRUE(filled(481, 124, 502, 246, darkGrey()));
    EXPECT_EQ(pixel(490, 247), lightGrey());
  });
  run();
}

// Up from row 0 wraps to row 37, which scrolls the list to 37 - 14 = 23; Right then steps the
// display option past its last index to 0.
TEST_F(OptionsMenu036Test, UpFromTheTopShowsTheLastRowsAndRightWrapsAnIndex) {
  press(UP);
  press(RIGHT);
  look([] {
    EXPECT_TRUE(showsText("Display (after restart)", 88, slotTextY(14), textColor, hiliteColor));
    EXPECT_TRUE(showsText("Full screen", 280, slotTextY(14), textColor, hiliteColor));
    EXPECT_TRUE(showsText("Soft drop speed", 88, slotTextY(0), textColor, bgColor)) << "row 23 first";
    // With row 23 first, the thumb starts 312 x 23 / 38 = 188 pixels down, at 124 + 188 = 312, and
    // reaches the track's end at 435.
    EXPECT_TRUE(filled(481, 312, 502, 435, darkGrey()));
  });
  run();
  EXPECT_EQ(options[QV_OPT036_WINDOWED], 0);
  // The line end before and the "Skin=" after make this match a whole line in its right place in
  // the file.
  EXPECT_NE(saved().find("\nWindowed=0\nSkin="), std::string::npos);
  // One sound a key: shift_wav for the move, rotate_wav for the change, line_wav for leaving.
  EXPECT_EQ(sounds.played, (std::vector<QVPlayedSound>{{"shift_wav", 128}, {"rotate_wav", 96}, {"line_wav", 128}}));
}

TEST_F(OptionsMenu036Test, AnOverriddenRowShowsItsReasonInGreyAndKeepsItsIndex) {
  options[QV_OPT036_LOCKDOWN] = 0;  // Classic
  // One press a row from row 0, so the cursor ends on the lock delay.
  for (int i = 0; i < QV_OPT036_LOCK_DELAY; ++i) press(DOWN);
  // Right and Left would cancel out in the value, so the index alone cannot show that both were
  // refused; the count of rotate_wav at the end does.
  press(RIGHT);
  press(LEFT);
  look([] {
    // Row 10 is the 8th visible row once the list has scrolled by 3.
    EXPECT_TRUE(showsText("Lock delay", 88, slotTextY(7), grey(), lightGrey()));
    EXPECT_TRUE(showsText("Lockdown is immediate", 280, slotTextY(7), grey(), lightGrey()));
    EXPECT_EQ(pixel(80, slotTop(7)), lightGrey()) << "no frame";
    // Lockdown, the cause of the override, is row 9 in slot 9 - 3 = 6 and keeps its normal
    // colours.
    EXPECT_TRUE(showsText("Lockdown", 88, slotTextY(6), textColor, bgColor));
    EXPECT_TRUE(showsText("Classic", 280, slotTextY(6), textColor, bgColor));
  });
  run();
  EXPECT_EQ(options[QV_OPT036_LOCK_DELAY], 0);
  EXPECT_EQ(std::count(sounds.played.begin(), sounds.played.end(), QVPlayedSound{"rotate_wav", 96}), 0);
}

TEST_F(OptionsMenu036Test, AChangeRedrawsTheRowsItOverridesOrReleases) {
  // Index 0 is Classic, which overrides the lock delay. Starting from 1 lets the script bring the
  // override about and undo it, ending on 1 again.
  options[QV_OPT036_LOCKDOWN] = 1;
  scriptLockdownToClassicAndBack(QV_OPT036_LOCKDOWN, "Lockdown is immediate");
  run();
  EXPECT_EQ(options[QV_OPT036_LOCKDOWN], 1);
}

TEST_F(OptionsMenu036Test, EveryLeavingKeySavesButTheCloseButtonDoesNotLeave) {
  for (const int key : {ESC, ENTER, ROTATE_LEFT, ROTATE_RIGHT}) {
    // Removed so that the file saved for the previous key cannot pass for this one's.
    std::filesystem::remove(here.folder.file("qv.ini"));
    // The script starts afresh for each key; otherwise the keys queued for earlier rounds would be
    // played again.
    polls = {Poll{}};
    press(key);
    run();
    EXPECT_EQ(pollsRun, polls.size() - 1) << key << ": leaves in the poll of the press";
    EXPECT_EQ(saved().substr(0, 9), "Width=10\n") << key;
  }
  polls = {Poll{}};
  polls.push_back({{}, {}, [] { gameInput.quitRequest.store(1); }});
  // Empty polls after the close request give the menu the chance to leave on it before Down shows
  // that it still answers keys.
  for (int i = 0; i < 5; ++i) polls.push_back({});
  press(DOWN);
  look([] { EXPECT_TRUE(showsText("Well height", 88, slotTextY(1), textColor, hiliteColor)); });
  run();
  // No leaving key is in this script, so the menu has to outlast it; a menu that left on the close
  // request would have stopped short.
  EXPECT_GT(pollsRun, polls.size()) << "still running after the close request, until Esc";
  // gameInput outlives the menu's run, so the request is taken back here.
  gameInput.quitRequest.store(0);
}

TEST_F(OptionsMenu036Test, SettingsThatCannotBeKeptAreNotClaimedSaved) {
  expectUnsavedSaid([this](const char* settingsPath) { QVOptions036_runMenu(&options, settingsPath); });
}

TEST_F(OptionsMenu036Test, TabMovesDownAndPrintScreenTakesAShot) {
  // Both keys arrive in the same poll, so handling one must not swallow the other.
  polls.push_back({{}, {TAB, PRINT_SCREEN}, {}});
  look([] { EXPECT_TRUE(showsText("Well height", 88, slotTextY(1), textColor, hiliteColor)); });
  run();
  EXPECT_TRUE(std::filesystem::exists(here.folder.file("qvsnap.bmp")));
}

// ---- Key screen -----------------------------------------------------------

struct KeysScreen036Test : QVScreenTest {
  // The screen takes no path and saves under a plain name, so savedFile looks for the key file in
  // this folder.
  QVInCurrentFolder here;
  // One entry runs in each pass, in order. passesRun keeps counting beyond the last, which lets a
  // test tell that the screen outlasted its script.
  std::vector<std::function<void()>> passes;
  size_t passesRun = 0;

  void SetUp() override {
    QVScreenTest::SetUp();
    // The reassignment test expects an empty second set both in memory and in the saved file, so
    // it has to start out empty.
    gameInput.bindings[1].fill(QV_NO_BINDING_036);
  }
  // Past the script, Esc is typed: only Esc ends the screen.
  void run() {
    fake.onPass = [this] {
      if (passesRun < passes.size()) {
        passes[passesRun]();
      } else if (fake.typed.empty()) {
        // Typed only when no key is waiting, so that unread Escs do not pile up.
        fake.type(ESC);
      }
      ++passesRun;
    };
    QVWatchdog watchdog(30);
    QVInput036_runGameKeysScreen();
    // The callback holds a pointer to this fixture, so it is detached once the screen has
    // returned.
    fake.onPass = nullptr;
  }
  // Only queues the key; it is typed when its pass comes. The scancode is captured by value
  // because type has returned by then.
  void type(int scancode) { passes.push_back([this, scancode] { fake.type(scancode); }); }
  void look(std::function<void()> check) { passes.push_back(std::move(check)); }
  std::string savedFile() const { return QVTempFolder::read(here.folder.file(QV_KEY_FILE_036)); }
};

TEST_F(KeysScreen036Test, OneColumnAndNoCursorUntilUsed) {
  look([] {
    EXPECT_TRUE(showsText("QUARVEN > Game Keys", 16, 32, textColor, bgColor));
    EXPECT_TRUE(showsText("Up", 24, 124, textColor, bgColor)) << "no row highlighted at first";
    EXPECT_TRUE(showsText("Key 84 (KEY)", 240, 124, textColor, bgColor));
    EXPECT_TRUE(showsText("Item", 24, 120 + 7 * 24 + 4, textColor, bgColor));
    // Fourteen rows of 24 pixels from 120 end at 455; a second column would stand to the right of
    // 480.
    EXPECT_TRUE(filled(480, 120, 719, 120 + 14 * 24 - 1, bgColor)) << "no second column";
  });
  type(LEFT);
  type(RIGHT);
  look([] { EXPECT_TRUE(showsText("Up", 24, 124, textColor, bgColor)) << "Left and Right do nothing"; });
  type(DOWN);
  look([] {
    // The first Down lands on row 1, at 124 + 24 = 148, so the cursor counts as being on row 0
    // even while it is not shown.
    EXPECT_TRUE(showsText("Down", 24, 148, textColor, hiliteColor));
    EXPECT_EQ(pixel(240, 144), textColor) << "the cell's outline";
    EXPECT_EQ(pixel(479, 144), textColor);
    EXPECT_EQ(pixel(480, 146), hiliteColor);
  });
  run();
  // One sound for Down and one for the closing Esc; Left and Right added none.
  EXPECT_EQ(sounds.played, (std::vector<QVPlayedSound>{{"shift_wav", 128}, {"line_wav", 128}}));
  EXPECT_EQ(savedFile().size(), 42u);
}

TEST_F(KeysScreen036Test, EnterAtOnceReassignsFromTheFirstRow) {
  type(ENTER);
  type(ROTATE_LEFT);  // Z becomes Up
  type(45);           // and 45 Down
  // This Esc ends only the capture; the one that leaves the screen is typed by run after the
  // script.
  type(ESC);          // cancels the rest
  run();
  QVBindings expected = {QV_DEFAULT_BINDINGS, QV_DEFAULT_BINDINGS};
  // A captured key replaces the whole binding: the first two fields become -1 and the third holds
  // the scancode.
  expected[0][0] = {-1, -1, ROTATE_LEFT};
  expected[0][1] = {-1, -1, 45};
  expected[1].fill(QV_NO_BINDING_036);
  EXPECT_EQ(gameInput.bindings, expected);
  const std::string file = savedFile();
  // Starts zeroed, so a match with expected can only come from the decoded file.
  QVBindings saved{};
  QVKeyFile036_decode(&saved, std::span(reinterpret_cast<const uint8_t*>(file.data()), file.size()));
  EXPECT_EQ(file.size(), 42u);
  EXPECT_EQ(saved, expected);
  EXPECT_FALSE(std::filesystem::exists(here.folder.file(QV_KEY_FILE))) << "not release 0.45's file";
  EXPECT_FALSE(std::filesystem::exists(here.folder.file(QV_KEY_FILE_041))) << "not release 0.41's file";
  EXPECT_EQ(std::count(sounds.played.begin(), sounds.played.end(), QVPlayedSound{"nextS_wav", 128}), 2);
  EXPECT_EQ(std::count(sounds.played.begin(), sounds.played.end(), QVPlayedSound{"nextO_wav", 128}), 1);
}

// The close button neither ends the screen nor cancels a capture: only Esc
// typed does, and an Esc the keyboard callback saw alone does not either.
TEST_F(KeysScreen036Test, OnlyATypedEscCancelsOrLeaves) {
  type(ENTER);
  look([] { gameInput.quitRequest.store(1); });
  look([] {});
  look([] { QVInput_onKeyboardEvent(&gameInput, ESC); });  // seen, not typed
  look([] {});
  type(ROTATE_RIGHT);  // stored for Up
  // The capture has moved on to the second row by now, so this Esc cancels there and Down keeps
  // its default binding.
  type(ESC);
  look([] {});
  look([] {});
  run();
  EXPECT_EQ(gameInput.bindings[0][0], (QVKeyBinding{-1, -1, ROTATE_RIGHT}));
  EXPECT_EQ(gameInput.bindings[0][1], QV_DEFAULT_BINDINGS[1]);
  // The script's one typed Esc was spent on the capture, so leaving took another from run.
  EXPECT_GT(passesRun, passes.size()) << "the screen waited for its Esc";
  EXPECT_EQ(savedFile().size(), 42u);
  gameInput.quitRequest.store(0);
}

}  // namespace
