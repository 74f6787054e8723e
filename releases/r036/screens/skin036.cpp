/*
 * Plugs release 0.36's choices into the shared skin loader through one table of functions, which
 * QVSkin_load036 passes on. The starting cell height, or the one a skin's keys put in its place,
 * feeds the well's shift, so the shift has to follow loading.
 */
#include "releases/r036/screens/skin036.h"

#include <algorithm>

#include "core/game.h"
#include "frontend/media/music.h"
#include "releases/r041/screens/skin041.h"
#include "runner/view.h"

namespace {

// The size test comes first, so a system of 7 or more never indexes the table and gives false.
bool QVSkin_altBlocks036(const QVGame* game) {
  return game->rotationSystem < QV_ALT_BLOCKS_036.size() && QV_ALT_BLOCKS_036[game->rotationSystem] != 0;
}

// The one music file under every curve, from its first sample each time
// round. A missing file leaves the object empty.
void QVSkin_loadMusic036(QVMusic* music, const QVGame*) { QVMusic_load(music, bgmFile.data()); }

}  // namespace

void QVSkin_start036(QVPlayerView* view) {
  QVSkin_setDefaultNames();
  pfBgColor = pfColor = bgColor = textColor = hiliteColor = 0;
  QVSkin* skin = view->display->skin;
  skin->blkW = skin->blkH = QV_CELL_SIZE_036;
  skin->wellBottom = QV_WELL_BOTTOM_036;
  skin->transparentPF = 0;
}

void QVSkin_readFile036(QVPlayerView* view, const char* path) { QVSkin_readKeysIn(view, path, &QV_SKIN_KEYS_036); }

const QVSkinLoader QV_SKIN_LOADER_036 = {
    .readFile = QVSkin_readFile036,
    .altBlocks = QVSkin_altBlocks036,
    .locate = QVSkin_findPlainName041,
    .loadMusic = QVSkin_loadMusic036,
};

int QVSkin_load036(QVPlayerView* view, const char* path) { return QVSkin_loadWith(view, path, &QV_SKIN_LOADER_036); }

void QVSkin_setWellShift036(QVPlayerView* view) {
  QVSkin* skin = view->display->skin;
  // An 18-row well shifts by 2 x 24 = 48 pixels; a 22-row one is held to 0, as the unsigned field
  // could not hold -48.
  const int rows = std::max(0, QV_FULL_WELL_ROWS_036 - view->game->wellHeight);
  skin->wellShift = static_cast<uint16_t>(rows * skin->blkH);
}
