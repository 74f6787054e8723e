// Release 0.41's screens outside a game and its skin and panel, in a real
// 800 x 600 window: the title's five items, the result pages, the skin's
// 18 keys and plain names, and the panel's level and speed.
#include <allegro.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/game.h"
#include "files/test_temp_folder.h"
#include "frontend/render/render.h"
#include "frontend/screens/test_menu_script.h"
#include "releases/r041/screens/result041.h"
#include "releases/r041/screens/screens041.h"
#include "releases/r041/screens/skin041.h"
#include "releases/r041/screens/test_old_screens.h"
#include "result/result.h"
#include "runner/control.h"
#include "runner/view.h"

namespace {

// 24-pixel cells, the well's bottom at 552.
struct Screens041 : QVOldScreensTest {
  void SetUp() override {
    QVOldScreensTest::SetUp();
    skin.blkW = skin.blkH = 24;
    skin.wellBottom = 552;
  }
};

TEST_F(Screens041, TheTitleHasFiveItemsAndItsOwnNumbering) {
  struct Case {
    const char* name;
    std::vector<std::set<int>> reads;
    int choice;
  };
  const std::vector<Case> cases = {
      {"Left on Exit selects Game Keys...", {{}, {ESC}, {}, {LEFT}, {}, {ENTER}}, QV_TITLE041_KEYS},
      {"Options... is 2", {{}, {RIGHT}, {}, {ENTER}}, QV_TITLE041_OPTIONS},
      {"Right on Game Keys... is Exit", {{}, {LEFT}, {}, {LEFT}, {}, {RIGHT}, {}, {ENTER}}, QV_TITLE041_EXIT},
      {"Play is chosen at once", {{}, {ENTER}}, QV_TITLE041_PLAY},
  };
  for (const Case& c : cases) {
    script = {};
    gameInput.quitRequest.store(0);
    play(c.reads);
    EXPECT_EQ(QVScreen_runTitle041(), c.choice) << c.name;
  }
  // "Play" selected: "Exit" stands at x 200 (release 0.45 puts it at 240).
  const int neighbour = rgb(221, 153, 85);
  EXPECT_TRUE(QVTest_screenHas(180, 400, 220, 408, neighbour));
  EXPECT_FALSE(QVTest_screenHas(222, 400, 262, 408, neighbour));
}

TEST_F(Screens041, TheResultPagesTurnWithoutASound) {
  play({{}, {RIGHT}, {}});
  QVResult_runScreen041(&view, noNames);
  // Ended by the close request after the script: the second page shows.
  const int w = text_length(font, QV_RESULT_PAGE2_041);
  EXPECT_TRUE(QVTest_screenHas(40, 40, 40 + w, 48, textColor)) << "no \"Page coming soon!\"";
  EXPECT_FALSE(QVTest_screenHas(40, 56, 300, 300, textColor)) << "more than one line on page 2";
  // The help line stands at y 552, not at the foot of the screen.
  EXPECT_TRUE(QVTest_screenHas(250, 552, 550, 559, textColor));
  EXPECT_FALSE(QVTest_screenHas(0, 561, 799, 599, textColor));
  EXPECT_TRUE(sounds.names.empty());

  // Left brings the report back; Esc pressed anew closes the screen.
  script = {};
  gameInput.quitRequest.store(0);
  play({{}, {RIGHT}, {}, {LEFT}, {}, {ESC}});
  QVResult_runScreen041(&view, noNames);
  EXPECT_EQ(script.next, 6u) << "Esc did not close the screen";
  EXPECT_TRUE(QVTest_screenHas(40, 40 + 2 * 9, 300, 300, textColor)) << "the report's lines are not back";
  EXPECT_TRUE(sounds.names.empty());

  // Both showings are on record, report after report.
  std::ifstream in(QV_SCORES_FILE);
  const std::string scores((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(scores.find("Result:"), 0u);
  EXPECT_NE(scores.find("score: 0\nResult:"), std::string::npos);
}

TEST_F(Screens041, AClosedWindowShowsNoResultButKeepsTheReport) {
  gameInput.quitRequest.store(1);
  clear_to_color(screen, rgb(0, 255, 0));
  QVResult_runScreen041(&view, noNames);
  EXPECT_EQ(getpixel(screen, 400, 300), rgb(0, 255, 0));
  EXPECT_TRUE(std::filesystem::exists(QV_SCORES_FILE));
}

TEST_F(Screens041, TheSkinHas18KeysAndNamesFilesPlainly) {
  write("test.skin",
        "blkW=16\ntransparentPF=1\nnextPos=2\nshiftScale=1\nbaseX=300\nwndW=1024\nqvbg=bg.bmp\nqvblocksSRS=b.bmp\n");
  const int32_t windowWidth = wndW;
  QVSkin_readFile041(&view, "test.skin");
  EXPECT_EQ(skin.blkW, 16);
  EXPECT_EQ(skin.transparentPF, 1);
  EXPECT_EQ(skin.nextPos, 0);
  EXPECT_EQ(skin.shiftScale, 0);
  EXPECT_EQ(skin.baseX, 0);
  EXPECT_EQ(wndW, windowWidth);

  // The images sit beside the skin in its own folder; from another current
  // folder the plain names do not find them.
  std::filesystem::create_directory("skins");
  BITMAP* image = create_bitmap(8 * 16, 6 * 16);
  clear_to_color(image, rgb(10, 20, 30));
  save_bitmap("skins/bg.bmp", image, nullptr);
  save_bitmap("skins/b.bmp", image, nullptr);
  destroy_bitmap(image);
  std::filesystem::copy("test.skin", "skins/test.skin");
  messages.messages.clear();
  EXPECT_EQ(QVSkin_load041(&view, "skins/test.skin"), 0);
  ASSERT_EQ(messages.messages.size(), 2u);
  EXPECT_EQ(messages.messages[0], "Background image \"bg.bmp\" not found.\nUsing plain background instead.\n");
  EXPECT_EQ(messages.messages[1], "Blocks image \"b.bmp\" not found.\n");
  ASSERT_NE(skin.background, nullptr);
  EXPECT_EQ(getpixel(skin.background, 5, 5), bgColor);

  // Run from the skin's folder, the same names load.
  std::filesystem::current_path("skins");
  messages.messages.clear();
  EXPECT_EQ(QVSkin_load041(&view, "test.skin"), 1);
  EXPECT_TRUE(messages.messages.empty());
  EXPECT_EQ(getpixel(skin.background, 5, 5), rgb(10, 20, 30));
}

TEST_F(Screens041, TheSegaBlocksFollowTheTableOfRotationSystems) {
  expectSegaBlocksFollowTheRotationSystems(QVSkin_load041);
}

// The panel drawn over a plain background, to tell drawn text from it.
struct Panel041 : Screens041 {
  void SetUp() override {
    Screens041::SetUp();
    skin.background = create_bitmap(800, 600);
    clear_to_color(skin.background, bgColor);
    skin.blocks = create_bitmap(8 * 24, 4 * 24);
    clear_to_color(skin.blocks, rgb(0, 0, 0));
    display.backBuffer = create_bitmap(12 * 24, 20 * 24);
    game.wellHeight = 20;
    game.leftWall = 1;
    game.rightWall = 11;
    game.level = 7;
    view.previewCount = 0;
    view.lockCount = 2;
    view.lockTimes[0] = 120;
    view.lockTimes[1] = 0;  // 30 pieces a minute
    clear_to_color(screen, bgColor);
  }
  void draw() {
    view.copyRows = QV_REDRAW_SCORE | QV_REDRAW_PREVIEWS;
    QVRender_drawPanel041(&view);
  }
};

TEST_F(Panel041, TheLevelOnlyWhereTheCurveOrBabooAsks) {
  struct Case {
    uint8_t curve;
    uint8_t gimmick;
    bool level;
  };
  const Case cases[] = {{QV_CURVE_ZERO, 0, false},   {QV_CURVE_EXPONENTIAL, 0, false},
                        {QV_CURVE_EXPONENTIAL, 5, true}, {QV_CURVE_MASTER, 0, true},
                        {QV_CURVE_NES, 1, true}};
  for (const Case& c : cases) {
    game.speedCurve = c.curve;
    game.gimmick = c.gimmick;
    // The right layout: "Lv. 7" right-aligned at the block's end.
    display.nextPos = QV_NEXT_RIGHT;
    clear_to_color(screen, bgColor);
    draw();
    EXPECT_EQ(QVTest_screenHas(96 + 288 - 48, 12, 96 + 288, 20, textColor), c.level) << int{c.curve};
    // No speed in the right layouts.
    EXPECT_FALSE(QVTest_screenHas(288, 282, 392, 342, textColor));
    // The top layout: "Level:" at y 212, the speed at 282 either way.
    display.nextPos = QV_NEXT_TOP;
    clear_to_color(screen, bgColor);
    draw();
    EXPECT_EQ(QVTest_screenHas(288, 212, 392, 220, textColor), c.level) << int{c.curve};
    EXPECT_TRUE(QVTest_screenHas(288, 282, 392, 290, textColor)) << "no \"Speed:\"";
  }
}

TEST_F(Panel041, TheGimmickNameFromTheFixedTable) {
  game.gimmick = QV_GIMMICK_BABOO;
  draw();
  const int w = text_length(font, "Baboo!");
  EXPECT_TRUE(QVTest_screenHas(144 - w / 2, 560, 144 + w / 2, 568, textColor));
  game.gimmick = 9;  // past the table: the strip stays blank
  clear_to_color(screen, bgColor);
  draw();
  EXPECT_FALSE(QVTest_screenHas(100, 560, 200, 590, textColor));
}

TEST_F(Panel041, ThePlayfieldPositionPlacesTheWell) {
  display.nextPos = QV_NEXT_TOP;
  view.previewCount = 8;
  display.echo1 = display.echo2 = 5;
  QVRender_prepareGame041(&view, 2);
  EXPECT_EQ(display.wellX, 400);
  EXPECT_EQ(view.previewCount, 3);
  EXPECT_EQ(display.echo1 + display.echo2, 0);
  display.nextPos = QV_NEXT_RIGHT;
  view.previewCount = 8;
  QVRender_prepareGame041(&view, 1);
  EXPECT_EQ(display.wellX, 200);
  EXPECT_EQ(view.previewCount, 8);
}

}  // namespace
