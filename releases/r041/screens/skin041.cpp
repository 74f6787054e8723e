/*
 * Gives the shared skin loader a table of callbacks for reading keys, choosing the blocks images,
 * locating files and loading music; loading a skin is then one call with that table.
 */
#include "releases/r041/screens/skin041.h"

#include <cstdio>

#include "core/game.h"
#include "frontend/media/music.h"
#include "runner/view.h"

namespace {

bool QVSkin_altBlocks041(const QVGame* game) {
  // The bound is tested first, so system 200 never indexes the table and gives false, as 0, 6 and
  // 7 do.
  return game->rotationSystem < QV_ALT_BLOCKS_041.size() && QV_ALT_BLOCKS_041[game->rotationSystem] != 0;
}

// The music is loaded whether or not the file is there; a missing one
// leaves the object empty.
void QVSkin_loadMusic041(QVMusic* music, const QVGame* game) {
  const bool rhythm = game->speedCurve == QV_CURVE_RHYTHM_20G;
  QVMusic_load(music, (rhythm ? bgmRhythmFile : bgmFile).data());
  if (!rhythm && music) QVMusic_setLoopStart(music, bgmLoopPoint);
}

}  // namespace

bool QVSkin_findPlainName041(QVPathBuffer* found, const char* name) {
  // snprintf returns the length the whole name needs, so a result equal to the size already means
  // the name was cut.
  return std::snprintf(found->data(), found->size(), "%s", name) < static_cast<int>(found->size());
}

void QVSkin_readFile041(QVPlayerView* view, const char* path) {
  // The defaults must come first, or they would overwrite what the file sets.
  QVSkin_setDefaults(view);
  QVSkin_readKeys(view, path, QV_SKIN_KEY_COUNT_041);
}

const QVSkinLoader QV_SKIN_LOADER_041 = {
    .readFile = QVSkin_readFile041,
    .altBlocks = QVSkin_altBlocks041,
    .locate = QVSkin_findPlainName041,
    .loadMusic = QVSkin_loadMusic041,
};

int QVSkin_load041(QVPlayerView* view, const char* path) { return QVSkin_loadWith(view, path, &QV_SKIN_LOADER_041); }
