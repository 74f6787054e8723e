// What the fuzz targets above the rules share: stopping on a broken rule
// with what broke, and the game's three folders in fresh temporary folders
// for the whole run, so that a target reads and writes files as the game
// does without touching the player's own.
#pragma once

#include <cstdio>
#include <cstdlib>

#include "files/message.h"
#include "files/test_temp_folder.h"

// Refusals say why; nobody reads it here.
inline void QVFuzz_quietMessages() {
  static const bool quiet = (QVMessage_silence(), true);
  (void)quiet;
}

inline void QVFuzz_require(bool sound, const char* what) {
  if (!sound) {
    std::fprintf(stderr, "%s\n", what);
    std::abort();
  }
}

inline const QVFolderSandbox& QVFuzz_folders() {
  static const QVFolderSandbox folders;
  QVFuzz_require(!folders.user.path.empty() && !folders.skin.path.empty() && !folders.program.path.empty(),
                 "no temporary folder for the game's files");
  return folders;
}
