// What one drawing pass of the renderer costs at 800 x 600, at 16 and 32
// bits, with the game's own fonts:
// - a full redraw: the whole background, every well row, the shadow, the
//   falling piece, the panel with every part of it and the copy of every row;
// - a typical pass: the piece one row lower than in the pass before, drawn
//   by the redraw protocol: the rows that its last drawing and its shadow
//   marked drawn again, the two pieces drawn, the panel (score and clock,
//   which are drawn on every pass) and the copy of the dirty rows only.
// Each runs with the screen a memory bitmap of the window's size (the
// drawing alone) and with the screen an 800 x 600 window of a private X
// server (with what the library's X11 driver adds to bring it to the
// window). The retrace wait of the frame's begin is left out: it waits, it
// does not draw.
#include <allegro.h>
#include <benchmark/benchmark.h>

#include <bit>
#include <cerrno>
#include <cstdlib>

#include "core/game.h"
#include "core/pieces.h"
#include "frontend/globals.h"
#include "frontend/media/skin.h"
#include "frontend/render/render.h"
#include "frontend/test_allegro.h"
#include "runner/control.h"
#include "runner/view.h"

namespace {

constexpr int CELL = 24;
constexpr int SCREEN_WIDTH = 800;
constexpr int SCREEN_HEIGHT = 600;

BITMAP* tiles(int columns, int rows) {
  BITMAP* image = create_bitmap(columns * CELL, rows * CELL);
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c) {
      rectfill(image, c * CELL, r * CELL, c * CELL + CELL - 1, r * CELL + CELL - 1, makecol(20 * c, 30 * r, 90));
    }
  }
  return image;
}

bool windowsPossible = false;

// The screen and the game's fonts at one colour depth, for one benchmark:
// a memory bitmap, or a window.
struct Screen {
  DATAFILE* data = nullptr;
  bool window;
  bool ok = true;

  Screen(int depth, bool inWindow) : window(inWindow) {
    set_gfx_mode(GFX_TEXT, 0, 0, 0, 0);
    set_color_depth(depth);
    if (window) {
      ok = windowsPossible && set_gfx_mode(GFX_AUTODETECT_WINDOWED, SCREEN_WIDTH, SCREEN_HEIGHT, 0, 0) == 0;
    } else {
      screen = create_bitmap(SCREEN_WIDTH, SCREEN_HEIGHT);
    }
    data = load_datafile(QV_GAME_DIR_PATH "/qv.dat");
    DATAFILE* small = data ? find_datafile_object(data, "Aver16_bmp") : nullptr;
    DATAFILE* big = data ? find_datafile_object(data, "Aver32_bmp") : nullptr;
    smallFont = small ? static_cast<FONT*>(small->dat) : font;
    bigFont = big ? static_cast<FONT*>(big->dat) : smallFont;
    textColor = makecol(0, 0, 0);
    pfColor = makecol(255, 255, 255);
    pfBgColor = makecol(0, 0, 0);
  }
  ~Screen() {
    smallFont = bigFont = font;
    if (data) unload_datafile(data);
    if (!window) {
      destroy_bitmap(screen);
      screen = nullptr;
    }
    set_gfx_mode(GFX_TEXT, 0, 0, 0, 0);
  }
  bool hasGameFonts() const { return bigFont != font; }
};

struct Player {
  QVGame game{};
  QVControlState control{};
  QVSkin skin{};
  QVDisplay display{};
  QVPlayerView view{};

  Player(bool landed, uint8_t shadowStyle, bool sheet) {
    skin.blkW = skin.blkH = CELL;
    skin.wellBottom = 552;
    skin.baseX = 40;
    skin.background = create_bitmap(SCREEN_WIDTH, SCREEN_HEIGHT);
    clear_to_color(skin.background, makecol(40, 80, 120));
    skin.blocks = tiles(8, 6);
    skin.connectedSheet = sheet ? tiles(16, 16) : nullptr;
    display.backBuffer = create_bitmap(12 * CELL, 20 * CELL);
    display.skin = &skin;
    display.wellX = 40;
    view.game = &game;
    view.control = &control;
    view.display = &display;
    view.drawRows = -1;
    view.copyRows = 0xFFFFFFFFu;
    view.shadowStyle = shadowStyle;
    view.previewCount = 3;
    view.lockCount = 10;
    for (int i = 0; i < QV_LOCK_HISTORY; ++i) view.lockTimes[i] = static_cast<uint32_t>(5000 - 200 * i);
    game.wellHeight = 20;
    game.leftWall = 1;
    game.rightWall = 11;
    game.queue = {QV_PIECE_T, QV_PIECE_I, QV_PIECE_O, QV_PIECE_S, QV_PIECE_Z,
                  QV_PIECE_L, QV_PIECE_J, QV_PIECE_T, QV_PIECE_I};
    for (int r = 0; r < 8; ++r) {
      for (int c = 1; c < 11; ++c) game.cells[r][c] = static_cast<uint8_t>((r + c) % 3 ? 0x10 * (1 + c % 7) | 0x5 : 0);
    }
    game.x = 4;
    game.y = QVRow_toFixed(14);
    game.landingRow = 8;
    game.holdPiece = QV_PIECE_O;
    game.score = 123456;
    game.lines = 87;
    game.level = 9;
    game.frames = 3 * 3600 + 25 * 60;
    game.state = landed ? QV_STATE_LANDED : QV_STATE_FALLING;
    game.lockDelay = 30;
    game.timer = 10;
  }
  ~Player() {
    destroy_bitmap(skin.background);
    destroy_bitmap(skin.blocks);
    if (skin.connectedSheet) destroy_bitmap(skin.connectedSheet);
    destroy_bitmap(display.backBuffer);
  }
};

// The drawing of one pass as the play loop does it, between the frame's
// begin and end; the number of well rows it copies.
int drawPass(QVPlayerView* view) {
  QVRender_drawWellRows(view, static_cast<uint32_t>(view->drawRows));
  view->copyRows |= static_cast<uint32_t>(view->drawRows);
  view->drawRows = 0;
  QVRender_drawShadow(view);
  QVRender_drawFallingPiece(view);
  acquire_bitmap(screen);
  QVRender_drawPanel(view);
  const int copied = std::popcount(view->copyRows & QV_REDRAW_VISIBLE_ROWS);
  QVRender_copyDirtyRows(view);
  release_bitmap(screen);
  return copied;
}

struct Look {
  bool landed;
  uint8_t shadowStyle;
  bool sheet;
};
constexpr Look SOLID{false, QV_SHADOW_COLOR, false};
// A faint shadow through the blender, a darkening piece and connected blocks.
constexpr Look BLENDED{true, QV_SHADOW_FAINT, true};

void fullRedraw(benchmark::State& state, int depth, bool window, Look look) {
  Screen shown(depth, window);
  if (!shown.ok) return state.SkipWithError("no window on a private X server");
  Player player(look.landed, look.shadowStyle, look.sheet);
  QVPlayerView* view = &player.view;
  for (auto _ : state) {
    QVRender_redrawScreen(view);
    view->drawRows = static_cast<int32_t>(QV_REDRAW_ROWS);
    drawPass(view);
  }
  state.counters["game fonts"] = shown.hasGameFonts();
}

void typicalPass(benchmark::State& state, int depth, bool window, Look look) {
  Screen shown(depth, window);
  if (!shown.ok) return state.SkipWithError("no window on a private X server");
  Player player(look.landed, look.shadowStyle, look.sheet);
  QVPlayerView* view = &player.view;
  QVRender_redrawScreen(view);
  drawPass(view);
  int direction = -1;
  uint64_t drawn = 0;
  uint64_t copied = 0;
  for (auto _ : state) {
    // The piece one row lower; at the foot of its range it climbs back, so
    // every pass moves it by one row.
    if (QVRow_of(player.game.y) <= 10 || QVRow_of(player.game.y) >= 16) direction = -direction;
    player.game.y += direction * QV_ROW_UNIT;
    drawn += std::popcount(static_cast<uint32_t>(view->drawRows) & QV_REDRAW_VISIBLE_ROWS);
    copied += drawPass(view);
  }
  const double passes = static_cast<double>(state.iterations());
  state.counters["rows drawn"] = static_cast<double>(drawn) / passes;
  state.counters["rows copied"] = static_cast<double>(copied) / passes;
  state.counters["game fonts"] = shown.hasGameFonts();
}

BENCHMARK_CAPTURE(fullRedraw, 16 bits solid memory, 16, false, SOLID)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(fullRedraw, 32 bits solid memory, 32, false, SOLID)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(fullRedraw, 16 bits blended memory, 16, false, BLENDED)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(fullRedraw, 32 bits blended memory, 32, false, BLENDED)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(fullRedraw, 16 bits solid window, 16, true, SOLID)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(fullRedraw, 32 bits solid window, 32, true, SOLID)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(fullRedraw, 16 bits blended window, 16, true, BLENDED)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(fullRedraw, 32 bits blended window, 32, true, BLENDED)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(typicalPass, 16 bits solid memory, 16, false, SOLID)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(typicalPass, 32 bits solid memory, 32, false, SOLID)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(typicalPass, 16 bits blended memory, 16, false, BLENDED)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(typicalPass, 32 bits blended memory, 32, false, BLENDED)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(typicalPass, 16 bits solid window, 16, true, SOLID)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(typicalPass, 32 bits solid window, 32, true, SOLID)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(typicalPass, 16 bits blended window, 16, true, BLENDED)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(typicalPass, 32 bits blended window, 32, true, BLENDED)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  QVTestXvfb xvfb;
  if (xvfb.ok()) {
    windowsPossible = allegro_init() == 0;
  } else {
    install_allegro(SYSTEM_NONE, &errno, atexit);
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  allegro_exit();
  return 0;
}
