#include "runner/input.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "files/files.h"
#include "files/message.h"
#include "runner/test_support.h"

namespace {

// Keyboard and joysticks as a test sets them.
struct FakeDevices {
  std::array<bool, QV_SCANCODES> keys{};
  QVJoysticks joysticks{};
  std::vector<int> forwarded;  // events passed on to the previous keyboard hook
  std::deque<int> typed;       // the keyboard buffer
};

// The keyboard hook is a plain function pointer without a context, so its lambda can't capture the
// fake and reaches it through this global.
FakeDevices* fakeHookTarget = nullptr;

const QVInputDevices* fakeDevices(FakeDevices* fake) {
  static QVInputDevices devices;
  devices = {
      .context = fake,
      .pollJoysticks = [](void* context, QVJoysticks* out) { *out = static_cast<FakeDevices*>(context)->joysticks; },
      .isKeyDown = [](void* context, int scancode) {
        return static_cast<int>(static_cast<FakeDevices*>(context)->keys.at(static_cast<size_t>(scancode)));
      },
      .keyName = [](void*, int scancode) -> const char* {
        return scancode == 26 ? "Z" : scancode == 9 ? nullptr : "KEY";
      },
      .readKey = [](void* context) {
        std::deque<int>& typed = static_cast<FakeDevices*>(context)->typed;
        if (typed.empty()) return -1;
        const int scancode = typed.front();
        typed.pop_front();
        return scancode;
      },
      .clearKeys = [](void* context) { static_cast<FakeDevices*>(context)->typed.clear(); },
  };
  return &devices;
}

// Joystick 0: buttons "B0".."B3"; stick 0 "Pad" with axes "X", "Y"; stick 1
// "Hat" with axis "H". Joystick 1: one unnamed button.
QVJoysticks twoJoysticks() {
  QVJoysticks joysticks{};
  joysticks.count = 2;
  QVJoystick& pad = joysticks.joysticks[0];
  pad.buttonCount = 4;
  static const char* buttonNames[] = {"B0", "B1", "B2", "B3"};
  for (int k = 0; k < 4; ++k) pad.buttons[static_cast<size_t>(k)].name = buttonNames[k];
  pad.stickCount = 2;
  pad.sticks[0] = {"Pad", 2, {{{"X", 0, 0}, {"Y", 0, 0}, {}}}};
  pad.sticks[1] = {"Hat", 1, {{{"H", 0, 0}, {}, {}}}};
  joysticks.joysticks[1].buttonCount = 1;
  return joysticks;
}

// SetUp gives each test fresh joysticks and default bindings, with nothing held down.
struct InputTest : ::testing::Test {
  FakeDevices fake;
  QVInput input;

  void SetUp() override {
    fake.joysticks = twoJoysticks();
    QVInput_setup(&input, fakeDevices(&fake));
  }
  void hold(int scancode, bool down = true) { fake.keys[static_cast<size_t>(scancode)] = down; }
  QVJoystick& pad() { return fake.joysticks.joysticks[0]; }
};

// Both players start with the same default bindings, so a bound key sets the same bit twice and
// the OR changes nothing. Key 26 sits at index 4 and gives 0x10, which is QV_MENU_BACK; 24 at
// index 5 gives 0x20, QV_MENU_OK.
TEST_F(InputTest, MenuWordTakesOneFixedKeyByPriority) {
  struct Case {
    std::vector<int> held;
    uint32_t word;
  };
  const std::vector<Case> cases = {
      {{QV_SCANCODE_ENTER, QV_SCANCODE_UP}, QV_MENU_ENTER | QV_MENU_OK},
      {{QV_SCANCODE_ESC, QV_SCANCODE_UP, QV_SCANCODE_DOWN}, QV_MENU_BACK},
      {{QV_SCANCODE_UP, QV_SCANCODE_DOWN}, QV_MENU_UP},
      {{QV_SCANCODE_DOWN, QV_SCANCODE_LEFT}, QV_MENU_DOWN},
      {{QV_SCANCODE_LEFT, QV_SCANCODE_RIGHT}, QV_MENU_LEFT},
      {{QV_SCANCODE_RIGHT}, QV_MENU_RIGHT},
      {{26}, QV_MENU_BACK},               // Rotate Left
      {{24, 19}, QV_MENU_OK | static_cast<uint32_t>(QV_KEY_HOLD)},  // Rotate Right and Hold
      {{QV_SCANCODE_UP, 19}, QV_MENU_UP},  // a fixed key hides the bound ones
      {{}, 0},
  };
  for (const Case& c : cases) {
    fake.keys = {};
    for (int scancode : c.held) hold(scancode);
    EXPECT_EQ(QVInput_readMenuKeys(&input), c.word) << "first held " << (c.held.empty() ? -1 : c.held[0]);
  }
}

TEST_F(InputTest, MenuWordOrsBothPlayers) {
  // Only player 1 gets key 44, so the bit can't come from player 0. Index 4 makes it 0x10.
  input.bindings[1][4] = {-1, -1, 44};
  hold(44);
  EXPECT_EQ(QVInput_readMenuKeys(&input), QV_MENU_BACK);
  // No explicit poll is needed after this change, since reading the player keys polls.
  input.bindings[1][6] = {1, -1, 0};
  fake.joysticks.joysticks[1].buttons[0].down = 1;
  EXPECT_EQ(QVInput_readMenuKeys(&input), QV_MENU_BACK | static_cast<uint32_t>(QV_KEY_HOLD));
}

TEST_F(InputTest, BindingsReadTheirInputAndMissingOnesReadReleased) {
  pad().buttons[2].down = 1;
  pad().sticks[0].axes[1].negative = 1;
  pad().sticks[1].axes[0].positive = 1;
  hold(26);
  struct Case {
    QVKeyBinding binding;
    int down;
  };
  const std::vector<Case> cases = {
      {{-1, -1, 26}, 1},
      {{-1, -1, 24}, 0},
      {{-1, -1, 127}, 0},   // beyond the key array
      {{-5, 3, -100}, 0},   // any negative device is the keyboard
      {{0, -1, 2}, 1},
      {{0, -1, 1}, 0},
      {{0, -1, 4}, 0},      // no such button
      {{0, -1, 31}, 0},
      {{0, -1, -1}, 0},
      {{0, 0, -2}, 1},      // stick 0, axis 1, negative
      {{0, 0, 1}, 0},       // the other direction
      {{0, 1, 0}, 1},       // stick 1, axis 0, positive
      {{0, 1, -3}, 0},      // no axis 2 on that stick
      {{0, 2, 0}, 0},       // no stick 2
      {{0, 0, -128}, 0},
      {{2, -1, 0}, 0},      // no joystick 2
      {{8, -1, 0}, 0},
      {{127, 4, 127}, 0},
  };
  // QVInput_isBindingDown reads the last poll's copy; without this call the joystick cases would
  // find no joystick at all.
  QVInput_pollJoysticks(&input);
  for (const Case& c : cases) {
    EXPECT_EQ(QVInput_isBindingDown(&input, c.binding), c.down)
        << int(c.binding.device) << "/" << int(c.binding.stick) << "/" << int(c.binding.code);
  }
}

// The counts claim more than the arrays hold, while button 31 is the last real one and must still
// work. Clamping turns 100 joysticks into 8, 1000 buttons into 32, 77 sticks into 5 and 9 axes
// into 3.
TEST_F(InputTest, DevicesClaimingTooMuchAreReadWithinTheirArrays) {
  fake.joysticks.count = 100;
  pad().buttonCount = 1000;
  pad().stickCount = 77;
  pad().sticks[0].axisCount = 9;
  pad().buttons[31].down = 1;
  // Only the first binding exists; device 9, stick 7 and axis 5 lie beyond the maxima. The
  // bindings not listed become {0, 0, 0}, the positive side of axis 0, which is at rest, so the
  // key word is 0x1.
  input.bindings[0] = {{{0, -1, 31}, {9, -1, 0}, {0, 7, 0}, {0, 0, 5}}};
  EXPECT_EQ(QVInput_readPlayerKeys(&input, 0), 0x1);
  EXPECT_EQ(QVInput_readPlayerKeys(&input, 2), 0);
  QVKeyBinding found{};
  EXPECT_EQ(QVInput_captureBinding(&input, &found), 1);
  EXPECT_EQ(found, (QVKeyBinding{0, -1, 31}));
}

TEST_F(InputTest, NoDevicesReadReleased) {
  QVInput_setup(&input, nullptr);
  EXPECT_EQ(QVInput_readMenuKeys(&input), 0u);
  QVKeyBinding found{};
  EXPECT_EQ(QVInput_captureBinding(&input, &found), 0);
  EXPECT_EQ(QVInput_formatBinding(&input, {-1, -1, 26}), "Key 26 (\?\?\?)");
}

// Absent parts are replaced one by one: code 2 on the one-axis "Hat" keeps the stick's name and
// loses only the axis name, while joystick 7 loses both. The sign follows the code even when the
// axis is missing, so -128 still ends in a minus.
TEST_F(InputTest, BindingTexts) {
  struct Case {
    QVKeyBinding binding;
    const char* text;
  };
  const std::vector<Case> cases = {
      {{-1, -1, 26}, "Key 26 (Z)"},
      {{-1, -1, 9}, "Key 9 (\?\?\?)"},  // the library has no name for it
      {{-1, -1, 127}, "Key 127 (\?\?\?)"},
      {{-1, -1, -3}, "Key -3 (\?\?\?)"},
      {{0, -1, 1}, "Joy 0 button B1"},
      {{1, -1, 0}, "Joy 1 button ???"},  // unnamed
      {{0, -1, 9}, "Joy 0 button ???"},
      {{5, -1, 0}, "Joy 5 button ???"},
      {{0, 0, -1}, "Joy 0 stick Pad axis X -"},
      {{0, 0, 1}, "Joy 0 stick Pad axis Y +"},
      {{0, 1, -1}, "Joy 0 stick Hat axis H -"},
      {{0, 1, 2}, "Joy 0 stick Hat axis ??? +"},
      {{0, 4, -128}, "Joy 0 stick ??? axis ??? -"},
      {{7, 0, 0}, "Joy 7 stick ??? axis ??? +"},
  };
  // Joystick names are taken from the last poll, so one has to happen before formatting.
  QVInput_pollJoysticks(&input);
  for (const Case& c : cases) EXPECT_EQ(QVInput_formatBinding(&input, c.binding), c.text);
}

TEST_F(InputTest, CaptureReportsOnlyChangesFromUpToDown) {
  pad().buttons[1].down = 1;
  // Records button 1 as already down, so holding it on is no change for the next capture.
  QVInput_flushCaptures(&input);
  QVKeyBinding found{};
  EXPECT_EQ(QVInput_captureBinding(&input, &found), 0) << "held through the flush";

  pad().buttons[1].down = 0;
  // This poll sees the button up and clears its bit. Without a poll between release and press, the
  // second press would look like the same hold.
  EXPECT_EQ(QVInput_captureBinding(&input, &found), 0);
  pad().buttons[1].down = 1;
  ASSERT_EQ(QVInput_captureBinding(&input, &found), 1);
  EXPECT_EQ(found, (QVKeyBinding{0, -1, 1}));
  EXPECT_EQ(QVInput_captureBinding(&input, &found), 0);
}

// One report per poll: a key first, then a button, then a stick direction;
// whatever else went down in the same poll counts as already seen.
TEST_F(InputTest, CaptureOrderKeysThenButtonsThenSticks) {
  // Three captures drain this setup. The first returns the key before touching any mask, the
  // second reports a button and skips the sticks, and the third reaches the stick directions.
  QVInput_onKeyboardEvent(&input, 30);
  pad().buttons[3].down = 1;
  fake.joysticks.joysticks[1].buttons[0].down = 1;
  pad().sticks[1].axes[0].negative = 1;  // axis 2 of the joystick
  pad().sticks[0].axes[0].positive = 1;

  std::vector<QVKeyBinding> reports;
  QVKeyBinding found{};
  while (QVInput_captureBinding(&input, &found)) reports.push_back(found);
  const std::vector<QVKeyBinding> expected = {{-1, -1, 30}, {0, -1, 3}, {0, 0, 0}};
  EXPECT_EQ(reports, expected);
  // Button 0 of joystick 1 was never reported, yet its bit is set, because the scan goes on after
  // the first find.
  EXPECT_EQ(input.joyButtonsBefore[1], 1u);
  // Axis 0 positive owns bit 1. "Pad" has two axes, so the axis of "Hat" is number 2 and its
  // negative side owns bit 4.
  EXPECT_EQ(input.joySticksBefore[0], (1u << 1) | (1u << 4));

  // The negative side of "Hat" was swallowed earlier, so it must go up for one poll before it can
  // be reported, now as code -1 for axis 0.
  pad().sticks[1].axes[0].negative = 0;
  EXPECT_EQ(QVInput_captureBinding(&input, &found), 0);
  pad().sticks[1].axes[0].negative = 1;
  ASSERT_EQ(QVInput_captureBinding(&input, &found), 1);
  EXPECT_EQ(found, (QVKeyBinding{0, 1, -1}));
}

TEST_F(InputTest, KeyboardCallbackKeepsPressesAndPassesEverythingOn) {
  fakeHookTarget = &fake;
  input.prevKeyboardHook = [](int scancode) { fakeHookTarget->forwarded.push_back(scancode); };
  QVInput_onKeyboardEvent(&input, 26);
  // Arrives as 154, at or above QV_SCANCODE_RELEASE, so it is forwarded but doesn't replace the
  // pending 26.
  QVInput_onKeyboardEvent(&input, 26 | QV_SCANCODE_RELEASE);
  EXPECT_EQ(input.lastScancode.load(), 26) << "a release never reaches it";
  EXPECT_EQ(fake.forwarded, (std::vector<int>{26, 26 | QV_SCANCODE_RELEASE}));
  QVKeyBinding found{};
  EXPECT_EQ(QVInput_captureBinding(&input, &found), 1);
  // The capture before this one reset the pending key to -1, so a press is delivered once.
  EXPECT_EQ(QVInput_captureBinding(&input, &found), 0);

  QVInput_onCloseButton(&input);
  EXPECT_EQ(input.quitRequest.load(), 1);
}

// The keyboard buffer hands out scancodes the key array can hold only, and
// clearing it also drops the press a capture would take next.
// A box, shown through a sink as the library's is: it had the keyboard, so
// it notes itself closed. A key may be let go while it is up, which the
// keyboard (here the fake) then never hears of.
void showBox(const std::function<void()>& whileUp = [] {}) {
  static const std::function<void()>* up = nullptr;
  up = &whileUp;
  const QVMessageRoute previous = QVMessage_setSink(
      [](void*, const char*) {
        (*up)();
        QVMessage_noteBoxClosed();
      },
      nullptr);
  QVMessage_show("a box\n");
  QVMessage_setSink(previous.sink, previous.context);
}

// Z (player 0's key 4), C (player 0's key 8), Enter and Esc held across a
// box read as released, in the player's word, the menu word and a binding,
// until each is let go; a key pressed after the box counts at once.
TEST_F(InputTest, AKeyHeldAcrossABoxReadsReleasedUntilLetGo) {
  constexpr int Z = 26, C = 3, LEFT = QV_SCANCODE_LEFT;
  for (const int scancode : {Z, C, QV_SCANCODE_ENTER, QV_SCANCODE_ESC}) hold(scancode);
  const QVKeyBinding esc{QV_BINDING_KEYBOARD, -1, QV_SCANCODE_ESC};
  ASSERT_EQ(QVInput_readMenuKeys(&input), QV_MENU_ENTER | QV_MENU_OK);
  showBox();
  EXPECT_EQ(QVInput_readPlayerKeys(&input, 0), 0);
  EXPECT_EQ(QVInput_readMenuKeys(&input), 0u);
  EXPECT_EQ(QVInput_isBindingDown(&input, esc), 0);

  hold(LEFT);
  EXPECT_EQ(QVInput_readPlayerKeys(&input, 0), QV_KEY_LEFT) << "pressed after the box";
  // Z seen let go counts again from its next press; C, still held, not.
  hold(Z, false);
  EXPECT_EQ(QVInput_readPlayerKeys(&input, 0), QV_KEY_LEFT);
  hold(Z);
  EXPECT_EQ(QVInput_readPlayerKeys(&input, 0), QV_KEY_LEFT | 0x10);
  hold(QV_SCANCODE_ENTER, false);
  // Esc, still held back, would come before the arrows.
  EXPECT_EQ(QVInput_readMenuKeys(&input), QV_MENU_LEFT);
  hold(QV_SCANCODE_ESC, false);
  EXPECT_EQ(QVInput_isBindingDown(&input, esc), 0);
  hold(QV_SCANCODE_ESC);
  EXPECT_EQ(QVInput_isBindingDown(&input, esc), 1);
  EXPECT_EQ(QVInput_readMenuKeys(&input), QV_MENU_BACK);
}

// Held back are the keys down at the first read after the box: one let go
// while the box was up (and the keyboard heard it) is not, a second box
// holds back what is down then, and a box before the devices came holds
// back nothing.
TEST_F(InputTest, ABoxHoldsBackOnlyTheKeysDownWhenItCloses) {
  constexpr int Z = 26, X = 24;
  hold(Z);
  hold(X);
  showBox([&] { hold(X, false); });
  EXPECT_EQ(QVInput_readPlayerKeys(&input, 0), 0);
  hold(X);
  EXPECT_EQ(QVInput_readPlayerKeys(&input, 0), 0x20) << "X was let go in the box";
  showBox();
  EXPECT_EQ(QVInput_readPlayerKeys(&input, 0), 0);
  hold(Z, false);
  hold(X, false);
  QVInput_readPlayerKeys(&input, 0);
  hold(Z);
  hold(X);
  EXPECT_EQ(QVInput_readPlayerKeys(&input, 0), 0x30);

  showBox();
  QVInput_setup(&input, fakeDevices(&fake));
  EXPECT_EQ(QVInput_readPlayerKeys(&input, 0), 0x30);
}

TEST_F(InputTest, TypedKeysInOrderAndClearedWithThePendingPress) {
  fake.typed = {26, 127, -5, 84};
  EXPECT_EQ(QVInput_readKey(&input), 26);
  EXPECT_EQ(QVInput_readKey(&input), -1);
  EXPECT_EQ(QVInput_readKey(&input), -1);
  EXPECT_EQ(QVInput_readKey(&input), 84);
  EXPECT_EQ(QVInput_readKey(&input), -1);

  fake.typed = {26, 24};
  QVInput_onKeyboardEvent(&input, 24);
  QVInput_clearKeys(&input);
  EXPECT_EQ(QVInput_readKey(&input), -1);
  QVKeyBinding found{};
  EXPECT_EQ(QVInput_captureBinding(&input, &found), 0);

  QVInput_setup(&input, nullptr);
  QVInput_onKeyboardEvent(&input, 24);
  QVInput_clearKeys(&input);
  EXPECT_EQ(input.lastScancode.load(), -1);
  EXPECT_EQ(QVInput_readKey(&input), -1);
}

// A key file whose record r holds r, 100 + r, -r: every record differs.
std::vector<uint8_t> keyFileBytes(size_t length) {
  std::vector<uint8_t> bytes;
  for (size_t i = 0; i < length; ++i) {
    const size_t record = i / 3;
    const size_t part = i % 3;
    // Record 5 becomes 5, 105, 251, and 251 reads back as -5 in an int8_t. The last record that
    // counts, 27, has 127 in the middle, the largest value that still fits.
    bytes.push_back(static_cast<uint8_t>(part == 0 ? record : part == 1 ? 100 + record : 256 - record));
  }
  return bytes;
}

// Lengths around record borders show that a partial record is dropped: 41 bytes hold 13 whole
// records, 42 hold 14. With 90 bytes there are 30 records but only 28 bindings, so the last two
// have no effect.
TEST(KeyFileTest, ShortFilesSetAPrefixOfWholeRecords) {
  struct Case {
    size_t length;
    size_t records;
  };
  // 50 bytes: all of player 0 and the first two keys of player 1.
  const std::vector<Case> cases = {{0, 0},   {1, 0},   {2, 0},   {3, 1},   {5, 1},  {41, 13},
                                   {42, 14}, {50, 16}, {83, 27}, {84, 28}, {90, 28}};
  for (const Case& c : cases) {
    const std::vector<uint8_t> bytes = keyFileBytes(c.length);
    // Starts zeroed, so the defaults expected past the prefix can only come from the decoder.
    QVBindings bindings{};
    QVKeyFile_decode(&bindings, bytes);
    for (size_t r = 0; r < QV_PLAYERS * QV_KEY_COUNT; ++r) {
      // Records run through player 0's keys and then player 1's: record 15 is key 1 of player 1.
      const QVKeyBinding got = bindings[r / QV_KEY_COUNT][r % QV_KEY_COUNT];
      const QVKeyBinding expected =
          r < c.records ? QVKeyBinding{static_cast<int8_t>(r), static_cast<int8_t>(100 + r), static_cast<int8_t>(-int(r))}
                        : QV_DEFAULT_BINDINGS[r % QV_KEY_COUNT];
      EXPECT_EQ(got, expected) << c.length << " bytes, record " << r;
    }
  }
}

using KeyFileSaveTest = QVTempDirTest;

// The two changed bindings are the first and the last record, so the byte checks cover both ends
// of the file.
TEST_F(KeyFileSaveTest, SavedFileReadsBackAndAFailedSaveKeepsTheOld) {
  QVBindings bindings = {QV_DEFAULT_BINDINGS, QV_DEFAULT_BINDINGS};
  bindings[1][13] = {3, 2, -2};
  bindings[0][0] = {0, -1, 31};
  ASSERT_EQ(QVKeyFile_save(&bindings, path("qv-keys.043").c_str()), 1);
  const std::vector<uint8_t> saved = QVTest_readFile(path("qv-keys.043"));
  ASSERT_EQ(saved.size(), QV_KEY_FILE_SIZE);
  // Record 0 is {0, -1, 31} and record 1 the default Down key {-1, -1, 85}; -1 is stored as 0xFF.
  // At the end of the file -2 is stored as 0xFE.
  EXPECT_EQ(std::vector<uint8_t>(saved.begin(), saved.begin() + 6), (std::vector<uint8_t>{0, 0xFF, 31, 0xFF, 0xFF, 85}));
  EXPECT_EQ(std::vector<uint8_t>(saved.end() - 3, saved.end()), (std::vector<uint8_t>{3, 2, 0xFE}));

  QVBindings loaded{};
  QVFile file(std::fopen(path("qv-keys.043").c_str(), "rb"));
  QVKeyFile_read(&loaded, file.get());
  EXPECT_EQ(loaded, bindings);

  // The new file cannot be written whole: the old one stays, nothing is left over.
  QVBindings other = {QV_DEFAULT_BINDINGS, QV_DEFAULT_BINDINGS};
  {
    // 16 bytes are fewer than the file needs, so the write fails partway. The inner block ends the
    // limit's lifetime before the checks that follow.
    QVFileSizeLimit limit(16);
    ASSERT_TRUE(limit.active);
    EXPECT_EQ(QVKeyFile_save(&other, path("qv-keys.043").c_str()), 0);
  }
  EXPECT_EQ(QVTest_readFile(path("qv-keys.043")), saved);
  // A single directory entry means that the failed save left no temporary file beside the old one.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), std::filesystem::directory_iterator()), 1);
  EXPECT_EQ(QVKeyFile_save(&other, path("no-folder/qv-keys.043").c_str()), 0);
  EXPECT_FALSE(std::filesystem::exists(path("no-folder")));

  // loaded still holds the custom bindings here, so a read that did nothing would be noticed.
  QVKeyFile_read(&loaded, nullptr);
  EXPECT_EQ(loaded, other) << "no file: the defaults";
}

TEST_F(KeyFileSaveTest, BindingsGoThroughTheUserFolder) {
  // userFolder is global and outlives this test, so its value is kept here and put back at the
  // end.
  const QVPathBuffer savedUserFolder = userFolder;
  // Strictly less leaves room for the terminating zero, which the fill below provides. A failure
  // returns before the folder has been changed.
  ASSERT_LT(dir.size(), userFolder.size());
  std::fill(userFolder.begin(), userFolder.end(), '\0');
  std::copy(dir.begin(), dir.end(), userFolder.begin());

  QVInput input;
  QVInput_setup(&input, nullptr);
  // Differs from the default, so the comparison after loading can't succeed on defaults alone.
  input.bindings[0][5] = {1, 0, -1};
  QVInput_saveBindings(&input, QV_KEY_FILE);
  EXPECT_EQ(QVTest_readFile(path(QV_KEY_FILE)).size(), QV_KEY_FILE_SIZE);

  QVInput loaded;
  QVInput_setup(&loaded, nullptr);
  QVInput_loadBindings(&loaded, QV_KEY_FILE);
  EXPECT_EQ(loaded.bindings, input.bindings);

  // loaded holds the custom binding at this point; a missing file has to bring back the defaults
  // rather than keep what was there.
  QVInput_loadBindings(&loaded, "missing.keys");
  EXPECT_EQ(loaded.bindings[0][5], QV_DEFAULT_BINDINGS[5]);
  userFolder = savedUserFolder;
}

}  // namespace
