// Release 0.36's title menu: Play (its five gimmicks and "Play .qvm" in the
// Play menu, whose memory is the game's gimmick), Options, Skin and Game
// Keys. A replay that is missing or of another release leads back to the
// Play menu without a word; the mode is never changed after start-up.
#include <allegro.h>

#include <cstring>

#include "frontend/globals.h"
#include "frontend/program/program.h"
#include "frontend/screens/game_screens.h"
#include "frontend/video.h"
#include "releases/r036/program/program036.h"
#include "releases/r036/screens/result036.h"
#include "releases/r036/screens/screens036.h"
#include "releases/r036/screens/skin036.h"
#include "releases/r036/ui/keys_screen036.h"
#include "releases/r036/ui/options/play_menu_items036.h"
#include "releases/r036/ui/options/settings036.h"
#include "releases/r036/ui/options_menu036.h"
#include "releases/r036/ui/play_menu036.h"
#include "releases/r041/screens/screens041.h"
#include "releases/r041/screens/skin041.h"

namespace {

// Still set after a playback request, the replay could not be played.
constexpr uint8_t PLAYBACK_BIT = 0x80;

// A game of the choice: a gimmick, or the replay at demoPath. Only a
// gimmick's game is recorded.
void playChoice(QVProgram036* program, int choice) {
  QVPlayerView* view = &program->view;
  program->game.gimmick = QVPlayMenu036_gimmickOfChoice(choice);
  QVOptions036_applyAll(view, &program->options);
  QVSkin_setWellShift036(view);
  QVRender_prepareGame041(view, program->options[QV_OPT036_SIDE]);
  pauseRequest = 0;
  const bool gimmick = choice >= 0 && choice < QV_PLAY_GIMMICKS_036;
  program->display.recordRequest = gimmick && program->options[QV_OPT036_AUTO_RECORD] != 0;
  QVProgram036_runGame(program);
  // After a close request the menu returns at once.
  if (QVProgram_quitRequested() || (program->game.gimmick & PLAYBACK_BIT)) return;
  QVRender_showGameOver(&program->display, &program->game, program->control.countdown <= 0);
  QVResult_runScreen036(view, QVOptions036_valueText);
}

int runPlay(QVProgram036* program) {
  for (;;) {
    const int choice = QVScenario036_runMenu(QVPlayMenu036_startOfGimmick(program->game.gimmick));
    if (choice == QV_PLAY_BACK_036 || QVProgram_quitRequested()) return QV_PROGRAM_GO_ON;
    if (choice < 0 && choice != QV_PLAY_REPLAY_036) continue;
    if (choice == QV_PLAY_REPLAY_036 && QVScreen_chooseDemo041() != 0) return QV_PROGRAM_GO_ON;
    playChoice(program, choice);
  }
}

int runOptions(QVProgram036* program) {
  // The menu saves the settings itself; a new display mode waits for the
  // next start.
  QVOptions036_runMenu(&program->options, QV_INI_NAME_036);
  QVOptions036_applyAll(&program->view, &program->options);
  return QVProgram036_loadSkin(program) ? QV_PROGRAM_GO_ON : 1;
}

// A chosen skin that cannot be had leaves the one in use, and the
// settings file as it was.
int runSkin(QVProgram036* program) {
  const QVPathBuffer inUse = skinPath;
  if (QVScreen_chooseSkin041() != 0) return QV_PROGRAM_GO_ON;
  const QVPathBuffer chosen = skinPath;
  if (!QVProgram036_loadSkinOr(program, inUse, "keeping")) return 1;
  // The settings file holds the skin's path.
  if (std::strcmp(skinPath.data(), chosen.data()) == 0) QVIni036_save(&program->options, QV_INI_NAME_036);
  return QV_PROGRAM_GO_ON;
}

int dispatch(QVProgram036* program, int choice) {
  switch (choice) {
    case QV_TITLE041_PLAY:
      return runPlay(program);
    case QV_TITLE041_OPTIONS:
      return runOptions(program);
    case QV_TITLE041_SKIN:
      return runSkin(program);
    case QV_TITLE041_KEYS:
      QVInput036_runGameKeysScreen();
      return QV_PROGRAM_GO_ON;
    default:
      return QV_PROGRAM_GO_ON;
  }
}

}  // namespace

int QVProgram036_runTitleLoop(QVProgram036* program) {
  // A close request ends the title (after its first pass) with Exit.
  for (int choice = QVScreen_runTitle036(); choice > QV_TITLE041_EXIT; choice = QVScreen_runTitle036()) {
    if (const int status = dispatch(program, choice); status != QV_PROGRAM_GO_ON) return status;
  }
  QVVideo_shutdown(&program->display);
  return 0;
}
