// Frames per second of one full drawing pass of the renderer (all well
// rows, shadow, falling piece, panel with previews, copy of the rows) on
// memory bitmaps; the screen is a memory bitmap of the window's size.
#include <allegro.h>
#include <benchmark/benchmark.h>

#include <cerrno>
#include <cstdlib>

#include "core/game.h"
#include "core/pieces.h"
#include "frontend/globals.h"
#include "frontend/render.h"
#include "frontend/skin.h"
#include "runner/control.h"
#include "runner/view.h"

namespace {

constexpr int CELL = 24;

BITMAP *tiles(int columns, int rows) {
  BITMAP *image = create_bitmap(columns * CELL, rows * CELL);
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c) {
      rectfill(image, c * CELL, r * CELL, c * CELL + CELL - 1, r * CELL + CELL - 1, makecol(20 * c, 30 * r, 90));
    }
  }
  return image;
}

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
    skin.background = create_bitmap(800, 600);
    clear_to_color(skin.background, makecol(40, 80, 120));
    skin.blocks = tiles(8, 6);
    skin.connectedSheet = sheet ? tiles(16, 16) : nullptr;
    display.backBuffer = create_bitmap(12 * CELL, 20 * CELL);
    display.skin = &skin;
    display.wellX = 40;
    display.inWellPreviews = 2;
    view.game = &game;
    view.control = &control;
    view.display = &display;
    view.drawRows = -1;
    view.copyRows = 0xFFFFFFFFu;
    view.shadowStyle = shadowStyle;
    view.previewCount = 3;
    view.smoothGravity = 1;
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
    game.y = QVRow_toFixed(14) + 0x4000;
    game.landingRow = 8;
    game.holdPiece = QV_PIECE_O;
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

void drawPass(benchmark::State &state, bool landed, uint8_t shadowStyle, bool sheet) {
  Player player(landed, shadowStyle, sheet);
  QVPlayerView *view = &player.view;
  for (auto _ : state) {
    view->copyRows |= QV_REDRAW_PREVIEWS | QV_REDRAW_SCORE;
    QVRender_drawWellRows(view, QV_REDRAW_ROWS);
    QVRender_drawShadow(view);
    QVRender_drawFallingPiece(view);
    QVRender_drawPanel(view);
    QVRender_copyDirtyRows(view);
    view->drawRows = 0;
  }
  state.counters["passes/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

BENCHMARK_CAPTURE(drawPass, solid, false, QV_SHADOW_COLOR, false);
BENCHMARK_CAPTURE(drawPass, translucentShadowLitSheet, true, QV_SHADOW_FAINT, true);

}  // namespace

int main(int argc, char **argv) {
  install_allegro(SYSTEM_NONE, &errno, atexit);
  set_color_depth(32);
  smallFont = bigFont = font;
  screen = create_bitmap(800, 600);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  destroy_bitmap(screen);
  screen = nullptr;
  return 0;
}
