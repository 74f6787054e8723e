// The Play menu in a real window: the cursor and the result under
// scripted menu reads, the sounds, and the boxes it draws.
#include "frontend/screens/play_menu.h"

#include <allegro.h>
#include <gtest/gtest.h>

#include "frontend/screens/test_menu_script.h"

// The menu's screenshot key; nothing here presses it.
void QVRender_saveScreenshot() {}

namespace {

using PlayMenu = QVMenuScreenTest;

constexpr int UP = QV_SCANCODE_UP;
constexpr int DOWN = QV_SCANCODE_DOWN;
constexpr int LEFT = QV_SCANCODE_LEFT;
constexpr int RIGHT = QV_SCANCODE_RIGHT;
constexpr int ENTER = QV_SCANCODE_ENTER;
constexpr int ESC = QV_SCANCODE_ESC;
constexpr int Z = QV_TEST_SCANCODE_Z;
constexpr int X = QV_TEST_SCANCODE_X;
// Bound to Soft Drop below, so Down can come in one word with the others.
constexpr int SOFT_DROP_KEY = 40;

using Case = QVMenuCase;

// A case gives a label, the start, the keys held at each read, the expected result and the
// expected sounds in order. The sound list matters as much as the result: a held Down that
// repeated would add more shift_wav entries.
TEST_F(PlayMenu, MovesWrapRoundTheColumnsAndTheList) {
  // Items 0-5, 6-11 and 12 in three columns; one move, then a choice.
  const std::vector<Case> cases = {
      {"Left from 0 is Back", 0, {{}, {LEFT}, {}, {X}}, QV_PLAY_BACK, {"shift_wav", "line_wav"}},
      {"Left from 1 is 7", 1, {{}, {LEFT}, {}, {X}}, 7, {"shift_wav", "line_wav"}},
      {"Left from 6 is 0", 6, {{}, {LEFT}, {}, {X}}, 0, {"shift_wav", "line_wav"}},
      {"Left from Back is 6", QV_PLAY_BACK, {{}, {LEFT}, {}, {X}}, 6, {"shift_wav", "line_wav"}},
      {"Right from 7 is 1", 7, {{}, {RIGHT}, {}, {X}}, 1, {"shift_wav", "line_wav"}},
      {"Right from Back is 0", QV_PLAY_BACK, {{}, {RIGHT}, {}, {X}}, 0, {"shift_wav", "line_wav"}},
      {"Right from 10 is 4", 10, {{}, {RIGHT}, {}, {X}}, 4, {"shift_wav", "line_wav"}},
      {"Right from 0 is 6", 0, {{}, {RIGHT}, {}, {X}}, 6, {"shift_wav", "line_wav"}},
      {"Up from the first is Back", 0, {{}, {UP}, {}, {X}}, QV_PLAY_BACK, {"shift_wav", "line_wav"}},
      {"Down from Back is the first", QV_PLAY_BACK, {{}, {DOWN}, {}, {X}}, 0, {"shift_wav", "line_wav"}},
      {"Down from 5 is 6", 5, {{}, {DOWN}, {}, {X}}, 6, {"shift_wav", "line_wav"}},
      {"Up from Full Custom is 10", QV_PLAY_CUSTOM, {{}, {UP}, {}, {X}}, 10, {"shift_wav", "line_wav"}},
      {"Down from 10 is Full Custom", 10, {{}, {DOWN}, {ENTER}}, QV_PLAY_CUSTOM, {"shift_wav", "line_wav"}},
      {"a held move does not repeat", 0, {{}, {DOWN}, {DOWN}, {DOWN}, {}, {X}}, 1, {"shift_wav", "line_wav"}},
  };
  for (const Case& c : cases) QVMenuCase_expect(this, c, QVScenario_runMenu);
}

// Back by itself plays rotate_wav and leaves the menu open, so Down after Esc wraps from Back to
// item 0 and Enter picks that preset. With Z and X in one read the cursor reaches Back before the
// choice is taken, which gives Back and not item 3. An X held since the first read has to be let
// go and pressed again before it chooses.
TEST_F(PlayMenu, BackOnlyMovesToBackAndChoosingItLeaves) {
  const std::vector<Case> cases = {
      {"Esc, then Rotate Right", 3, {{}, {ESC}, {}, {X}}, QV_PLAY_BACK, {"rotate_wav", "line_wav"}},
      {"Rotate Left, then Enter", 3, {{}, {Z}, {ENTER}}, QV_PLAY_BACK, {"rotate_wav", "line_wav"}},
      {"Esc, Down, then Enter", 3, {{}, {ESC}, {DOWN}, {ENTER}}, 0, {"rotate_wav", "shift_wav", "line_wav"}},
      {"both in one read", 3, {{}, {Z, X}}, QV_PLAY_BACK, {"rotate_wav", "line_wav"}},
      {"keys held at the start do nothing",
       QV_PLAY_CUSTOM,
       {{X}, {X}, {ESC}, {}, {X}},
       QV_PLAY_BACK,
       {"rotate_wav", "line_wav"}},
  };
  for (const Case& c : cases) QVMenuCase_expect(this, c, QVScenario_runMenu);
}

// A start can be a result or a place: -2 and 11 both mean Full Custom in a list of 13. The values
// 13 and -14 lie one step outside either end of the accepted range.
TEST_F(PlayMenu, TheStartItemIsAnEarlierResult) {
  const std::vector<Case> cases = {
      {"Full Custom", QV_PLAY_CUSTOM, {{}, {X}}, QV_PLAY_CUSTOM, {"line_wav"}},
      {"Back", QV_PLAY_BACK, {{}, {X}}, QV_PLAY_BACK, {"line_wav"}},
      {"the first preset", 0, {{}, {X}}, 0, {"line_wav"}},
      {"the last preset", 10, {{}, {X}}, 10, {"line_wav"}},
      {"Full Custom by its place", 11, {{}, {X}}, QV_PLAY_CUSTOM, {"line_wav"}},
      {"an index past the items", 13, {{}, {X}}, QV_PLAY_CUSTOM, {"line_wav"}},
      {"one before the first", -14, {{}, {X}}, QV_PLAY_CUSTOM, {"line_wav"}},
  };
  for (const Case& c : cases) QVMenuCase_expect(this, c, QVScenario_runMenu);
}

TEST_F(PlayMenu, TheCloseButtonLeavesWithBackOnTheNextRead) {
  // Reads count from 0, so the request comes just before the third one. The loop looks at
  // quitRequest after reading, hence it ends in that same pass with three reads used.
  script.beforeRead = [](size_t read) {
    if (read == 2) gameInput.quitRequest.store(1);
  };
  play({{}, {}, {}});
  EXPECT_EQ(QVScenario_runMenu(4), QV_PLAY_BACK);
  EXPECT_EQ(script.next, 3u);
  EXPECT_EQ(sounds.names, (std::vector<std::string>{"rotate_wav", "line_wav"}));
}

// The first case stays on 4 without a shift_wav, since a pass that chooses skips both the moves
// and their sounds. In the second, a move after Back would wrap to item 0 and return a preset.
TEST_F(PlayMenu, AChoiceIsNotMovedByAMoveInTheSameRead) {
  gameInput.bindings[0][1] = {QV_BINDING_KEYBOARD, -1, SOFT_DROP_KEY};
  const std::vector<Case> cases = {
      {"Rotate Right with Down", 4, {{}, {X, SOFT_DROP_KEY}}, 4, {"line_wav"}},
      {"both backs with Down", 4, {{}, {Z, X, SOFT_DROP_KEY}}, QV_PLAY_BACK, {"rotate_wav", "line_wav"}},
  };
  for (const Case& c : cases) QVMenuCase_expect(this, c, QVScenario_runMenu);
  // A closing window with a new Down in its read still leaves with Back.
  script = {};
  // The sounds are compared as a whole list below, so those of the cases above must be gone.
  sounds = {};
  script.beforeRead = [](size_t read) {
    if (read == 1) gameInput.quitRequest.store(1);
  };
  play({{}, {SOFT_DROP_KEY}});
  EXPECT_EQ(QVScenario_runMenu(4), QV_PLAY_BACK);
  EXPECT_EQ(sounds.names, (std::vector<std::string>{"rotate_wav", "line_wav"}));
}

struct QVBox {
  int x1, y1, x2, y2;
};
// Item i's box: column i / 6, row i % 6, as wide as its text and 15 more.
QVBox QVPlayMenu_box(int item, const char* text) {
  const int x = 250 * (item / 6) + 20;
  const int y = 140 + 40 * (item % 6);
  return {x, y, x + text_length(font, text) + 15, y + 39};
}

// A highlighted box is filled with hiliteColor inside a textColor outline;
// a plain one is bgColor to its edges. Either way its text is in textColor.
void QVPlayMenu_expectBox(int item, const char* text, bool highlighted) {
  const QVBox b = QVPlayMenu_box(item, text);
  const int fill = highlighted ? hiliteColor : bgColor;
  const int edge = highlighted ? textColor : bgColor;
  // The four corners and a point halfway down the left side, where a highlighted box must show its
  // outline and not its fill.
  for (const auto& [x, y] : {std::pair{b.x1, b.y1}, {b.x2, b.y2}, {b.x1, b.y2}, {b.x2, b.y1}, {b.x1, b.y1 + 20}}) {
    EXPECT_EQ(getpixel(screen, x, y), edge) << text << " edge at " << x << "," << y;
  }
  // One pixel in from two opposite corners the fill must already begin, which holds the outline to
  // a thickness of one pixel.
  EXPECT_EQ(getpixel(screen, b.x1 + 1, b.y1 + 1), fill) << text;
  EXPECT_EQ(getpixel(screen, b.x2 - 1, b.y2 - 1), fill) << text;
  EXPECT_EQ(getpixel(screen, b.x1 + 4, b.y1 + 20), fill) << text << ": the text starts 8 pixels in";
  // An 8-pixel font: its text between rows y + 16 and y + 23.
  EXPECT_TRUE(QVTest_screenHas(b.x1 + 8, b.y1 + 16, b.x2 - 8, b.y1 + 23, textColor)) << text;
  // The rows between the outline and the text stay free of textColor, so text set too high fails
  // here.
  EXPECT_FALSE(QVTest_screenHas(b.x1 + 1, b.y1 + 1, b.x2 - 1, b.y1 + 15, textColor)) << text;
}

TEST_F(PlayMenu, TheHighlightedBoxIsFilledAndOutlined) {
  // The three colours differ so that one pixel tells background, fill and outline apart. They are
  // set before the run because the menu paints with them.
  bgColor = rgb(10, 20, 30);
  hiliteColor = rgb(200, 210, 220);
  textColor = rgb(250, 240, 0);
  // The first full drawing highlights 6; Down then has to repaint 6 as plain and 7 as highlighted.
  // Boxes 0, 11 and 12 keep what the full drawing gave them.
  play({{}, {DOWN}, {}, {X}});
  EXPECT_EQ(QVScenario_runMenu(6), 7);
  QVPlayMenu_expectBox(7, "[VK] Death 300", true);
  QVPlayMenu_expectBox(6, "[VK] 180 Seconds", false);
  QVPlayMenu_expectBox(0, "Guideline", false);
  QVPlayMenu_expectBox(12, "Back", false);
  QVPlayMenu_expectBox(11, "Full Custom", false);
  // Past a box's right edge: the cleared screen.
  const QVBox death = QVPlayMenu_box(7, "[VK] Death 300");
  EXPECT_EQ(getpixel(screen, death.x2 + 1, death.y1 + 5), bgColor);
  // The headings and the hints.
  EXPECT_TRUE(QVTest_screenHas(16, 32, 200, 39, textColor));
  EXPECT_TRUE(QVTest_screenHas(16, 90, 200, 97, textColor));
  EXPECT_TRUE(QVTest_screenHas(16, 420, 300, 427, textColor));
  EXPECT_TRUE(QVTest_screenHas(16, 440, 300, 447, textColor));
  // The title starts at y 32, so the strip above it holds no text.
  EXPECT_FALSE(QVTest_screenHas(0, 0, 799, 31, textColor));
}

TEST_F(PlayMenu, ADrawnItemCoversOnlyItsBox) {
  // Pixels just outside the box must still be this green after the drawing, which catches a box
  // that is one pixel too large.
  clear_to_color(screen, rgb(0, 255, 0));
  bgColor = rgb(10, 20, 30);
  QVScenario_drawMenuItem(12, 1);
  QVPlayMenu_expectBox(12, "Back", true);
  const QVBox back = QVPlayMenu_box(12, "Back");
  for (const auto& [x, y] :
       {std::pair{back.x1 - 1, back.y1}, {back.x2 + 1, back.y1}, {back.x1, back.y1 - 1}, {back.x1, back.y2 + 1}}) {
    EXPECT_EQ(getpixel(screen, x, y), rgb(0, 255, 0)) << x << "," << y;
  }
  // Drawing the same item plain has to wipe the fill and outline left by the highlighted one, as
  // the menu relies on when the cursor moves away.
  QVScenario_drawMenuItem(12, 0);
  QVPlayMenu_expectBox(12, "Back", false);
}

}  // namespace
