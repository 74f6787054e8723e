// The options menu run on a memory screen with scripted keys and clock.
#include "frontend/screens/options_menu.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "files/test_hostile_files.h"
#include "frontend/screens/test_menu_keys.h"
#include "frontend/screens/test_screens.h"
#include "options/apply.h"

namespace {

using namespace QVTestKeys;

int slotTop(int slot) { return 100 + 40 * slot; }
// Where the built-in font's text of a slot starts.
int slotTextY(int slot) { return slotTop(slot) + 16; }
// A point of a slot that no text reaches.
constexpr int SLOT_SPARE_X = 755;

// One poll of the menu: what to look at on the screen as the poll reads its
// keys (after the drawing asked for by the poll before), then the keys
// held in it and the ticks that passed since the poll before.
struct Poll {
  std::vector<int> held;
  std::function<void()> check;
  uint32_t ticks = 1;
};

struct OptionsMenuTest : QVScreenTest {
  QVOptions options = QV_DEFAULT_OPTIONS;
  // The poll in which the menu opens, nothing held.
  std::vector<Poll> polls = {Poll{}};
  size_t pollsRun = 0;

  void SetUp() override {
    QVScreenTest::SetUp();
    QVOptions_setDefaults(&options);
    // Enter is asked for first in every poll, and then no more once it is
    // bound to no game key: that question starts the next scripted poll.
    for (QVPlayerBindings& bindings : gameInput.bindings) bindings[12] = {-1, -1, 100};
  }

  // A press, and its release in the poll that draws what it did.
  void press(int scancode) {
    polls.push_back({{scancode}, {}});
    polls.push_back({});
  }
  void look(std::function<void()> check) { polls.push_back({{}, std::move(check)}); }

  // Runs the menu through the script; past its end Enter is pressed until
  // the menu ends.
  void run() {
    pollsRun = 0;
    fake.onMenuPoll = [this] {
      if (pollsRun < polls.size()) {
        Poll& poll = polls[pollsRun];
        if (poll.check) poll.check();
        fake.held = std::set<int>(poll.held.begin(), poll.held.end());
        tickCount += poll.ticks;
      } else {
        fake.held = (pollsRun - polls.size()) % 2 ? std::set<int>{ENTER} : std::set<int>{};
      }
      ++pollsRun;
    };
    QVWatchdog watchdog(30);
    QVOptions_runMenu(&view, &options);
    fake.onMenuPoll = nullptr;
  }

  static int grey() { return makecol(128, 128, 128); }
  static int lightGrey() { return makecol(204, 204, 204); }
  static bool showsHeading(const char* heading) {
    return showsText(heading, 800 - 16 - text_length(font, heading), 32, textColor, bgColor);
  }
  static bool slotBlank(int slot) { return filled(80, slotTop(slot), 759, slotTop(slot) + 39, bgColor); }
  static bool framed(int slot) {
    return pixel(80, slotTop(slot)) == textColor && pixel(759, slotTop(slot) + 39) == textColor &&
           pixel(80, slotTop(slot) + 20) == textColor;
  }
};

TEST_F(OptionsMenuTest, PagesRowsAndHelpWhereTheyBelong) {
  look([] {
    EXPECT_TRUE(showsText("QUARVEN > Options", 16, 32, textColor, bgColor));
    EXPECT_TRUE(showsText("Rotate: change page; Up/Down: select", 16, 522, textColor, bgColor));
    EXPECT_TRUE(showsText("Left/Right change; Enter: exit", 16, 552, textColor, bgColor));
    EXPECT_TRUE(showsHeading("(1/8) Game"));
    EXPECT_TRUE(framed(0));
    EXPECT_TRUE(showsText("Gimmick", 88, slotTextY(0), textColor, hiliteColor));
    EXPECT_TRUE(showsText("Goal or other game mode", 80, 416, textColor, bgColor));
    for (int slot = 1; slot < 7; ++slot) EXPECT_TRUE(slotBlank(slot)) << "slot " << slot;
  });
  press(DOWN);
  look([] {
    EXPECT_TRUE(showsHeading("(2/8) Rules: Well"));
    EXPECT_TRUE(framed(0));
    EXPECT_EQ(pixel(SLOT_SPARE_X, slotTop(0) + 20), hiliteColor);
    EXPECT_TRUE(showsText("Well width", 88, slotTextY(0), textColor, hiliteColor));
    EXPECT_TRUE(showsText("10", 400, slotTextY(0), textColor, hiliteColor));
    EXPECT_TRUE(showsText("Amount of space to build in", 80, 416, textColor, bgColor));
    EXPECT_FALSE(framed(1));
    EXPECT_EQ(pixel(SLOT_SPARE_X, slotTop(1) + 20), bgColor);
    EXPECT_TRUE(showsText("Well height", 88, slotTextY(1), textColor, bgColor));
  });
  press(RIGHT);
  look([] { EXPECT_TRUE(showsText("11", 400, slotTextY(0), textColor, hiliteColor)); });
  press(UP);
  look([] {
    EXPECT_TRUE(showsHeading("(1/8) Game"));
    for (int slot = 1; slot < 7; ++slot) EXPECT_TRUE(slotBlank(slot)) << "a shorter page blanks slot " << slot;
  });
  press(UP);
  look([] {
    EXPECT_TRUE(showsHeading("(8/8) PC"));
    EXPECT_TRUE(framed(4)) << "row 37 is the fifth of its page";
    EXPECT_TRUE(slotBlank(5));
  });
  press(ENTER);
  run();
  EXPECT_EQ(options[QV_OPT_PFW], 11);
  EXPECT_EQ(pollsRun, polls.size() - 1) << "Enter leaves in the poll it is pressed";
  const std::vector<std::string> expected = {"hold_wav", "shift_wav", "rotate_wav", "hold_wav",
                                             "shift_wav", "hold_wav", "shift_wav", "line_wav"};
  EXPECT_EQ(sounds.names(), expected);
}

TEST_F(OptionsMenuTest, OverriddenRowsGreyWithTheirReasonAndUnchangeable) {
  options[QV_OPT_LOCK] = QV_LOCK_CLASSIC;
  press(ROTATE_RIGHT);
  press(ROTATE_RIGHT);
  look([] {
    EXPECT_TRUE(showsHeading("(3/8) Rules: Movement"));
    EXPECT_TRUE(showsText("Lockdown", 88, slotTextY(3), textColor, bgColor));
    EXPECT_TRUE(showsText("Lock delay", 88, slotTextY(4), grey(), bgColor));
    EXPECT_TRUE(showsText("overridden", 400, slotTextY(4), grey(), bgColor));
  });
  for (int i = 0; i < 4; ++i) press(DOWN);
  look([this] {
    EXPECT_EQ(pixel(SLOT_SPARE_X, slotTop(4) + 20), lightGrey());
    EXPECT_EQ(pixel(80, slotTop(4)), lightGrey()) << "no frame round an overridden row";
    EXPECT_TRUE(showsText("Lock delay", 88, slotTextY(4), grey(), lightGrey()));
    EXPECT_TRUE(showsText("Amount of time a piece can slide around", 80, 416, grey(), bgColor));
    EXPECT_TRUE(showsText("Lockdown is immediate", 80, 456, grey(), bgColor));
    sounds.played.clear();
  });
  press(RIGHT);
  press(LEFT);
  look([this] {
    EXPECT_TRUE(sounds.played.empty());
    EXPECT_TRUE(showsText("overridden", 400, slotTextY(4), grey(), lightGrey()));
  });
  press(ENTER);
  run();
  EXPECT_EQ(options[QV_OPT_SLDT], 0);
}

// Lockdown changed to and from "Classic" greys and ungreys "Lock delay"
// below it at once, whatever was drawn there before.
TEST_F(OptionsMenuTest, AChangeRedrawsTheRowsItOverridesOrReleases) {
  options[QV_OPT_LOCK] = QV_LOCK_ENTRY_RESET;
  press(ROTATE_RIGHT);
  press(ROTATE_RIGHT);
  for (int i = 0; i < 3; ++i) press(DOWN);
  look([] { EXPECT_TRUE(showsText("Lock delay", 88, slotTextY(4), textColor, bgColor)); });
  press(LEFT);
  look([] {
    EXPECT_TRUE(showsText("Lock delay", 88, slotTextY(4), grey(), bgColor));
    EXPECT_TRUE(showsText("overridden", 400, slotTextY(4), grey(), bgColor));
    EXPECT_TRUE(showsText("Deep drop", 88, slotTextY(5), textColor, bgColor)) << "a row it leaves alone";
  });
  press(RIGHT);
  look([] {
    EXPECT_TRUE(showsText("Lock delay", 88, slotTextY(4), textColor, bgColor));
    EXPECT_FALSE(showsText("overridden", 400, slotTextY(4), grey(), bgColor));
  });
  press(ENTER);
  run();
  EXPECT_EQ(options[QV_OPT_LOCK], QV_LOCK_ENTRY_RESET);
}

// A move within a page redraws the two rows, a value change one, and only
// a page change the page: marks left in the other slots stay.
TEST_F(OptionsMenuTest, RedrawsOnlyWhatChanged) {
  const int marker = makecol(255, 0, 255);
  const auto mark = [marker] {
    for (int slot = 0; slot < 7; ++slot) putpixel(screen, SLOT_SPARE_X, slotTop(slot) + 20, marker);
    putpixel(screen, 330, 60, marker);   // the heading strip
    putpixel(screen, 700, 470, marker);  // the help area
  };
  const auto kept = [marker](const std::set<int>& slots, bool heading, bool help) {
    for (int slot = 0; slot < 7; ++slot) {
      EXPECT_EQ(pixel(SLOT_SPARE_X, slotTop(slot) + 20) == marker, slots.count(slot) == 1) << "slot " << slot;
    }
    EXPECT_EQ(pixel(330, 60) == marker, heading) << "heading";
    EXPECT_EQ(pixel(700, 470) == marker, help) << "help";
  };
  press(DOWN);
  look(mark);
  press(DOWN);
  look([&] {
    kept({2, 3, 4, 5, 6}, true, false);
    mark();
  });
  press(RIGHT);
  look([&] {
    kept({0, 2, 3, 4, 5, 6}, true, false);
    mark();
  });
  look([&] { kept({0, 1, 2, 3, 4, 5, 6}, true, true); });
  press(ROTATE_RIGHT);
  look([&] { kept({}, false, false); });
  run();
  EXPECT_EQ(options[QV_OPT_PFH], 8) << "20 is the highest height";
}

TEST_F(OptionsMenuTest, KeysHeldWhenItOpensWaitForARelease) {
  for (const int key : {ROTATE_RIGHT, ENTER}) {
    SCOPED_TRACE(key);
    sounds.played.clear();
    polls.clear();
    for (int i = 0; i < 6; ++i) polls.push_back({{key}, {}});
    look([] { EXPECT_TRUE(showsHeading("(1/8) Game")); });
    press(ENTER);
    run();
    EXPECT_EQ(pollsRun, polls.size() - 1);
    EXPECT_EQ(sounds.names(), (std::vector<std::string>{"hold_wav", "shift_wav", "line_wav"}));
  }
}

// Repeats count the 60 Hz ticks: held through 15 ticks, Right steps twice;
// with the clock standing still only its press counts.
TEST_F(OptionsMenuTest, HeldKeysRepeatOnTheTickCounter) {
  for (const uint32_t ticks : {1u, 0u}) {
    SCOPED_TRACE(ticks);
    QVOptions_setDefaults(&options);
    polls = {Poll{}};
    press(DOWN);
    for (int i = 0; i < 16; ++i) polls.push_back({{RIGHT}, {}, ticks});
    press(ENTER);
    run();
    EXPECT_EQ(options[QV_OPT_PFW], ticks ? 12 : 11);
  }
}

TEST_F(OptionsMenuTest, ARedrawRequestRepaintsTheWholeScreen) {
  press(DOWN);
  look([] {
    clear_to_color(screen, makecol(255, 0, 255));
    redrawAll.store(1);
  });
  look([] {
    EXPECT_EQ(redrawAll.load(), 0);
    EXPECT_TRUE(showsText("QUARVEN > Options", 16, 32, textColor, bgColor));
    EXPECT_TRUE(showsHeading("(2/8) Rules: Well"));
    EXPECT_TRUE(framed(0));
    EXPECT_TRUE(showsText("Well height", 88, slotTextY(1), textColor, bgColor));
    EXPECT_EQ(pixel(5, 5), bgColor);
  });
  run();
}

}  // namespace
