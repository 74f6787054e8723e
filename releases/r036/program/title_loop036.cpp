// Release 0.36's title menu: Play (its five gimmicks and "Play .qvm" in the
// Play menu, whose memory is the game's gimmick), Options, Skin and Game
// Keys. A replay that is missing or of another release leads back to the
// Play menu without a word; the mode is never changed after start-up.
#include <allegro.h>

#include <array>

#include "frontend/globals.h"
#include "frontend/program/program.h"
#include "frontend/program/title_menu.h"
#include "frontend/screens/game_screens.h"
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

QVProgram036* programOf(void* context) { return static_cast<QVProgram036*>(context); }

int runPlay(void* context) {
  QVProgram036* program = programOf(context);
  for (;;) {
    const int choice = QVScenario036_runMenu(QVPlayMenu036_startOfGimmick(program->game.gimmick));
    if (choice == QV_PLAY_BACK_036 || QVProgram_quitRequested()) return QV_PROGRAM_GO_ON;
    if (choice < 0 && choice != QV_PLAY_REPLAY_036) continue;
    if (choice == QV_PLAY_REPLAY_036 && QVScreen_chooseDemo041() != 0) return QV_PROGRAM_GO_ON;
    playChoice(program, choice);
  }
}

// The menu saves the settings itself; a new display mode waits for the
// next start.
int runOptions(void* context) {
  QVProgram036* program = programOf(context);
  QVOptions036_runMenu(&program->options, QV_INI_NAME_036);
  QVOptions036_applyAll(&program->view, &program->options);
  return QVProgram036_loadSkin(program) ? QV_PROGRAM_GO_ON : 1;
}

void saveSettings(void* context) { QVIni036_save(&programOf(context)->options, QV_INI_NAME_036); }

// A close request ends the title (after its first pass) with Exit.
int chooseItem(void*) { return QVScreen_runTitle036(); }

constexpr std::array<QVTitleAction, 2> TITLE_ACTIONS = {{
    {.item = QV_TITLE041_PLAY, .run = runPlay},
    {.item = QV_TITLE041_OPTIONS, .run = runOptions},
}};

constexpr QVTitleMenu TITLE_MENU = {
    .choose = chooseItem,
    .actions = TITLE_ACTIONS,
    .skin = {.item = QV_TITLE041_SKIN,
             .choose = QVScreen_chooseSkin041,
             .attempt = QVProgram036_attemptSkin,
             .save = saveSettings},
    .keys = {.item = QV_TITLE041_KEYS, .run = QVInput036_runGameKeysScreen},
};

}  // namespace

int QVProgram036_runTitleLoop(QVProgram036* program) {
  return QVProgram_runTitleMenu(&TITLE_MENU, program, &program->display);
}
