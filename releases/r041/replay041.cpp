/*
 * Ties release 0.41's version stamp and range checks to the shared replay header and field table;
 * creating and opening differ from the shared routines only in this layout.
 */
#include "releases/r041/replay041.h"

#include "releases/r041/rules041.h"

const QVReplayLayout QV_REPLAY_LAYOUT_041 = {
    .version = QV_REPLAY_VERSION_041,
    .headerSize = QV_REPLAY_HEADER_SIZE,
    .fields = QV_REPLAY_FIELDS,
    .findInvalidField = QVGame_findInvalidField041,
};

QVReplay* QVReplay_create041(const char* path, const QVGame* game) {
  return QVReplay_createWith(&QV_REPLAY_LAYOUT_041, path, game);
}

QVReplay* QVReplay_open041(const char* path, QVGame* game) { return QVReplay_openWith(&QV_REPLAY_LAYOUT_041, path, game); }
