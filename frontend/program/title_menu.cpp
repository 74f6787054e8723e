/*
 * Asks the menu's `choose` for an item, runs it and asks again until the answer is Exit or below.
 * Items share `skinPath`: a skin choice overwrites it, and the load leaves there the path that
 * won.
 */
#include "frontend/program/title_menu.h"

#include <cstring>

#include "files/files.h"
#include "frontend/program/program.h"
#include "frontend/program/start_steps.h"
#include "frontend/screens/title.h"
#include "frontend/video.h"

namespace {

int runSkin(const QVTitleSkinItem& skin, void* program, QVDisplay* display) {
  // Copied before `choose` overwrites `skinPath`, as the fallback needs the old path.
  const QVPathBuffer inUse = skinPath;
  if (skin.choose() != 0) return QV_PROGRAM_GO_ON;
  const QVPathBuffer chosen = skinPath;
  if (!QVProgram_loadSkinOrShutDown(display, inUse, "keeping", skin.attempt, program)) return 1;
  // After a fallback `skinPath` no longer equals `chosen`, so nothing is saved.
  if (std::strcmp(skinPath.data(), chosen.data()) == 0) skin.save(program);
  return QV_PROGRAM_GO_ON;
}

int runItem(const QVTitleMenu* menu, int item, void* program, QVDisplay* display) {
  // The table is searched first, so an action numbered like Skin or Game Keys would hide it.
  for (const QVTitleAction& action : menu->actions) {
    if (action.item == item) return action.run(program);
  }
  if (item == menu->skin.item) return runSkin(menu->skin, program, display);
  if (item == menu->keys.item) menu->keys.run();
  return QV_PROGRAM_GO_ON;
}

}  // namespace

int QVProgram_runTitleMenu(const QVTitleMenu* menu, void* program, QVDisplay* display) {
  for (int item = menu->choose(program); item > QV_TITLE_EXIT; item = menu->choose(program)) {
    if (const int status = runItem(menu, item, program, display); status != QV_PROGRAM_GO_ON) return status;
  }
  QVVideo_shutdown(display);
  return 0;
}

int QVProgram_exitOnQuit(int choice) { return QVProgram_quitRequested() ? QV_TITLE_EXIT : choice; }
