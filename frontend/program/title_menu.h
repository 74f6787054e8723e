// The title menu's dispatch every program shares, driven by a release's
// table of the title's items and what each leads to. Skin and Game Keys
// run alike in every release, on the release's screens and files.
#pragma once

#include <span>

#include "frontend/media/skin.h"
#include "runner/view.h"

// An item of the title and what choosing it does: QV_PROGRAM_GO_ON back to
// the title, or the program's exit status.
struct QVTitleAction {
  int item;
  int (*run)(void* program);
};

// The Skin item: a chosen skin that cannot be had leaves the one in use,
// and the settings file as it was.
struct QVTitleSkinItem {
  int item;
  // The file screen: 0 with the chosen skin in skinPath.
  int (*choose)();
  // The program's skin at skinPath (as QVSkin_loadOrFallBack takes it).
  QVSkinAttempt attempt;
  // Writes the settings file, which holds the skin's path.
  void (*save)(void* program);
};

// The Game Keys item: the release's key screen, which saves its key file.
struct QVTitleKeysItem {
  int item;
  void (*run)();
};

struct QVTitleMenu {
  // The item to run next (from the title, or what stands in for it); Exit
  // (QV_TITLE_EXIT) or below ends the menu.
  int (*choose)(void* program);
  // The release's own items; an item of none leads back to the title.
  std::span<const QVTitleAction> actions;
  QVTitleSkinItem skin;
  QVTitleKeysItem keys;
};

// Runs the chosen items until Exit, then shuts the display down: 0. An
// item's exit status ends it at once (1 when no skin can be had).
int QVProgram_runTitleMenu(const QVTitleMenu* menu, void* program, QVDisplay* display);
// QV_TITLE_EXIT when a close request is pending, else the choice.
int QVProgram_exitOnQuit(int choice);
