// Release 0.41's title menu: Play (the gimmicks and "Play .qvm" in the
// Play menu, whose memory is the first game's gimmick), Options, Skin and
// Game Keys. The mode is never changed after start-up and the skin's
// assets are not loaded again before a game.
#include <allegro.h>

#include <cstring>

#include "frontend/globals.h"
#include "frontend/render/render.h"
#include "frontend/screens/file_screens.h"
#include "frontend/screens/game_screens.h"
#include "frontend/video.h"
#include "releases/r041/program/program041.h"
#include "releases/r041/screens/result041.h"
#include "releases/r041/screens/screens041.h"
#include "releases/r041/screens/skin041.h"
#include "releases/r041/ui/keys_screen041.h"
#include "releases/r041/ui/options/play041.h"
#include "releases/r041/ui/options/settings041.h"
#include "releases/r041/ui/options_menu041.h"
#include "releases/r041/ui/play_menu041.h"

namespace {

// Still set after a playback request, the replay could not be played.
constexpr uint8_t PLAYBACK_BIT = 0x80;

QVPlayerView* firstView(QVProgram041* program) { return &program->records.views[0]; }

// The Play menu from the choice the first game's gimmick remembers.
int runPlayMenu(QVProgram041* program) {
  return QVScenario041_runMenu(QVPlayMenu041_startOfGimmick(program->records.games[0].gimmick));
}

// A game of the choice: a gimmick, or the replay at demoPath. Only a
// gimmick's game is recorded.
void playChoice(QVProgram041* program, int choice) {
  QVProgramRecords& records = program->records;
  clear_to_color(screen, bgColor);
  records.games[0].gimmick = QVPlayMenu041_gimmickOfChoice(choice);
  QVOptions041_applyAll(firstView(program), &program->options);
  records.skin.wellShift = QVProgram041_wellShift(records.skin.blkH, records.games[0].wellHeight);
  QVRender_prepareGame041(firstView(program), program->options[QV_OPT041_SIDE]);
  pauseRequest = 0;
  const bool gimmick = choice >= 0 && choice < QV_PLAY_GIMMICKS_041;
  records.displays[0].recordRequest = gimmick && program->options[QV_OPT041_AUTO_RECORD] != 0;
  QVProgram_runGame(&records, &QV_PLAY_FORM_041);
  if (records.games[0].gimmick & PLAYBACK_BIT) {
    QVScreen_showDemoMismatch();
  } else if (!QVProgram_quitRequested()) {
    QVRender_showGameOver(&records.displays[0], &records.games[0], records.controls[0].countdown <= 0);
    QVResult_runScreen041(firstView(program), QVOptions041_valueName);
  }
}

int runPlay(QVProgram041* program) {
  int choice = program->pendingDemo ? QV_PLAY_REPLAY_041 : runPlayMenu(program);
  while (choice != QV_PLAY_BACK_041 && !QVProgram_quitRequested()) {
    if (choice == QV_PLAY_REPLAY_041) {
      if (program->pendingDemo) {
        QVProgram_takePendingDemo(&program->pendingDemo);
      } else if (QVScreen_chooseDemo041() != 0) {
        break;
      }
    }
    playChoice(program, choice);
    choice = runPlayMenu(program);
  }
  return QV_PROGRAM_GO_ON;
}

int runOptions(QVProgram041* program) {
  // The menu saves the settings itself; a new display mode waits for the
  // next start.
  QVOptions041_runMenu(&program->options, QV_INI_NAME_041);
  QVOptions041_applyAll(firstView(program), &program->options);
  if (!QVProgram_quitRequested() && !QVProgram041_loadSkin(program)) return 1;
  return QV_PROGRAM_GO_ON;
}

// A chosen skin that cannot be had leaves the one in use, and the
// settings file as it was.
int runSkin(QVProgram041* program) {
  const QVPathBuffer inUse = skinPath;
  if (QVScreen_chooseSkin041() != 0) return QV_PROGRAM_GO_ON;
  const QVPathBuffer chosen = skinPath;
  if (!QVProgram041_loadSkinOr(program, inUse, "keeping")) return 1;
  // The settings file holds the skin's path.
  if (std::strcmp(skinPath.data(), chosen.data()) == 0) QVIni041_save(&program->options, QV_INI_NAME_041);
  return QV_PROGRAM_GO_ON;
}

int dispatch(QVProgram041* program, int choice) {
  switch (choice) {
    case QV_TITLE041_PLAY:
      return runPlay(program);
    case QV_TITLE041_OPTIONS:
      return runOptions(program);
    case QV_TITLE041_SKIN:
      return runSkin(program);
    case QV_TITLE041_KEYS:
      QVInput041_runGameKeysScreen();
      return QV_PROGRAM_GO_ON;
    default:
      return QV_PROGRAM_GO_ON;
  }
}

}  // namespace

int QVProgram041_runTitleLoop(QVProgram041* program) {
  for (;;) {
    // A replay named on the command line is played first, through Play.
    const int choice = program->pendingDemo ? QV_TITLE041_PLAY : QVScreen_runTitle041();
    if (choice <= QV_TITLE041_EXIT || QVProgram_quitRequested()) break;
    if (const int status = dispatch(program, choice); status != QV_PROGRAM_GO_ON) return status;
  }
  QVVideo_shutdown(&program->records.displays[0]);
  return 0;
}
