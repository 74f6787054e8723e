// Release 0.41's options menu and key screen on a memory screen with
// scripted keys and clock.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "files/test_hostile_files.h"
#include "files/test_temp_folder.h"
#include "frontend/screens/test_screens.h"
#include "releases/r041/ui/keys_screen041.h"
#include "releases/r041/ui/options/input041.h"
#include "releases/r041/ui/options/settings041.h"
#include "releases/r041/ui/options_menu041.h"
#include "releases/r041/ui/test_scroll_menu.h"

namespace {

using namespace QVScrollMenuTestNames;

// Runs the options menu on default options. A test queues its keys and looks first and calls `run`
// last; what it checks after that is the state the menu left behind.
struct OptionsMenu041Test : QVScrollMenuScreenTest {
  QVOptions041 options = QV_DEFAULT_OPTIONS_041;

  void SetUp() override {
    QVScrollMenuScreenTest::SetUp();
    // The harness takes each question for Enter as the start of a poll, which holds only while no
    // game key is bound to Enter. Moving binding 12 to scancode 100 for each player keeps it to
    // one question per poll; otherwise the script would run ahead of the menu.
    for (QVPlayerBindings& bindings : gameInput.bindings) bindings[12] = {-1, -1, 100};
  }
  void run() {
    runMenu([this] { QVOptions041_runMenu(&options, QV_INI_NAME_041); });
  }
};

TEST_F(OptionsMenu041Test, OpensWithTheFirstOptionSelectedAndTheBarAtTheTop) {
  look([] {
    EXPECT_TRUE(showsText("QUARVEN > Options", 16, 32, textColor, bgColor));
    EXPECT_TRUE(showsText("(Saved to qv.ini)", 16, 552, textColor, bgColor));
    // The selected row: framed, on the highlight colour, its description below.
    EXPECT_EQ(pixel(80, slotTop(0)), textColor);
    EXPECT_EQ(pixel(470, slotTop(0) + 2), hiliteColor);
    EXPECT_TRUE(showsText("Well width", 88, slotTextY(0), textColor, hiliteColor));
    EXPECT_TRUE(showsText("10", 280, slotTextY(0), textColor, hiliteColor));
    EXPECT_TRUE(showsText("Amount of space to build in", 88, 492, textColor, bgColor));
    // Another row, plain, up to the last visible one.
    EXPECT_TRUE(showsText("Speed curve", 88, slotTextY(3), textColor, bgColor));
    EXPECT_TRUE(showsText("Exponential", 280, slotTextY(3), textColor, bgColor));
    EXPECT_TRUE(showsText("Clear gravity", 88, slotTextY(14), textColor, bgColor));
    EXPECT_TRUE(filled(81, slotTop(15), 470, slotTop(15) + 20, bgColor)) << "no sixteenth row";
    // The scroll bar: boxes framed in black, the thumb from 124 to 240.
    EXPECT_EQ(pixel(480, 100), 0);
    EXPECT_EQ(pixel(503, 459), 0);
    EXPECT_EQ(pixel(490, 110), lightGrey());
    // The thumb's share of the track is the visible share of the list: 15 of 40 rows on a track of
    // 312 pixels, y 124 to 435, give 312 * 15 / 40 = 117 pixels, 124 to 240.
    EXPECT_TRUE(filled(481, 124, 502, 240, darkGrey()));
    EXPECT_EQ(pixel(490, 241), lightGrey());
  });
  run();
}

TEST_F(OptionsMenu041Test, MovingRedrawsTheRowsAndScrollingTheBar) {
  press(DOWN);
  look([] {
    EXPECT_TRUE(showsText("Well width", 88, slotTextY(0), textColor, bgColor));
    EXPECT_TRUE(showsText("Well height", 88, slotTextY(1), textColor, hiliteColor));
    EXPECT_TRUE(showsText("Amount of space to build in", 88, 492, textColor, bgColor));
  });
  press(UP);
  // The first UP went back to option 0; this one wraps round to option 39. With 15 slots the list
  // then starts at option 25, so slot 7 shows option 32.
  press(UP);
  look([] {
    // Option 39 at the bottom of a list scrolled as far as it goes.
    EXPECT_TRUE(showsText("Display (after restart)", 88, slotTextY(14), textColor, hiliteColor));
    EXPECT_TRUE(showsText("Window", 280, slotTextY(14), textColor, hiliteColor));
    EXPECT_TRUE(showsText("Next above shadow", 88, slotTextY(7), textColor, bgColor));
    EXPECT_TRUE(showsText("PC only", 88, 492, textColor, bgColor));
    EXPECT_EQ(pixel(490, 318), lightGrey());
    // Scrolled by 25 of 40 rows, the thumb starts 312 * 25 / 40 = 195 pixels down the track, at
    // 319, and its 117 pixels end at 435.
    EXPECT_TRUE(filled(481, 319, 502, 435, darkGrey()));
  });
  run();
  EXPECT_EQ(sounds.played, (std::vector<QVPlayedSound>{{"shift_wav", 128}, {"shift_wav", 128}, {"shift_wav", 128},
                                                        {"line_wav", 128}}));
}

TEST_F(OptionsMenu041Test, AnOverriddenOptionIsGreyAndKeepsItsValue) {
  options[QV_OPT041_LOCKDOWN] = 0;  // Classic
  // The index doubles as the number of steps from option 0. An overridden option can still be
  // selected, just not changed.
  for (int i = 0; i < QV_OPT041_LOCK_DELAY; ++i) press(DOWN);
  press(RIGHT);
  look([] {
    // Option 11 is the 8th visible row once the list has scrolled by 4.
    EXPECT_TRUE(showsText("Lock delay", 88, slotTextY(7), grey(), lightGrey()));
    EXPECT_TRUE(showsText("overridden", 280, slotTextY(7), grey(), lightGrey()));
    EXPECT_EQ(pixel(80, slotTop(7)), lightGrey()) << "no frame";
    EXPECT_TRUE(showsText("Amount of time a piece can slide around", 88, 492, grey(), bgColor));
    EXPECT_TRUE(showsText("Lockdown", 88, slotTextY(6), textColor, bgColor)) << "the controlling option is free";
  });
  run();
  EXPECT_EQ(options[QV_OPT041_LOCK_DELAY], 0);
  // A change that takes effect plays this sound, so a count of 0 shows that RIGHT was ignored.
  EXPECT_EQ(std::count(sounds.played.begin(), sounds.played.end(), QVPlayedSound{"rotate_wav", 96}), 0);
}

TEST_F(OptionsMenu041Test, AChangeRedrawsTheRowsItOverridesOrReleases) {
  // One above Classic, so that the script's LEFT lands on 0 and overrides the lock delay, and its
  // RIGHT brings back the 1 checked at the end.
  options[QV_OPT041_LOCKDOWN] = 1;
  scriptLockdownToClassicAndBack(QV_OPT041_LOCKDOWN, "overridden");
  run();
  EXPECT_EQ(options[QV_OPT041_LOCKDOWN], 1);
}

TEST_F(OptionsMenu041Test, AChangeIsShownAndSavedOnLeaving) {
  press(RIGHT);
  look([] { EXPECT_TRUE(showsText("11", 280, slotTextY(0), textColor, hiliteColor)); });
  run();
  EXPECT_EQ(options[QV_OPT041_WIDTH], 11);
  EXPECT_EQ(saved().substr(0, 9), "Width=11\n");
  EXPECT_EQ(sounds.played.front(), (QVPlayedSound{"rotate_wav", 96}));
}

TEST_F(OptionsMenu041Test, EveryLeavingKeyAndACloseRequestSave) {
  for (const int key : {ESC, ENTER, ROTATE_LEFT, ROTATE_RIGHT, 0}) {
    // Each round has to write the file itself; one left by the round before would let a key that
    // does not save pass.
    std::filesystem::remove(here.folder.file("qv.ini"));
    polls = {Poll{}};
    if (key) {
      press(key);
    } else {
      polls.push_back({{}, {}, [] { gameInput.quitRequest.store(1); }});
    }
    run();
    gameInput.quitRequest.store(0);
    // `press` queues one poll with the key held and one with it released, so a key's round has 3
    // polls and must end after 2. The close request arrives in the last of its 2 polls, and both
    // run.
    EXPECT_EQ(pollsRun, polls.size() - (key ? 1 : 0)) << key << ": leaves in the poll of the press";
    EXPECT_EQ(saved().substr(0, 9), "Width=10\n") << key;
  }
}

TEST_F(OptionsMenu041Test, SettingsThatCannotBeKeptAreNotClaimedSaved) {
  expectUnsavedSaid([this](const char* settingsPath) { QVOptions041_runMenu(&options, settingsPath); });
}

TEST_F(OptionsMenu041Test, TabMovesDownAndPrintScreenTakesAShot) {
  polls.push_back({{}, {TAB, PRINT_SCREEN}, {}});
  look([] { EXPECT_TRUE(showsText("Well height", 88, slotTextY(1), textColor, hiliteColor)); });
  run();
  EXPECT_TRUE(std::filesystem::exists(here.folder.file("qvsnap.bmp")));
}

TEST_F(OptionsMenu041Test, AWindowRedrawRequestRepaintsEverything) {
  look([] {
    // Painting over the whole screen means the texts can come back only if the request alone,
    // without a key, makes the menu draw them again.
    clear_to_color(screen, makecol(255, 0, 255));
    redrawAll.store(1);
  });
  look([] {
    EXPECT_TRUE(showsText("QUARVEN > Options", 16, 32, textColor, bgColor));
    EXPECT_TRUE(showsText("Well width", 88, slotTextY(0), textColor, hiliteColor));
  });
  run();
}

// ---- Key screen -----------------------------------------------------------

struct KeysScreen041Test : QVScreenTest {
  QVInCurrentFolder here;
  std::vector<std::function<void()>> passes;
  size_t passesRun = 0;

  void run() {
    fake.onPass = [this] {
      if (passesRun < passes.size()) {
        passes[passesRun]();
      } else {
        fake.type(ESC);
        // A screen still open on its sixth Esc gets a close request as well, so that one that
        // ignores Esc can end before the watchdog's limit.
        if (passesRun > passes.size() + 4) gameInput.quitRequest.store(1);
      }
      ++passesRun;
    };
    QVWatchdog watchdog(30);
    QVInput041_runGameKeysScreen();
    fake.onPass = nullptr;
  }
  void type(int scancode) { passes.push_back([this, scancode] { fake.type(scancode); }); }
};

TEST_F(KeysScreen041Test, ShowsItsOwnKeyNamesAndSavesItsOwnFile) {
  passes.push_back([] {
    EXPECT_TRUE(showsText("Up", 24, 124, textColor, hiliteColor));
    EXPECT_TRUE(showsText("Down", 24, 148, textColor, bgColor));
    EXPECT_TRUE(showsText("Item", 24, 120 + 7 * 24 + 4, textColor, bgColor));
    EXPECT_TRUE(showsText("Key 84 (KEY)", 480, 124, textColor, hiliteColor)) << "player 2's binding";
  });
  // The selection starts on player 1's Up. Enter asks for its new key, the next scancode becomes
  // that key, and Esc then leaves the screen, each typed in a pass of its own.
  type(ENTER);
  type(26);  // Z becomes Up
  type(ESC);
  run();
  QVBindings expected = {QV_DEFAULT_BINDINGS, QV_DEFAULT_BINDINGS};
  expected[0][0] = {-1, -1, 26};
  EXPECT_EQ(gameInput.bindings, expected);
  const std::string file = QVTempFolder::read(here.folder.file(QV_KEY_FILE_041));
  QVBindings saved{};
  QVKeyFile041_decode(&saved, std::span(reinterpret_cast<const uint8_t*>(file.data()), file.size()));
  EXPECT_EQ(file.size(), QV_KEY_FILE_SIZE);
  EXPECT_EQ(saved, expected);
  EXPECT_FALSE(std::filesystem::exists(here.folder.file(QV_KEY_FILE))) << "not release 0.45's file";
}

}  // namespace
