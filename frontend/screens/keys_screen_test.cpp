// The key configuration screen run on a memory screen with a scripted
// keyboard buffer and joystick.
#include "frontend/screens/keys_screen.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "files/test_hostile_files.h"
#include "files/test_temp_folder.h"
#include "frontend/screens/test_menu_keys.h"
#include "frontend/screens/test_screens.h"

namespace {

using namespace QVTestKeys;

int rowTop(int row) { return 120 + 24 * row; }

// One pass of the screen: what to look at as it takes a typed key (after
// the pass's blink drawing), then what happens before it takes it.
struct Pass {
  std::vector<int> typed;
  std::function<void()> check;
  std::function<void(QVJoystick*)> joystick;  // changes to the joystick's state
  bool quit = false;
};

const QVPlayedSound SHIFT = {"shift_wav", 128};
const QVPlayedSound CAPTURE = {"rotate_wav", 96};
const QVPlayedSound STORED = {"nextS_wav", 128};
const QVPlayedSound CANCELLED = {"nextO_wav", 128};
const QVPlayedSound ALL_BOUND = {"land_wav", 128};
const QVPlayedSound LEFT_SCREEN = {"line_wav", 128};

struct KeysScreenTest : QVScreenTest {
  QVFolderSandbox folders;
  std::vector<Pass> passes;
  size_t passesRun = 0;

  void SetUp() override {
    QVScreenTest::SetUp();
    // One joystick: two buttons and a stick of one axis.
    fake.joysticks.count = 1;
    QVJoystick& pad = fake.joysticks.joysticks[0];
    pad.buttonCount = 2;
    pad.stickCount = 1;
    pad.sticks[0] = {"Pad", 1, {{{"X", 0, 0}, {}, {}}}};
  }

  void type(std::vector<int> keys) { passes.push_back({std::move(keys), {}, {}}); }
  void look(std::function<void()> check) { passes.push_back({{}, std::move(check), {}}); }

  // Runs the screen through the script; past its end Esc is typed, and a
  // close request follows if that does not end it.
  void run() {
    passesRun = 0;
    fake.onPass = [this] {
      if (passesRun < passes.size()) {
        Pass& pass = passes[passesRun];
        if (pass.check) pass.check();
        for (const int key : pass.typed) fake.type(key);
        if (pass.joystick) pass.joystick(&fake.joysticks.joysticks[0]);
        if (pass.quit) gameInput.quitRequest.store(1);
      } else {
        fake.type(ESC);
        if (passesRun > passes.size() + 4) gameInput.quitRequest.store(1);
      }
      ++passesRun;
    };
    QVWatchdog watchdog(30);
    QVInput_runGameKeysScreen();
    fake.onPass = nullptr;
  }

  static bool highlighted(int row, int player) {
    const int y = rowTop(row) + 12;
    return pixel(700, y) == hiliteColor && pixel(240 + 240 * player, y) == textColor &&
           pixel(479 + 240 * player, y) == textColor;
  }
  static bool plain(int row) { return pixel(700, rowTop(row) + 12) == bgColor && pixel(240, rowTop(row) + 12) == bgColor; }

  QVBindings savedBindings() const { return QVTest_readKeyFile(folders.user.file(QV_KEY_FILE)); }
};

TEST_F(KeysScreenTest, OpensWithTheTableAndTheFirstCell) {
  look([] {
    EXPECT_TRUE(showsText("QUARVEN > Game Keys", 16, 32, textColor, bgColor));
    EXPECT_TRUE(showsText("Use arrow keys to select a key. To reassign the selected key, press Enter", 40, 80,
                          textColor, bgColor));
    EXPECT_TRUE(showsText("and then the key you want to use. When done, press Esc.", 40, 96, textColor, bgColor));
    EXPECT_TRUE(highlighted(0, 0));
    EXPECT_EQ(pixel(480, rowTop(0) + 12), hiliteColor) << "only one cell outlined";
    EXPECT_TRUE(showsText("Hard Drop (Up)", 24, rowTop(0) + 4, textColor, hiliteColor));
    EXPECT_TRUE(showsText("Key 84 (KEY)", 480, rowTop(0) + 4, textColor, hiliteColor));
    EXPECT_TRUE(showsText("Key 85 (KEY)", 240, rowTop(1) + 4, textColor, bgColor));
    for (int row = 1; row < QV_KEY_COUNT; ++row) EXPECT_TRUE(plain(row)) << row;
    EXPECT_TRUE(showsText("Alt. Hold", 24, rowTop(13) + 4, textColor, bgColor));
    EXPECT_TRUE(showsText("Key 4 (KEY)", 480, rowTop(13) + 4, textColor, bgColor));
    EXPECT_EQ(pixel(720, rowTop(0) + 12), bgColor) << "rows end at x 719";
  });
  run();
  EXPECT_EQ(sounds.played, (std::vector<QVPlayedSound>{LEFT_SCREEN}));
}

// Enter on row 10 of player 2, then a key, a button, a key and a stick
// direction: the four last rows are rebound, and the file has them.
TEST_F(KeysScreenTest, ASequenceBindsEveryRowDownTheColumn) {
  type({RIGHT});
  for (int i = 0; i < 10; ++i) type({DOWN});
  type({ENTER});
  type({KEY_Z});
  passes.push_back({{}, {}, [](QVJoystick* pad) { pad->buttons[1].down = 1; }});
  type({KEY_X});
  passes.push_back({{}, {}, [](QVJoystick* pad) {
                      pad->buttons[1].down = 0;
                      pad->sticks[0].axes[0].negative = 1;
                    }});
  look([] {
    EXPECT_TRUE(highlighted(13, 1));
    EXPECT_TRUE(plain(12));
  });
  type({UP});
  look([] {
    EXPECT_TRUE(showsText("Key 26 (Z)", 480, rowTop(10) + 4, textColor, bgColor));
    EXPECT_TRUE(showsText("Joy 0 button ???", 480, rowTop(11) + 4, textColor, bgColor));
    EXPECT_TRUE(showsText("Joy 0 stick Pad axis X -", 480, rowTop(13) + 4, textColor, bgColor));
  });
  run();

  QVBindings expected = {QV_DEFAULT_BINDINGS, QV_DEFAULT_BINDINGS};
  expected[1][10] = {-1, -1, KEY_Z};
  expected[1][11] = {0, -1, 1};
  expected[1][12] = {-1, -1, KEY_X};
  expected[1][13] = {0, 0, -1};
  EXPECT_EQ(gameInput.bindings, expected);
  EXPECT_EQ(savedBindings(), expected);
  std::vector<QVPlayedSound> sequence(11, SHIFT);
  sequence.insert(sequence.end(), {CAPTURE, STORED, STORED, STORED, STORED, ALL_BOUND, SHIFT, LEFT_SCREEN});
  EXPECT_EQ(sounds.played, sequence);
}

TEST_F(KeysScreenTest, EscAfterOneKeyKeepsItAndStopsOnTheNextRow) {
  type({ENTER});
  type({KEY_Z});
  type({ESC});
  look([] {
    EXPECT_TRUE(highlighted(1, 0));
    EXPECT_TRUE(plain(0));
    EXPECT_TRUE(showsText("Key 26 (Z)", 240, rowTop(0) + 4, textColor, bgColor));
  });
  run();
  QVBindings expected = {QV_DEFAULT_BINDINGS, QV_DEFAULT_BINDINGS};
  expected[0][0] = {-1, -1, KEY_Z};
  EXPECT_EQ(savedBindings(), expected);
  EXPECT_EQ(sounds.played, (std::vector<QVPlayedSound>{CAPTURE, STORED, CANCELLED, LEFT_SCREEN}));
}

TEST_F(KeysScreenTest, TheCursorStopsAtTheEdges) {
  struct Case {
    const char* what;
    std::vector<int> keys;
    int row;
    int column;
    size_t moves;
  };
  std::vector<int> toBottom(13, DOWN);
  const std::vector<Case> cases = {
      {"Up on row 0", {UP}, 0, 0, 0},
      {"Left in column 0", {LEFT}, 0, 0, 0},
      {"Right in column 1", {RIGHT, RIGHT}, 0, 1, 1},
      {"Down on row 13", [&] {
         std::vector<int> keys = toBottom;
         keys.push_back(DOWN);
         return keys;
       }(),
       13, 0, 13},
      {"there and back", {RIGHT, DOWN, LEFT, UP}, 0, 0, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    sounds.played.clear();
    passes.clear();
    for (const int key : c.keys) type({key});
    look([&c] {
      EXPECT_TRUE(highlighted(c.row, c.column));
      for (int row = 0; row < QV_KEY_COUNT; ++row) {
        if (row != c.row) {
          EXPECT_TRUE(plain(row)) << row;
        }
      }
    });
    run();
    std::vector<QVPlayedSound> expected(c.moves, SHIFT);
    expected.push_back(LEFT_SCREEN);
    EXPECT_EQ(sounds.played, expected);
  }
}

// The capturing cell shows highlighted for ten passes, plain for five.
TEST_F(KeysScreenTest, TheCapturingCellBlinks) {
  std::string seen;
  type({ENTER});
  for (int i = 0; i < 20; ++i) look([&seen] { seen += highlighted(0, 0) ? '#' : plain(0) ? '.' : '?'; });
  run();
  EXPECT_EQ(seen, "##########.....#####");
}

// Only an input that goes down after the capture starts is taken, and Esc
// is never a binding.
TEST_F(KeysScreenTest, CaptureTakesOnlyFreshInputsAndNeverEsc) {
  passes.push_back({{}, {}, [](QVJoystick* pad) { pad->buttons[0].down = 1; }});
  type({ENTER});
  look({});
  look({});
  passes.push_back({{}, {}, [](QVJoystick* pad) { pad->buttons[0].down = 0; }});
  passes.push_back({{}, {}, [](QVJoystick* pad) { pad->buttons[0].down = 1; }});
  // Now on row 1: an Esc that the capture sees, though not the buffer.
  passes.push_back({{}, {}, [](QVJoystick*) { QVInput_onKeyboardEvent(&gameInput, ESC); }});
  run();
  QVBindings expected = {QV_DEFAULT_BINDINGS, QV_DEFAULT_BINDINGS};
  expected[0][0] = {0, -1, 0};
  EXPECT_EQ(gameInput.bindings, expected);
  EXPECT_EQ(sounds.played, (std::vector<QVPlayedSound>{CAPTURE, STORED, CANCELLED, LEFT_SCREEN}));
}

TEST_F(KeysScreenTest, ACloseRequestLeavesAndSaves) {
  struct Case {
    const char* what;
    std::vector<int> before;
    std::vector<QVPlayedSound> sounds;
  };
  const std::vector<Case> cases = {
      {"while capturing", {ENTER, KEY_Z}, {CAPTURE, STORED, CANCELLED, LEFT_SCREEN}},
      {"on the table", {ENTER, KEY_Z, ESC}, {CAPTURE, STORED, CANCELLED, LEFT_SCREEN}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    sounds.played.clear();
    passes.clear();
    gameInput.quitRequest.store(0);
    QVInput_setup(&gameInput, &fake.devices);
    for (const int key : c.before) type({key});
    passes.push_back({{}, {}, {}, true});
    run();
    EXPECT_EQ(passesRun, passes.size()) << "left at once";
    EXPECT_EQ(sounds.played, c.sounds);
    EXPECT_EQ(savedBindings()[0][0], (QVKeyBinding{-1, -1, KEY_Z}));
  }
}

// Keys typed while a capture sequence ran, or before the screen opened,
// never act on the screen afterwards.
TEST_F(KeysScreenTest, KeysLeftInTheBufferDoNotAct) {
  // Two keys in the last row's pass: the second is bound and stays typed.
  for (int i = 0; i < 13; ++i) type({DOWN});
  type({ENTER});
  type({KEY_Z, ENTER});
  look({});
  type({ESC});
  run();
  EXPECT_EQ(gameInput.bindings[0][13], (QVKeyBinding{-1, -1, ENTER}));
  std::vector<QVPlayedSound> expected(13, SHIFT);
  expected.insert(expected.end(), {CAPTURE, STORED, ALL_BOUND, LEFT_SCREEN});
  EXPECT_EQ(sounds.played, expected) << "no second sequence";

  // Esc twice to cancel: the second does not leave the screen.
  sounds.played.clear();
  passes.clear();
  type({ENTER});
  type({ESC, ESC});
  type({DOWN});
  type({ESC});
  run();
  EXPECT_EQ(passesRun, passes.size());
  EXPECT_EQ(sounds.played, (std::vector<QVPlayedSound>{CAPTURE, CANCELLED, SHIFT, LEFT_SCREEN}));

  // Typed on the title screen before this one opened.
  sounds.played.clear();
  passes.clear();
  fake.typed = {DOWN, ENTER};
  look([] { EXPECT_TRUE(highlighted(0, 0)); });
  type({ESC});
  run();
  EXPECT_EQ(sounds.played, (std::vector<QVPlayedSound>{LEFT_SCREEN}));
}

}  // namespace
