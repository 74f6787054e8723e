// The renderer's drawing to a real screen: an 800 x 600 window of a
// private X server, at 16 and 32 bits, with 24-pixel cells and the well at
// x 40.
#include "frontend/render/render.h"

#include <allegro.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "files/files.h"
#include "files/message.h"
#include "files/test_temp_folder.h"
#include "frontend/render/test_render_fixture.h"
#include "frontend/test_allegro.h"
#include "options/texts.h"

namespace {

// The well is 12 columns of 24 pixels, so it covers x 40 to 327 and the panel starts right beside
// it. Screen positions further down that are plain numbers rest on these values too; changing one
// means working those out again.
constexpr int CELL = 24;
constexpr int WELL_X = 40;
constexpr int PANEL_X = WELL_X + 12 * CELL;  // 328

// Shared by the whole suite, so both depths draw in one server. It has to outlive the library's
// connection to it, which is why it is released after allegro_exit().
std::unique_ptr<QVTestXvfb> xvfb;
// Stays false when the server or the library fails to start; SetUp() then fails each test with a
// message instead of drawing to a missing screen.
bool screenReady = false;

bool setMode(int depth) {
  // The library applies the colour depth when a mode is set, so this call comes first.
  set_color_depth(depth);
  return set_gfx_mode(GFX_AUTODETECT_WINDOWED, 800, 600, 0, 0) == 0;
}

// Every test runs at both colour depths the game draws in.
struct ScreenTest : QVRenderFixture, testing::WithParamInterface<int> {
  static void SetUpTestSuite() {
    xvfb = std::make_unique<QVTestXvfb>();
    if (!xvfb->ok() || allegro_init() != 0) return;
    QVTest_pinLibraryModules();
    screenReady = true;
  }
  static void TearDownTestSuite() {
    allegro_exit();
    xvfb.reset();
  }

  void SetUp() override {
    ASSERT_TRUE(screenReady) << "no private X server";
    // The case loops call SetUp() again for a fresh state. A window already open at the right
    // depth is kept, and a new mode is set only when the depth changes.
    if (!screen || bitmap_color_depth(screen) != GetParam()) {
      ASSERT_TRUE(setMode(GetParam())) << "no window at " << GetParam() << " bits: " << allegro_error;
    }
    // SCREEN_W and SCREEN_H are 0 until a mode is set, so the bitmaps are built after it.
    build(CELL, CELL, SCREEN_W, SCREEN_H);
    // A full redraw left pending by an earlier test would make the next frame restore the whole
    // screen and mark all bits of copyRows.
    redrawAll = 0;
    // Each test starts from the bare background, so an expected picture is a copy of the
    // background plus what the test should add.
    blit(background.get(), screen, 0, 0, 0, 0, SCREEN_W, SCREEN_H);
  }

  // create_bitmap() uses the current colour depth, the same as the screen's, so pixel values of
  // copies can be compared directly without conversion.
  QVTestBitmap copyOf(BITMAP* source) const {
    QVTestBitmap copy(create_bitmap(source->w, source->h));
    blit(source, copy.get(), 0, 0, 0, 0, source->w, source->h);
    return copy;
  }
  // Names the first pixel where the bitmap is not the expected one.
  static testing::AssertionResult same(BITMAP* actual, BITMAP* expected) {
    int differing = 0;
    std::string first;
    for (int y = 0; y < expected->h; ++y) {
      for (int x = 0; x < expected->w; ++x) {
        if (getpixel(actual, x, y) == getpixel(expected, x, y)) continue;
        // The count goes on over the whole bitmap, but only the first position is kept, in rows
        // from the top.
        if (differing++ == 0) first = std::to_string(x) + "," + std::to_string(y);
      }
    }
    if (differing == 0) return testing::AssertionSuccess();
    return testing::AssertionFailure() << differing << " pixels differ, the first at " << first;
  }
  // The temporary copy lives until the end of the full expression, so its pointer stays valid
  // while same() reads it.
  testing::AssertionResult screenIs(BITMAP* expected) const { return same(copyOf(screen).get(), expected); }
  // The clock as the panel draws it, right-aligned at the panel's x + 96.
  static void clockText(BITMAP* target, const char* text) {
    // The background colour -1 draws only the letters' own pixels, as in the other expected texts,
    // so the picture underneath stays between them.
    textout_right_ex(target, font, text, PANEL_X + 96, 42, textColor, -1);
  }
};

// Green runs from 5 for row 0 to 195 for row 19. The step of 10 is wider than one 5-bit colour
// level, 8, so neighbouring rows stay distinct at 16 bits and a row copied to the wrong place
// shows.
int rowColor(int row) { return makecol(10, 5 + 10 * row, 30); }

// ---- The copy of dirty rows --------------------------------------------------

TEST_P(ScreenTest, DirtyRowsReachTheScreenBetweenTheWalls) {
  struct Case {
    const char* name;
    uint8_t height, left, right;
    uint32_t rows;
  };
  const Case cases[] = {
      {"runs and single rows", 20, 1, 11, 0x7 | 1u << 7 | 1u << 19},
      {"all rows, no walls", 20, 0, 12, 0xFFFFFF},
      {"a low well, moved up", 10, 1, 11, 1u << 0 | 1u << 9 | 1u << 12},
      {"no rows", 0, 1, 11, 0xFFFFFF},
      {"walls past the well", 255, 200, 255, 0xFFFFFF},
  };
  for (const Case& c : cases) {
    SetUp();
    game.wellHeight = c.height;
    game.leftWall = c.left;
    game.rightWall = c.right;
    QVSkin_computeWellShift(&view);
    // Rows count from the bottom while y counts from the top: row 0 fills y 456 to 479 of the back
    // buffer and row 19 fills y 0 to 23. The wall columns are painted too, so copying them would
    // show.
    for (int r = 0; r < 20; ++r) rectfill(back.get(), 0, (19 - r) * CELL, 12 * CELL - 1, (20 - r) * CELL - 1, rowColor(r));
    QVTestBitmap expected = copyOf(background.get());
    // The well's floor on the screen is y 552 when it is not shifted; twenty rows of 24 pixels
    // then start at y 72.
    const int bottom = 552 - skin.wellShift;
    for (int r = 0; r < std::min<int>(c.height, 20); ++r) {
      // A row is expected when its bit is set and it lies below the well's height. In the low well
      // row 9 is the top one and the bit of row 12 copies nothing. A right wall past column 12
      // rules out the whole copy.
      if ((c.rows >> r & 1) == 0 || c.right > 12) continue;
      // The left wall's value is the first column copied and the right wall's is the first one not
      // copied. Walls 1 and 11 give x 64 to 303; the -1 is there because rectfill() includes its
      // last pixel.
      rectfill(expected.get(), WELL_X + c.left * CELL, bottom - (r + 1) * CELL, WELL_X + c.right * CELL - 1,
               bottom - r * CELL - 1, rowColor(r));
    }
    // Two bits that are not rows go in with the rows. The copy must clear all the row bits, even
    // those it draws nothing for, and leave these two for their own readers.
    view.copyRows = c.rows | QV_REDRAW_SCORE | 0x80000000u;
    QVRender_copyDirtyRows(&view);
    EXPECT_TRUE(screenIs(expected.get())) << c.name;
    EXPECT_EQ(view.copyRows, QV_REDRAW_SCORE | 0x80000000u) << c.name;
  }
}

// One pass of the redraw protocol after a step: the rows the step changed
// and those of the piece's old and new places are drawn and copied; no
// other row reaches the screen, whatever the back buffer holds there.
TEST_P(ScreenTest, APassCopiesOnlyTheRowsItChanged) {
  struct Case {
    const char* name;
    std::vector<int> changed;  // rows whose cells the step changed
    int from, to;              // the falling O's rows; -1: no piece
    // The union of the changed rows and the piece's old and new rows. Falling from 12 to 11, the O
    // leaves rows 14 and 15 and takes 13 and 14, which gives three bits from 13 up.
    uint32_t copied;
  };
  // The O fills box rows 2 and 3: at row 12 it covers rows 14 and 15.
  const Case cases[] = {
      {"a step changing two rows", {3, 9}, -1, -1, 1u << 3 | 1u << 9},
      {"the piece falling one row", {}, 12, 11, 0x7u << 13},
      {"the piece falling and a row changing below it", {0}, 12, 11, 1u | 0x7u << 13},
  };
  // The order matters. Drawing the well rows erases the old piece, and drawRows is cleared before
  // the new piece is drawn, because drawing the piece marks its rows there for the next pass to
  // erase. Clearing afterwards would leave the piece's old picture standing when it moves.
  auto pass = [this](bool piece) {
    QVRender_drawWellRows(&view, static_cast<uint32_t>(view.drawRows));
    view.copyRows |= static_cast<uint32_t>(view.drawRows);
    view.drawRows = 0;
    if (piece) QVRender_drawFallingPiece(&view);
    QVRender_copyDirtyRows(&view);
  };
  for (const Case& c : cases) {
    SetUp();
    const bool piece = c.from >= 0;
    game.queue[0] = QV_PIECE_O;
    game.x = 3;
    game.y = QVRow_toFixed(c.from);
    for (int r = 0; r < 6; ++r) {
      // Every third cell is empty and the others hold 0x10 to 0x70, so neighbouring columns and
      // rows differ. Only columns 1 to 10, between the walls, are filled.
      for (int col = 1; col < 11; ++col) game.cells[r][col] = static_cast<uint8_t>((r + col) % 3 ? 0x10 * (1 + col % 7) : 0);
    }
    // The game's first pass draws and copies every row.
    view.drawRows = static_cast<int32_t>(QV_REDRAW_ROWS);
    pass(piece);
    // Taken after the first pass, so rows that the second pass must not touch are expected exactly
    // as the player last saw them.
    QVTestBitmap before = copyOf(screen);

    // The step: new cells in its rows, the piece one row lower.
    for (int r : c.changed) {
      // The pattern above has no value with a low half of 5, so each of these cells really
      // changes. The test marks only these rows; the piece's old rows are still marked from the
      // first pass.
      for (int col = 2; col < 6; ++col) game.cells[r][col] = 0x35;
      view.drawRows |= 1 << r;
    }
    game.y = QVRow_toFixed(c.to);

    // What the well shows after the step, drawn in a back buffer of its own.
    QVTestBitmap truth(create_bitmap(back->w, back->h));
    // Drawing the reference picture changes drawRows, copyRows and trailY. The copy puts them back
    // so that the pass under test starts from the marks of the step. The back buffer pointer
    // belongs to the display, not the view, and is restored separately.
    const QVPlayerView saved = view;
    display.backBuffer = truth.get();
    QVRender_drawWellRows(&view, QV_REDRAW_ROWS);
    if (piece) QVRender_drawFallingPiece(&view);
    view = saved;
    display.backBuffer = back.get();
    QVTestBitmap expected = copyOf(before.get());
    for (int r = 0; r < 20; ++r) {
      if ((c.copied >> r & 1) == 0) {
        // Not to be copied: a back buffer row that would show if it were.
        rectfill(back.get(), 0, (19 - r) * CELL, 12 * CELL - 1, (20 - r) * CELL - 1, QVTest_undrawn());
        continue;
      }
      // Back buffer and screen differ by 40 in x and 72 in y: row 13 starts at y 144 in one and y
      // 216 in the other. The ten columns between the walls are taken, without the wall columns.
      blit(truth.get(), expected.get(), CELL, (19 - r) * CELL, WELL_X + CELL, 552 - (r + 1) * CELL, 10 * CELL, CELL);
    }
    pass(piece);
    EXPECT_TRUE(screenIs(expected.get())) << c.name;
    EXPECT_EQ(view.copyRows & QV_REDRAW_ROWS, 0u) << c.name;
    // The piece's new rows are drawn clean by the next pass.
    EXPECT_EQ(static_cast<uint32_t>(view.drawRows), piece ? 0x3u << (c.to + 2) : 0u) << c.name;
  }
}

// ---- Hold box and next previews ----------------------------------------------

TEST_P(ScreenTest, HoldBoxAndPreviewsInTheirLayouts) {
  // The y is the bottom of the piece's box, since blocks are drawn upwards from it. The colour is
  // passed as a mode above 0, which replaces the colour of the blocks and keeps their joins.
  struct Piece {
    int piece, x, y, size, color;
  };
  struct Area {
    int x, y, w, h;
  };
  struct Case {
    const char* name;
    uint8_t nextPos, count, hide;
    int16_t hold;
    uint8_t holdUsed;
    uint32_t copyRows;
    std::vector<Area> junk;  // old drawings in the areas to restore
    std::vector<Piece> pieces;
  };
  // The box to restore is what an O of 16-pixel blocks with its bottom at y 96 covers: box rows 2
  // and 3 fill y 32 to 63. The other two areas match the first preview in the same way, with
  // 24-pixel blocks.
  const Area holdBox{64, 32, 64, 32};
  const Area column{PANEL_X, 72, 96, 48};
  const Area row{WELL_X + 4 * CELL, 16, 8 * CELL, 2 * CELL};
  const Piece heldO{QV_PIECE_O, 64, 96, 16, 0x40};
  // Box row 3 of these pieces starts at y 72, 128 and 184, each step being two blocks plus 8
  // pixels. The tapering layout keeps that rule with shrinking blocks: 72, then 72 + 48 + 8 = 128,
  // then 128 + 46 + 8 = 182.
  const std::vector<Piece> right = {{QV_PIECE_I, PANEL_X, 168, 24, 0x10},
                                    {QV_PIECE_O, PANEL_X, 224, 24, 0x40},
                                    {QV_PIECE_S, PANEL_X, 280, 24, 0x50}};
  // The smaller pieces stand level with the first: box row 2 ends above y 64 in both sizes, as 112
  // - 2 * 24 and 88 - 2 * 12 are both 64. Side by side they take 96, 48 and 48 pixels, the full
  // width of the area.
  const std::vector<Piece> top = {{QV_PIECE_I, 136, 112, 24, 0x10}, {QV_PIECE_O, 232, 88, 12, 0x40},
                                  {QV_PIECE_S, 280, 88, 12, 0x50}};
  // The list is taken by value, so the shared lists stay as they are for the other cases.
  auto with = [](std::vector<Piece> list, Piece extra) {
    list.push_back(extra);
    return list;
  };
  const Case cases[] = {
      {"right", QV_NEXT_RIGHT, 3, 0, QV_PIECE_O, 0, QV_REDRAW_PREVIEWS, {holdBox, column}, with(right, heldO)},
      {"tapering",
       QV_NEXT_RIGHT_TAPER,
       3,
       0,
       QV_PIECE_O,
       0,
       QV_REDRAW_PREVIEWS,
       {holdBox, column},
       {heldO, {QV_PIECE_I, PANEL_X, 168, 24, 0x10}, {QV_PIECE_O, PANEL_X, 220, 23, 0x40},
        {QV_PIECE_S, PANEL_X, 270, 22, 0x50}}},
      {"top, half-size second and third", QV_NEXT_TOP, 3, 0, QV_PIECE_O, 0, QV_REDRAW_PREVIEWS, {holdBox, row},
       with(top, heldO)},
      {"top shows three of five", QV_NEXT_TOP, 5, 0, QV_PIECE_O, 0, QV_REDRAW_PREVIEWS, {row}, with(top, heldO)},
      {"one preview", QV_NEXT_RIGHT, 1, 0, -1, 0, QV_REDRAW_PREVIEWS, {holdBox, column}, {right[0]}},
      {"hidden previews keep the hold", QV_NEXT_RIGHT, 3, 1, QV_PIECE_O, 0, QV_REDRAW_PREVIEWS, {column}, {heldO}},
      {"hold used is grey", QV_NEXT_RIGHT, 0, 0, QV_PIECE_O, 1, QV_REDRAW_PREVIEWS, {holdBox}, {{3, 64, 96, 16, 0x80}}},
      {"unknown layout", 7, 3, 0, -1, 0, QV_REDRAW_PREVIEWS, {holdBox}, {}},
      {"nothing new to show", QV_NEXT_RIGHT, 3, 0, QV_PIECE_O, 0, 0, {}, {}},
  };
  for (const Case& c : cases) {
    SetUp();
    skin.nextPos = c.nextPos;
    view.previewCount = c.count;
    view.hidePreviews = c.hide;
    game.holdPiece = c.hold;
    game.holdUsed = c.holdUsed;
    view.copyRows = c.copyRows;
    for (const Area& a : c.junk) rectfill(screen, a.x, a.y, a.x + a.w - 1, a.y + a.h - 1, QVTest_undrawn());
    QVTestBitmap expected = copyOf(background.get());
    // Without the redraw bit the screen must stay as it is, although a hold piece and three
    // previews are set.
    if (c.copyRows == 0) expected = copyOf(screen);
    // The expected pieces come from the same drawing routine, so this checks position, size,
    // colour and which pieces appear, not the look of a block. The call marks no rows in the view.
    for (const Piece& p : c.pieces) QVRender_drawPiece(&view, expected.get(), p.piece, p.x, p.y, 4, p.color, p.size, p.size);
    QVRender_drawPreviews(&view);
    EXPECT_TRUE(screenIs(expected.get())) << c.name;
    EXPECT_EQ(view.copyRows & QV_REDRAW_PREVIEWS, 0u) << c.name;
  }
}

TEST_P(ScreenTest, InWellPreviewsGoToTheBackBufferAboveTheShadow) {
  // The first preview stands four rows above the landing row and the next ones two rows higher
  // each, while they start below row 20. Landing row 10 gives 14, 16 and 18; landing row 16 would
  // begin at 20, so nothing is drawn.
  struct Case {
    const char* name;
    uint8_t count;
    int8_t landingRow;
    uint8_t hide;
    std::vector<int> rows;  // rows of the previews drawn, in queue order
  };
  const Case cases[] = {
      {"two", 2, 2, 0, {6, 8}},
      {"up to the well's top", 8, 10, 0, {14, 16, 18}},
      {"no room", 8, 16, 0, {}},
      {"hidden", 2, 2, 1, {}},
      {"off", 0, 2, 0, {}},
      {"damaged landing row", 255, -128, 0, {}},
  };
  for (const Case& c : cases) {
    SetUp();
    game.x = 3;
    game.landingRow = c.landingRow;
    display.inWellPreviews = c.count;
    view.hidePreviews = c.hide;
    view.drawRows = 0;
    QVTestBitmap expected = copyOf(back.get());
    uint32_t marked = 0;
    for (size_t j = 0; j < c.rows.size(); ++j) {
      // Entry 0 of the queue is the falling piece, so the previews start at entry 1.
      const int piece = game.queue[j + 1];
      QVRender_drawPiece(&view, expected.get(), piece, 4 * CELL, (20 - c.rows[j]) * CELL, 4,
                         QV_PIECE_COLORS[piece], CELL / 2, CELL / 2);
      // Four box rows of 12 pixels are two well rows. For row 6 the bottom is y 336 and the box
      // covers y 288 to 335, rows 6 and 7, so both must be marked for redrawing.
      marked |= 3u << c.rows[j];
    }
    QVRender_drawPreviews(&view);
    EXPECT_TRUE(same(back.get(), expected.get())) << c.name;
    EXPECT_EQ(static_cast<uint32_t>(view.drawRows), marked) << c.name;
  }
}

// ---- The panel ---------------------------------------------------------------

TEST_P(ScreenTest, PanelTextsAndWhenTheyAreShown) {
  struct Case {
    const char* name;
    std::function<void(ScreenTest*)> setUp;
    std::function<void(BITMAP*)> expected;  // drawn over the background
  };
  // The newest lock comes first. Ten locks enclose nine intervals, here 1800 frames in all; at
  // 3600 frames a minute that is 9 * 3600 / 1800 = 18 locks a minute. A single lock has no
  // interval, so it gives no speed.
  auto tenLocks = [](ScreenTest* t) {
    t->view.lockCount = 10;
    t->view.lockTimes = {5000, 4800, 4600, 4400, 4200, 4000, 3800, 3600, 3400, 3200};
  };
  auto speed18 = [](BITMAP* b) {
    textout_ex(b, font, "Speed:", PANEL_X, 282, textColor, -1);
    textout_right_ex(b, font, "18", PANEL_X + 104, 312, textColor, -1);
    clockText(b, "0:00");
  };
  auto clockOnly = [](BITMAP* b) { clockText(b, "0:00"); };
  auto gimmickName = [](const char* name) {
    // The closure keeps the pointer, not a copy of the text; the names passed in are string
    // literals, which live as long as the program.
    return [name](BITMAP* b) {
      textout_centre_ex(b, font, name, WELL_X + 6 * CELL, 560, textColor, -1);
      clockText(b, "0:00");
    };
  };
  auto gimmick = [](uint8_t value) {
    return [value](ScreenTest* t) {
      t->game.gimmick = value;
      // The name under the well is drawn together with the previews, so these cases ask for that
      // redraw.
      t->view.copyRows = QV_REDRAW_PREVIEWS;
    };
  };
  const Case cases[] = {
      {"clock at a minute", [](ScreenTest* t) { t->game.frames = 3600; },
       [](BITMAP* b) { clockText(b, "1:00"); }},
      {"clock after an hour", [](ScreenTest* t) { t->game.frames = 216000 + 59; },
       [](BITMAP* b) { clockText(b, "60:00"); }},
      {"speed of 10 locks over 1800 frames",
       [&](ScreenTest* t) {
         tenLocks(t);
         t->view.previewCount = 3;
       },
       speed18},
      {"no speed after one lock",
       [](ScreenTest* t) {
         t->view.lockCount = 1;
         t->view.lockTimes[0] = 5000;
       },
       clockOnly},
      {"no speed with 4 previews on the right",
       [&](ScreenTest* t) {
         tenLocks(t);
         // At the spacing of the right layout a fourth piece would reach down to y 287, over the
         // speed label at y 282. A third one ends at y 231 and leaves it free.
         t->view.previewCount = 4;
       },
       clockOnly},
      {"speed with 5 previews limited to 3 on top",
       [&](ScreenTest* t) {
         tenLocks(t);
         t->view.previewCount = 5;
         t->skin.nextPos = QV_NEXT_TOP;
         // Called after the layout is set, because the limit on the number of previews depends on
         // it. With three left, the speed is shown again.
         QVRender_prepareGame(&t->view);
       },
       speed18},
      {"score block on the right",
       [](ScreenTest* t) {
         t->game.level = 7;
         t->game.lines = 42;
         t->game.score = 1234;
         t->view.copyRows = QV_REDRAW_SCORE;
       },
       [](BITMAP* b) {
         textout_right_ex(b, font, "Lv. 7", WELL_X + 4 * CELL + 288, 12, textColor, -1);
         textout_ex(b, font, "Lines: 42", WELL_X + 4 * CELL, 12, textColor, -1);
         textout_ex(b, font, "Score: 1234", WELL_X + 4 * CELL, 42, textColor, -1);
         clockText(b, "0:00");
       }},
      {"score column on top, level 9 then 10",
       [](ScreenTest* t) {
         t->skin.nextPos = QV_NEXT_TOP;
         t->view.copyRows = QV_REDRAW_SCORE;
         t->game.level = 9;
         // This first panel stays on the screen, so the second must erase the 9 before it writes
         // the 10; pixels left from the old digit would differ from the expected picture.
         QVRender_drawPanel(&t->view);
         t->game.level = 10;
         t->game.lines = 100;
         t->game.score = -5;
       },
       [](BITMAP* b) {
         textout_ex(b, font, "Lines:", PANEL_X, 72, textColor, -1);
         textout_right_ex(b, font, "100", PANEL_X + 104, 102, textColor, -1);
         textout_ex(b, font, "Score:", PANEL_X, 142, textColor, -1);
         textout_right_ex(b, font, "-5", PANEL_X + 104, 172, textColor, -1);
         textout_ex(b, font, "Level:", PANEL_X, 212, textColor, -1);
         textout_right_ex(b, font, "10", PANEL_X + 104, 242, textColor, -1);
         clockText(b, "0:00");
       }},
      {"Marathon", gimmick(0), gimmickName("Marathon")},
      {"Baboo!", gimmick(5), gimmickName("Baboo!")},
      {"no name past the gimmicks", gimmick(6), clockOnly},
  };
  for (const Case& c : cases) {
    SetUp();
    c.setUp(this);
    QVRender_drawPanel(&view);
    QVTestBitmap expected = copyOf(background.get());
    c.expected(expected.get());
    EXPECT_TRUE(screenIs(expected.get())) << c.name;
  }
}

// A replay of another gimmick loaded in play: the new name alone under the
// well, in the game's own big font, nothing left of the old one.
TEST_P(ScreenTest, AnotherGimmicksNameReplacesTheOldOneWhole) {
  DATAFILE* fonts = load_datafile(QV_GAME_DIR_PATH "/qv.dat");
  ASSERT_NE(fonts, nullptr);
  // The font still belongs to the loaded data file. bigFont therefore goes back to the library's
  // font before the file is unloaded, or later tests would draw with freed memory.
  bigFont = static_cast<FONT*>(find_datafile_object(fonts, "Aver32_bmp")->dat);
  // There is no SetUp() between the two rounds, so the second name is drawn where the first one
  // still stands.
  for (const uint8_t gimmick : {QV_GIMMICK_MARATHON, QV_GIMMICK_LINES}) {
    game.gimmick = gimmick;
    view.copyRows = QV_REDRAW_PREVIEWS;
    QVRender_drawPanel(&view);
  }
  QVTestBitmap expected = copyOf(background.get());
  textout_centre_ex(expected.get(), bigFont, QVFourCC_getName(qv_option_values::GIMM[QV_GIMMICK_LINES]),
                    WELL_X + 6 * CELL, 560, textColor, -1);
  textout_right_ex(expected.get(), bigFont, "0:00", PANEL_X + 96, 42, textColor, -1);
  EXPECT_TRUE(screenIs(expected.get()));
  bigFont = font;
  unload_datafile(fonts);
}

TEST_P(ScreenTest, GimmickWithoutANameInTheTextTable) {
  const QVFourCCText onlyTheEnd[] = {{0, nullptr, nullptr}};
  // The replacement table is local to this test, so the previous one is put back straight after
  // the drawing, before any check.
  const QVFourCCText* previous = QVFourCC_setTable(onlyTheEnd);
  view.copyRows = QV_REDRAW_PREVIEWS;
  QVRender_drawPanel(&view);
  QVFourCC_setTable(previous);
  QVTestBitmap expected = copyOf(background.get());
  textout_centre_ex(expected.get(), font, "Bad gimmick ID", WELL_X + 6 * CELL, 560, textColor, -1);
  clockText(expected.get(), "0:00");
  EXPECT_TRUE(screenIs(expected.get()));
}

// ---- Frames ------------------------------------------------------------------

TEST_P(ScreenTest, IndicatorShowsRecordingPlaybackOrNeither) {
  // Only the address is used, as a pointer that is not null. There is no replay behind this byte,
  // so nothing may be read through it.
  char replay = 0;
  auto* some = reinterpret_cast<QVReplay*>(&replay);
  struct Case {
    const char* name;
    // Recording wins when both are set, as the first case shows: the symbol and the text are those
    // of a recording.
    bool recording, playing;
    const char* text;
    // Sample points that must have the text colour, and points that must show the background
    // again. They tell the shapes apart: a disc reaching 7 pixels from 8,8, a triangle pointing
    // right, and a square from 2 to 14.
    std::vector<std::pair<int, int>> on, off;
  };
  const Case cases[] = {
      {"recording", true, true, "Rec", {{8, 8}, {8, 1}, {1, 8}, {15, 8}, {8, 15}}, {{2, 2}, {14, 14}, {40, 14}}},
      {"playing", false, true, "Play", {{2, 2}, {3, 2}, {9, 5}, {15, 8}, {3, 14}}, {{4, 2}, {10, 5}, {16, 8}, {40, 14}}},
      {"neither", false, false, nullptr, {{2, 2}, {14, 2}, {14, 14}, {8, 8}}, {{1, 1}, {15, 15}, {16, 8}, {40, 14}}},
  };
  for (const Case& c : cases) {
    SetUp();
    control.recording = c.recording ? some : nullptr;
    control.playback = c.playing ? some : nullptr;
    rectfill(screen, 0, 0, 47, 15, QVTest_undrawn());  // the last frame's indicator
    QVRender_beginFrame(&view);
    QVRender_endFrame(&view);
    QVTestBitmap shot = copyOf(screen);
    for (auto [x, y] : c.on) EXPECT_EQ(getpixel(shot.get(), x, y), textColor) << c.name << " " << x << "," << y;
    for (auto [x, y] : c.off) {
      EXPECT_EQ(getpixel(shot.get(), x, y), QVTest_backgroundAt(x, y)) << c.name << " " << x << "," << y;
    }
    QVTestBitmap text = copyOf(background.get());
    if (c.text) textout_ex(text.get(), font, c.text, 18, 2, textColor, -1);
    for (int y = 0; y < 16; ++y) {
      // Starts at x 18, right of the symbol, because the expected picture holds only the label.
      // The first differing pixel ends the test instead of reporting hundreds.
      for (int x = 18; x < 48; ++x) ASSERT_EQ(getpixel(shot.get(), x, y), getpixel(text.get(), x, y)) << c.name;
    }
  }
}

// In the game's own small font the labels reach below and right of the
// symbol's box: a frame without them leaves none of their pixels.
TEST_P(ScreenTest, IndicatorClearsItsLabelsWholeInTheGamesFont) {
  DATAFILE* fonts = load_datafile(QV_GAME_DIR_PATH "/qv.dat");
  ASSERT_NE(fonts, nullptr);
  char replay = 0;
  for (const char* label : {"Play", "Rec"}) {
    SetUp();
    smallFont = static_cast<FONT*>(find_datafile_object(fonts, "Aver16_bmp")->dat);
    control.playback = reinterpret_cast<QVReplay*>(&replay);
    control.recording = label[0] == 'R' ? control.playback : nullptr;
    QVRender_beginFrame(&view);
    QVRender_endFrame(&view);
    // The second frame shows neither label. Its symbol ends at x 14, so from x 18 on there must be
    // background alone.
    control.playback = control.recording = nullptr;
    QVRender_beginFrame(&view);
    QVRender_endFrame(&view);
    // The label starts at 18,2, so these are the first column and row past it, measured in the
    // font that drew it.
    const int right = 18 + text_length(smallFont, label), bottom = 2 + text_height(smallFont);
    int left = 0;
    for (int y = 0; y < bottom; ++y) {
      for (int x = 18; x < right; ++x) left += getpixel(screen, x, y) != QVTest_backgroundAt(x, y);
    }
    EXPECT_EQ(left, 0) << label << ": pixels left in " << right << " x " << bottom;
  }
  smallFont = font;
  unload_datafile(fonts);
}

TEST_P(ScreenTest, PendingFullRedrawRestoresTheWholeScreen) {
  clear_to_color(screen, QVTest_undrawn());
  // With no bit set beforehand, the full set checked below can only come from the pending redraw.
  view.copyRows = 0;
  redrawAll = 1;
  QVRender_beginFrame(&view);
  QVRender_endFrame(&view);
  EXPECT_EQ(redrawAll.load(), 0);
  EXPECT_EQ(view.copyRows, 0xFFFFFFFFu);
  QVTestBitmap expected = copyOf(background.get());
  rectfill(expected.get(), 2, 2, 14, 14, textColor);
  EXPECT_TRUE(screenIs(expected.get()));
}

// The screenshot goes where the player's files go: the current folder of a
// game that is not installed, the per-user folder of one that is; an older
// one is replaced, and one that cannot be written is left out and said.
TEST_P(ScreenTest, ScreenshotIsABitmapOfTheScreenInTheUserFolder) {
  struct Case {
    const char* name;
    bool installed;
    bool reachable;  // the user folder exists
  };
  const Case cases[] = {
      {"not installed: the current folder", false, true},
      {"installed: the per-user folder", true, true},
      {"a user folder that is gone", false, false},
  };
  const std::filesystem::path before = std::filesystem::current_path();
  for (const Case& c : cases) {
    QVFolderSandbox folders;
    QVTempFolder current, data;
    // The environment, the marker file and the current folder must all be in place before
    // QVPath_init(), which chooses the user folder from them.
    QVScopedEnv xdg("XDG_DATA_HOME", data.path.c_str());
    if (c.installed) folders.program.write("installed.ini", "");
    std::filesystem::current_path(current.path);
    QVPath_init((folders.program.path + "/qv").c_str());
    // Overwrites the folder after it was chosen. Neither part of this relative path exists, so
    // opening the file for writing fails.
    if (!c.reachable) std::strcpy(userFolder.data(), "no-such-folder/deeper");
    const std::string shotPath =
        c.installed ? data.path + "/Velmora/quarven/qvsnap.bmp" : current.file("qvsnap.bmp");
    const std::string older = "an older screenshot";
    // The older file is plain text, so loading the bitmap below succeeds only if it was really
    // replaced. For an installed game a second one in the current folder must survive untouched.
    if (c.reachable) std::ofstream(shotPath, std::ios::binary) << older;
    if (c.installed) current.write("qvsnap.bmp", older);

    clear_to_color(screen, makecol(10, 20, 30));
    rectfill(screen, 100, 100, 199, 149, makecol(200, 100, 50));
    QVMessageCapture messages;
    QVRender_saveScreenshot();
    // Restored before the checks, since a failed ASSERT leaves the test at once and would leave
    // later tests in a temporary folder that is gone.
    std::filesystem::current_path(before);

    const std::vector<std::string> said =
        c.reachable ? std::vector<std::string>{}
                    : std::vector<std::string>{
                          "Could not save no-such-folder/deeper/qvsnap.bmp: No such file or directory\n"};
    EXPECT_EQ(messages.messages, said) << c.name;
    if (c.installed) {
      EXPECT_EQ(QVTempFolder::read(current.file("qvsnap.bmp")), older) << c.name;
    }
    if (!c.reachable) {
      EXPECT_EQ(current.names(), std::vector<std::string>{}) << c.name;
      continue;
    }
    PALETTE palette;
    QVTestBitmap shot(load_bitmap(shotPath.c_str(), palette));
    ASSERT_NE(shot, nullptr) << c.name;
    EXPECT_EQ(shot->w, SCREEN_W);
    EXPECT_EQ(shot->h, SCREEN_H);
    // At 16 bits a colour channel loses its low bits, so a colour may come back several levels
    // off; hence the tolerance of 8.
    EXPECT_TRUE(QVTest_near(getpixel(shot.get(), 150, 120), makecol(200, 100, 50), 8)) << c.name;
    EXPECT_TRUE(QVTest_near(getpixel(shot.get(), 10, 10), makecol(10, 20, 30), 8)) << c.name;
  }
}

// A record from a damaged replay: every index the renderer takes from it
// stays inside its table or bitmap through a whole pass.
TEST_P(ScreenTest, DamagedRecordDrawsAWholePass) {
  QVMessageCapture messages;
  for (int nextPos : {0, 1, 2, 200}) {
    SetUp();
    useSheet();
    skin.nextPos = static_cast<uint8_t>(nextPos);  // the three layouts and no layout
    skin.transparentPF = 1;
    for (auto& row : game.cells) row.fill(0xFF);
    game.queue = {0x7F, 0xFF, 0x3A, 0xF3, 0xFF, 0x19, 0xFF, 0xFF, 0xFF};
    // Above 0xFF, which QVRender_drawPiece() refuses before it looks up any blocks.
    game.holdPiece = 0x7FFF;
    game.gimmick = 200;
    game.leftWall = 250;
    game.rightWall = 255;
    game.wellHeight = 255;
    game.landingRow = -128;
    game.x = 127;
    game.y = INT32_MIN;
    game.orientation = 200;
    // With the lock delay of 255 below, the darkening comes to -128 + 63 = -65, still a lit
    // drawing, with an amount of 191.
    game.timer = -128;
    game.lockDelay = 255;
    game.state = QV_STATE_LANDED;
    game.checkRows = 0xFFFFFFFF;
    game.lineScoring = QV_LSCO_HOTLINE;
    game.frames = UINT32_MAX;
    game.level = INT32_MIN;
    view.lockCount = 255;
    view.lockTimes.fill(UINT32_MAX);
    // The newest lock lies before all the others, so a plain unsigned difference between them
    // wraps around.
    view.lockTimes[0] = 0;
    view.previewCount = 255;
    view.shadowStyle = 200;
    view.dropTrails = 1;
    view.smoothGravity = 1;
    // Twenty rows above the lowest possible position, so the trail draws 19 whole rows on its way
    // down. It stops one row short of the end, and the distance is taken in 64 bits, so neither
    // overflows.
    view.trailY = INT32_MIN + 20 * QV_ROW_UNIT;
    display.inWellPreviews = 255;
    view.drawRows = -1;
    view.copyRows = 0xFFFFFFFF;
    // The order of a real pass: the well, shadow and piece go to the back buffer first, then the
    // frame draws the panel and copies the marked rows. Getting through it is most of the test;
    // the check after it confirms that no row is left to copy.
    QVRender_drawWellRows(&view, static_cast<uint32_t>(view.drawRows));
    QVRender_drawShadow(&view);
    QVRender_drawFallingPiece(&view);
    QVRender_beginFrame(&view);
    QVRender_drawPanel(&view);
    QVRender_copyDirtyRows(&view);
    QVRender_endFrame(&view);
    EXPECT_EQ(view.copyRows & QV_REDRAW_ROWS, 0u);
  }
}

INSTANTIATE_TEST_SUITE_P(Depth, ScreenTest, testing::Values(16, 32), QVTest_depthName);

}  // namespace
