// The key configuration screen of the title menu's "Game Keys...": the 14
// game keys with both players' bindings, a cursor over the cells, and
// capture of new bindings one key after another down a column.
#pragma once

#include <array>

#include "runner/input.h"

// What QVInput_drawGameKeysRow highlights.
enum QVKeysHighlight : int {
  QV_KEYS_HIGHLIGHT_NONE = 0,
  QV_KEYS_HIGHLIGHT_PLAYER1 = 1,
  QV_KEYS_HIGHLIGHT_PLAYER2 = 2,
};

// What a release's key screen names its keys and where it keeps them.
struct QVKeysScreenForm {
  const std::array<const char*, QV_KEY_NAME_COUNT>* keyNames;
  // Saves the bindings to the release's key file.
  void (*saveBindings)(const QVInput* input);
};

// Release 0.45's: QV_KEY_NAMES and "qv-keys.043" through the file lookup.
extern const QVKeysScreenForm QV_KEYS_SCREEN_FORM;

// One row of the table: the key's name and both players' bindings, the
// highlighted cell outlined on the highlight colour.
void QVInput_drawGameKeysRowWith(const QVKeysScreenForm& form, int row, int highlight);
// Runs the screen on gameInput until Esc or a close request, then saves
// the key file.
void QVInput_runGameKeysScreenWith(const QVKeysScreenForm& form);

// The same with release 0.45's form.
void QVInput_drawGameKeysRow(int row, int highlight);
void QVInput_runGameKeysScreen();
