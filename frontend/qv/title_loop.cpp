// The title menu's items: a game from the Play menu, a replay, the options,
// a skin and the game keys. Each ends back at the title, or ends the
// program when the skin or the screen can no longer be had.
#include <array>

#include "files/files.h"
#include "frontend/globals.h"
#include "frontend/media/music.h"
#include "frontend/program/title_menu.h"
#include "frontend/qv/program.h"
#include "frontend/render/render.h"
#include "frontend/screens/file_screens.h"
#include "frontend/screens/game_screens.h"
#include "frontend/screens/keys_screen.h"
#include "frontend/screens/options_menu.h"
#include "frontend/screens/play.h"
#include "frontend/screens/play_menu.h"
#include "frontend/screens/result_screen.h"
#include "frontend/screens/title.h"
#include "options/apply.h"
#include "options/ini.h"
#include "options/scenario.h"

namespace {

// Any gimmick with this bit asks for a playback; still set afterwards, the
// replay could not be played.
constexpr uint8_t PLAYBACK_BIT = 0x80;

bool quitRequested() { return QVProgram_quitRequested(); }

QVProgram* programOf(void* context) { return static_cast<QVProgram*>(context); }

QVPlayerView* firstView(QVProgram* program) { return &program->records.views[0]; }

void prepareDisplay(QVProgram* program) {
  QVSkin_computeWellShift(firstView(program));
  QVRender_prepareGame(firstView(program));
  pauseRequest = 0;
}

void runGame(QVProgram* program) { QVProgram_runGame(&program->records, &QV_PLAY_FORM); }

// The wipe and the result pages; the result screen appends to the scores
// file.
void showResults(QVProgram* program) {
  QVProgramRecords& records = program->records;
  QVRender_showGameOver(&records.displays[0], &records.games[0], records.controls[0].countdown <= 0);
  QVResult_runScreen(firstView(program));
}

int runPlay(void* context) {
  QVProgram* program = programOf(context);
  for (;;) {
    const int choice = QVScenario_runMenu(program->lastPlayChoice);
    if (choice == QV_PLAY_BACK || quitRequested()) return QV_PROGRAM_GO_ON;
    program->lastPlayChoice = choice;
    QVOptions_applyAll(firstView(program), &program->options);
    if (choice >= 0) {
      QVScenario_clearOptions();
      QVScenario_fillOptions(static_cast<uint32_t>(choice));
      QVScenario_applyOptions(firstView(program));
    }
    // The game's rotation system and speed curve choose the images and music.
    if (!QVProgram_loadSkin(program)) return 1;
    prepareDisplay(program);
    program->records.displays[0].recordRequest = program->options[QV_OPT_REC];
    runGame(program);
    if (!quitRequested()) showResults(program);
  }
}

int runReplay(void* context) {
  QVProgram* program = programOf(context);
  if (program->pendingDemo) {
    QVProgram_takePendingDemo(&program->pendingDemo);
  } else if (QVScreen_chooseDemo() != 0) {
    return QV_PROGRAM_GO_ON;
  }
  QVOptions_applyAll(firstView(program), &program->options);
  prepareDisplay(program);
  QVProgramRecords& records = program->records;
  records.displays[0].recordRequest = 0;
  records.games[0].gimmick = QV_GIMMICK_PLAYBACK;
  runGame(program);
  if (records.games[0].gimmick & PLAYBACK_BIT) {
    QVScreen_showDemoMismatch();
  } else if (!quitRequested()) {
    showResults(program);
  }
  return QV_PROGRAM_GO_ON;
}

int runOptions(void* context) {
  QVProgram* program = programOf(context);
  const uint8_t displayMode = program->options[QV_OPT_WNDW];
  QVOptions_runMenu(firstView(program), &program->options);
  if (program->options[QV_OPT_WNDW] != displayMode && !QVProgram_changeMode(program)) return 1;
  QVIni_save(&program->options);
  QVOptions_applyAll(firstView(program), &program->options);
  if (!quitRequested() && !QVProgram_loadSkin(program)) return 1;
  return QV_PROGRAM_GO_ON;
}

void saveSettings(void* context) { QVIni_save(&programOf(context)->options); }

// A replay named on the command line goes first, without the title.
int chooseItem(void* context) {
  return QVProgram_exitOnQuit(programOf(context)->pendingDemo ? QV_TITLE_REPLAY : QVScreen_runTitle());
}

constexpr std::array<QVTitleAction, 3> TITLE_ACTIONS = {{
    {.item = QV_TITLE_PLAY, .run = runPlay},
    {.item = QV_TITLE_REPLAY, .run = runReplay},
    {.item = QV_TITLE_OPTIONS, .run = runOptions},
}};

constexpr QVTitleMenu TITLE_MENU = {
    .choose = chooseItem,
    .actions = TITLE_ACTIONS,
    .skin = {.item = QV_TITLE_SKIN,
             .choose = QVScreen_chooseSkin,
             .attempt = QVProgram_attemptSkin,
             .save = saveSettings},
    .keys = {.item = QV_TITLE_KEYS, .run = QVInput_runGameKeysScreen},
};

}  // namespace

int QVProgram_runTitleLoop(QVProgram* program) {
  return QVProgram_runTitleMenu(&TITLE_MENU, program, &program->records.displays[0]);
}
