// Release 0.41's title menu: Play (the gimmicks and "Play .qvm" in the
// Play menu, whose memory is the first game's gimmick), Options, Skin and
// Game Keys. The mode is never changed after start-up and the skin's
// assets are not loaded again before a game.
#include <allegro.h>

#include <array>

#include "frontend/globals.h"
#include "frontend/program/title_menu.h"
#include "frontend/render/render.h"
#include "frontend/screens/file_screens.h"
#include "frontend/screens/game_screens.h"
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

QVProgram041* programOf(void* context) { return static_cast<QVProgram041*>(context); }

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

int runPlay(void* context) {
  QVProgram041* program = programOf(context);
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

int runOptions(void* context) {
  QVProgram041* program = programOf(context);
  // The menu saves the settings itself; a new display mode waits for the
  // next start.
  QVOptions041_runMenu(&program->options, QV_INI_NAME_041);
  QVOptions041_applyAll(firstView(program), &program->options);
  if (!QVProgram_quitRequested() && !QVProgram041_loadSkin(program)) return 1;
  return QV_PROGRAM_GO_ON;
}

void saveSettings(void* context) { QVIni041_save(&programOf(context)->options, QV_INI_NAME_041); }

// A replay named on the command line is played first, through Play.
int chooseItem(void* context) {
  return QVProgram_exitOnQuit(programOf(context)->pendingDemo ? QV_TITLE041_PLAY : QVScreen_runTitle041());
}

constexpr std::array<QVTitleAction, 2> TITLE_ACTIONS = {{
    {.item = QV_TITLE041_PLAY, .run = runPlay},
    {.item = QV_TITLE041_OPTIONS, .run = runOptions},
}};

constexpr QVTitleMenu TITLE_MENU = {
    .choose = chooseItem,
    .actions = TITLE_ACTIONS,
    .skin = {.item = QV_TITLE041_SKIN,
             .choose = QVScreen_chooseSkin041,
             .attempt = QVProgram041_attemptSkin,
             .save = saveSettings},
    .keys = {.item = QV_TITLE041_KEYS, .run = QVInput041_runGameKeysScreen},
};

}  // namespace

int QVProgram041_runTitleLoop(QVProgram041* program) {
  return QVProgram_runTitleMenu(&TITLE_MENU, program, &program->records.displays[0]);
}
