/*
 * Paints a static picture once into an off-screen bitmap, then loops over it until an item is
 * chosen or a quit is requested. Each pass copies the whole picture if a redraw is pending,
 * redraws the item strip if something changed, then turns one read of the menu keys into a new
 * selection or the end. The items go straight to the screen and never into the picture, so the
 * picture can always restore what lies under them. Texts, spacing and art position come from the
 * layout.
 */
#include "frontend/screens/title.h"

#include <allegro.h>

#include <cstdlib>

#include "files/message.h"
#include "frontend/bitmap_owner.h"
#include "frontend/globals.h"
#include "frontend/media/sound.h"
#include "frontend/platform.h"
#include "frontend/screens/menu_input.h"

namespace {

constexpr int SEGMENT_WIDTH = 32;
constexpr int ART_BAND_HEIGHT = 384;  // the art is centred above the orange band
constexpr int ITEMS_Y = 400;
constexpr int ITEMS_HEIGHT = 30;
constexpr int HINT_Y = 440;
constexpr int MENU_VOLUME = 128;
constexpr int IDLE_REST_MS = 30;

// The colour of one 32-pixel segment of row y, from one fresh rand():
// blue at the top, brown to orange in the middle, orange to yellow below.
int QVTitle_segmentColor(int y) {
  if (y < 192) {
    const int v = y + ((std::rand() >> 12) & 7);
    return makecol(0, 0, v * 153 / 192);
  }
  if (y < 384) {
    const int v = y + ((std::rand() >> 11) & 15);
    return makecol(v * 102 / 192, v * 51 / 192, 0);
  }
  // Rows 384 to 399 can make v negative, which only darkens the base colour a little: v = -16
  // gives red 201.
  int v = y - 400 + ((std::rand() >> 10) & 31);
  // Keeps red within a byte: 216 gives 254, while 230, possible at row 599, would give 257.
  if (v > 216) v = 216;
  return makecol(v * 50 / 216 + 204, v * 25 / 216 + 102, 0);
}

void QVTitle_paintBackground(BITMAP* picture) {
  for (int y = 0; y < picture->h; ++y) {
    // Each row starts up to 31 pixels left of the edge, so the segments do not line up in columns:
    // rows 1, 2 and 3 start at -13, -26 and -7. hline clips what falls outside.
    for (int x = -((13 * y) % SEGMENT_WIDTH); x < picture->w; x += SEGMENT_WIDTH) {
      hline(picture, x, y, x + SEGMENT_WIDTH - 1, QVTitle_segmentColor(y));
    }
  }
}

// A datafile object by name, only when it holds the type asked for: an
// object of another kind under that name is as good as missing.
void* QVData_find(DATAFILE* data, const char* name, int type) {
  if (!data) return nullptr;
  const DATAFILE* object = find_datafile_object(data, name);
  return object && object->type == type ? object->dat : nullptr;
}

void QVTitle_drawArt(BITMAP* picture, const QVTitleLayout* layout) {
  auto* art = static_cast<BITMAP*>(QVData_find(mainData, "arttitle_bmp", DAT_BITMAP));
  auto* palette = static_cast<RGB*>(QVData_find(mainData, "arttitle_pal", DAT_PALETTE));
  if (!art || !palette) return;
  // Must come before the drawing: 8-bit art is converted to the picture's colour depth through the
  // current palette.
  set_palette(palette);
  int x = 0, y = 0;
  layout->placeArt(picture->w, art->w, art->h, &x, &y);
  draw_sprite(picture, art, x, y);
}

void QVTitle_drawPicture(BITMAP* picture, const QVTitleLayout* layout) {
  QVTitle_paintBackground(picture);
  QVTitle_drawArt(picture, layout);
  textout_centre_ex(picture, bigFont, "Arrows: change; Enter: choose", picture->w / 2, HINT_Y, 0, -1);
  textout_centre_ex(picture, bigFont, layout->version, picture->w / 2, picture->h - layout->versionFromBottom, 0, -1);
}

int QVTitle_count(const QVTitleLayout* layout) { return static_cast<int>(layout->items.size()); }

const char* QVTitle_item(const QVTitleLayout* layout, int index) {
  const int count = QVTitle_count(layout);
  // Adding count first lets the left neighbour of item 0 be asked for as -1: with six items that
  // is 5. The list must not be empty.
  return layout->items[static_cast<size_t>((index + count) % count)];
}

// The selected item in white between its neighbours, over the picture's
// own strip so the old items go.
void QVTitle_drawItems(BITMAP* picture, const QVTitleLayout* layout, int selection) {
  const int centre = SCREEN_W / 2;
  const int neighbour = makecol(221, 153, 85);
  const int spacing = layout->itemSpacing;
  QVVideo_waitRetrace();
  // The strip must be as tall as the tallest glyph, or bits of the old items would stay.
  blit(picture, screen, 0, ITEMS_Y, 0, ITEMS_Y, SCREEN_W, ITEMS_HEIGHT);
  textout_centre_ex(screen, bigFont, QVTitle_item(layout, selection), centre, ITEMS_Y, makecol(255, 255, 255), -1);
  textout_centre_ex(screen, bigFont, QVTitle_item(layout, selection - 1), centre - spacing, ITEMS_Y, neighbour, -1);
  textout_centre_ex(screen, bigFont, QVTitle_item(layout, selection + 1), centre + spacing, ITEMS_Y, neighbour, -1);
}

struct QVTitleState {
  int selection = QV_TITLE_PLAY;
  bool changed = true;
  bool done = false;
};

// Centred in the picture's width and above the orange band.
void QVTitle_centreArt(int pictureW, int artW, int artH, int* x, int* y) {
  *x = (pictureW - artW) / 2;
  *y = (ART_BAND_HEIGHT - artH) / 2;
}

// Presses in one read apply in this order, so Left and Right together cancel out, and Back with OK
// chooses Exit.
void QVTitle_handle(QVTitleState* state, int itemCount, uint32_t pressed) {
  if (pressed & QV_MENU_LEFT) {
    state->changed = true;
    QVSound_play("shift_wav", MENU_VOLUME);
    --state->selection;
  }
  if (pressed & QV_MENU_RIGHT) {
    state->changed = true;
    QVSound_play("shift_wav", MENU_VOLUME);
    ++state->selection;
  }
  // Esc only points at "Exit"; leaving still takes a choice.
  if (pressed & QV_MENU_BACK) {
    state->changed = true;
    QVSound_play("rotate_wav", MENU_VOLUME);
    state->selection = QV_TITLE_EXIT;
  }
  if (pressed & QV_MENU_OK) {
    state->done = true;
    QVSound_play("line_wav", MENU_VOLUME);
  }
  // Left on item 0 gives -1, which wraps to 5 of six.
  state->selection = (state->selection + itemCount) % itemCount;
}

}  // namespace

const QVTitleLayout QV_TITLE_LAYOUT = {
    .items = QV_TITLE_ITEMS,
    .itemSpacing = 160,
    .placeArt = QVTitle_centreArt,
    .version = "QUARVEN: Ostrel 0.45 (Apr 20 2008)",
    .versionFromBottom = 40,
};

int QVScreen_runTitle() { return QVScreen_runTitleWith(&QV_TITLE_LAYOUT); }

int QVScreen_runTitleWith(const QVTitleLayout* layout) {
  if (gameInput.quitRequest.load()) return QV_TITLE_EXIT;
  return QVScreen_showTitleWith(layout);
}

int QVScreen_showTitleWith(const QVTitleLayout* layout) {
  const QVBitmapOwner picture(create_system_bitmap(SCREEN_W, SCREEN_H));
  if (!picture) {
    QVMessage_show(QV_TITLE_NO_MEMORY);
    return QV_TITLE_EXIT;
  }
  QVTitle_drawPicture(picture.get(), layout);
  QVTitleState state;
  QVMenuReader reader;
  // Makes the first pass copy the picture to the screen.
  redrawAll = 1;
  do {
    // Reading and clearing in one step keeps a request that arrives during the copy for the next
    // pass.
    if (redrawAll.exchange(0)) {
      blit(picture.get(), screen, 0, 0, 0, 0, SCREEN_W, SCREEN_H);
      state.changed = true;
    }
    if (state.changed) {
      // Cleared before the keys are read, so that a press in this pass is drawn in the next.
      state.changed = false;
      QVTitle_drawItems(picture.get(), layout, state.selection);
    }
    QVScreen_drainKeys();
    QVTitle_handle(&state, QVTitle_count(layout), QVMenuReader_read(&reader));
    if (!state.changed) rest(IDLE_REST_MS);
    // Tested before the loop condition, so a quit wins over an item chosen in the same pass.
    if (gameInput.quitRequest.load()) return QV_TITLE_EXIT;
  } while (!state.done);
  return state.selection;
}
