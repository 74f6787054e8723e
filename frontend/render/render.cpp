/*
 * Frames each drawing pass, repaints the background on request, saves screenshots and supplies the
 * geometry, colour and bounds helpers that other drawing code uses. QVRender_beginFrame waits for
 * the retrace and acquires the screen, so it must be paired with QVRender_endFrame, which releases
 * and flushes it. Erasing means copying from the skin's background, whose pixels sit at the same
 * coordinates as the screen's. QVRender_prepareGame puts the well's x into the display, and
 * QVRenderLayout_of reads it from there, so it has to run before a game is drawn.
 */
#include "frontend/render/render.h"

#include <allegro.h>

#include <algorithm>
#include <string>

#include "core/game.h"
#include "core/pieces.h"
#include "files/files.h"
#include "files/message.h"
#include "frontend/globals.h"
#include "frontend/media/skin.h"
#include "frontend/platform.h"
#include "frontend/render/render_parts.h"
#include "runner/control.h"
#include "runner/view.h"

namespace {

constexpr int INDICATOR_W = 48;
constexpr int INDICATOR_H = 16;
constexpr int MAX_NEXT_TOP_PREVIEWS = 3;
constexpr const char* SCREENSHOT_FILE = "qvsnap.bmp";

constexpr int LABEL_X = 18;
constexpr int LABEL_Y = 2;

// The last frame's indicator goes whole: its symbol and the widest label's
// extent in the font in use, descenders included.
void clearIndicator(const QVPlayerView* view) {
  const int labelW = std::max(text_length(smallFont, "Rec"), text_length(smallFont, "Play"));
  QVRender_restore(view, 0, 0, std::max(INDICATOR_W, LABEL_X + labelW),
                   std::max(INDICATOR_H, LABEL_Y + text_height(smallFont)));
}

void drawIndicator(const QVPlayerView* view) {
  clearIndicator(view);
  const QVControlState* control = view->control;
  if (control && control->recording) {
    circlefill(screen, 8, 8, 7, textColor);
    textout_ex(screen, smallFont, "Rec", LABEL_X, LABEL_Y, textColor, -1);
  } else if (control && control->playback) {
    // Two sets of lines close in from y = 2 and y = 14, each 2 pixels longer than the last. At i =
    // 6 both fall on y = 8 and reach x = 15, the tip of the triangle.
    for (int i = 0; i <= 6; ++i) {
      hline(screen, 2, 2 + i, 3 + 2 * i, textColor);
      hline(screen, 2, 14 - i, 3 + 2 * i, textColor);
    }
    textout_ex(screen, smallFont, "Play", LABEL_X, LABEL_Y, textColor, -1);
  } else {
    rectfill(screen, 2, 2, 14, 14, textColor);
  }
}

// The library's packed-file writes into a string, so the screenshot is
// written whole by the one safe file replacement or not at all.
long appendBytes(const void* p, long n, void* userdata) {
  static_cast<std::string*>(userdata)->append(static_cast<const char*>(p), static_cast<size_t>(n));
  return n;
}
int appendByte(int c, void* userdata) {
  static_cast<std::string*>(userdata)->push_back(static_cast<char>(c));
  return c;
}
int closeNothing(void*) { return 0; }
int noByte(void*) { return EOF; }
int noUngetc(int, void*) { return EOF; }
long readNothing(void*, long, void*) { return 0; }
int noSeek(void*, int) { return -1; }
int noError(void*) { return 0; }

// Saving a bitmap only writes, so the reading entries answer end of file and seeking is refused.
// Closing leaves the string alone, because the caller owns it and reads it afterwards.
const PACKFILE_VTABLE STRING_WRITER = {closeNothing, noByte, noUngetc, readNothing, appendByte,
                                       appendBytes,  noSeek, noError,  noError};

}  // namespace

QVRenderLayout QVRenderLayout_of(const QVPlayerView* view) {
  const QVSkin* skin = QVRender_skin(view);
  return {skin->blkW, skin->blkH, view->display->wellX, skin->wellBottom - skin->wellShift,
          std::min<int>(view->game->wellHeight, QV_RENDER_ROWS)};
}

QVRenderColumns QVRenderColumns_of(const QVGame* game) {
  // The right wall is capped first and the left wall then capped to it, so left never exceeds
  // right: walls 14 and 15 in a 12-column buffer give 12 and 12, an empty span.
  const int right = std::min<int>(game->rightWall, QV_WELL_COLUMNS);
  return {std::min<int>(game->leftWall, right), right};
}

const QVSkin* QVRender_skin(const QVPlayerView* view) { return view->display->skin; }

void QVRender_restore(const QVPlayerView* view, int x, int y, int w, int h) {
  blit(QVRender_skin(view)->background, screen, x, y, x, y, w, h);
}

uint8_t QVRender_pieceColor(int piece) {
  // The range is tested before the cast, which would otherwise turn 0x105 into 0x05 and give it a
  // real piece's colour.
  if (piece < 0 || piece > 0xFF || !QVPiece_isPiece(static_cast<uint8_t>(piece))) return 0;
  return QV_PIECE_COLORS[piece & 0xF];
}

int QVRender_queued(const QVGame* game, int i) {
  return i >= 0 && i < QV_QUEUE_LENGTH ? game->queue[i] : QV_EMPTY_PIECE;
}

uint32_t QVRender_bit(int i) { return i >= 0 && i < 32 ? 1u << i : 0; }

bool QVBitmap_holds(const BITMAP* bitmap, int x, int y, int w, int h) {
  // Subtracting the size from the bitmap's keeps x + w from overflowing on huge coordinates. A
  // rectangle wider than the bitmap makes the limit negative, which no accepted x can meet.
  return bitmap && w > 0 && h > 0 && x >= 0 && y >= 0 && x <= bitmap->w - w && y <= bitmap->h - h;
}

void QVRender_redrawScreen(QVPlayerView* view) {
  blit(QVRender_skin(view)->background, screen, 0, 0, 0, 0, SCREEN_W, SCREEN_H);
  view->copyRows = 0xFFFFFFFFu;
}

void QVRender_beginFrame(QVPlayerView* view) {
  QVVideo_waitRetrace();
  acquire_bitmap(screen);
  // The exchange reads and clears the request in one step, so one raised during the repaint stays
  // for the next frame. The indicator follows because the background would cover it.
  if (redrawAll.exchange(0)) QVRender_redrawScreen(view);
  drawIndicator(view);
}

void QVRender_endFrame(QVPlayerView*) {
  release_bitmap(screen);
  QVVideo_flushFrame();
}

void QVRender_saveScreenshot() {
  QVBitmapOwner copy(create_bitmap(SCREEN_W, SCREEN_H));
  std::string contents;
  PACKFILE* out = copy ? pack_fopen_vtable(&STRING_WRITER, &contents) : nullptr;
  if (!out) {
    QVMessage_reportf("Could not save %s: out of memory\n", SCREENSHOT_FILE);
    return;
  }
  PALETTE palette;
  get_palette(palette);
  blit(screen, copy.get(), 0, 0, 0, 0, SCREEN_W, SCREEN_H);
  const int saved = save_bmp_pf(out, copy.get(), palette);
  pack_fclose(out);
  // Written where the player's files go, which an installed game's own
  // folder is not; a file that cannot be written is said there.
  if (saved == 0) {
    QVPath_replaceUserFile(SCREENSHOT_FILE, contents);
  } else {
    QVMessage_reportf("Could not save %s: the image could not be made\n", SCREENSHOT_FILE);
  }
}

void QVRender_prepareGame(QVPlayerView* view) {
  QVRender_prepareDisplay(view, QVRender_skin(view)->baseX, QVRender_skin(view)->nextPos);
}

void QVRender_prepareDisplay(QVPlayerView* view, uint16_t wellX, uint8_t nextPos) {
  view->display->echo1 = 0;
  view->display->echo2 = 0;
  view->display->wellX = wellX;
  if (view->previewCount > MAX_NEXT_TOP_PREVIEWS && nextPos == QV_NEXT_TOP) {
    view->previewCount = MAX_NEXT_TOP_PREVIEWS;
  }
}
