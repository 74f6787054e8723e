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

// The close request is pending: release 0.45's end of the screen besides
// Esc.
bool QVKeysScreen_closeRequested(const QVInput* input);

// What a release's key screen names its keys, where it keeps them and
// what ends it. Two differences stay named choices rather than
// operations: each picks one line of a pass (one cell drawn or not, one
// of the two routes of the same Esc key heeded or not), and a hook there
// would only wrap that line.
struct QVKeysScreenForm {
  const std::array<const char*, QV_KEY_NAME_COUNT>* keyNames;
  // Saves the bindings to the release's key file.
  void (*saveBindings)(const QVInput* input);
  // The players whose bindings the table shows and edits, from the left.
  int players = QV_PLAYERS;
  // Whether the cursor's cell shows from the start, or only once Up, Down
  // or Enter has moved or used it.
  bool cursorAtOpen = true;
  // Whether the screen is to end now besides Esc, cancelling a capture
  // too; a form where only Esc leaves answers false.
  bool (*ends)(const QVInput* input) = QVKeysScreen_closeRequested;
  // Whether an Esc seen by the keyboard callback cancels a capture by
  // itself; if not, only the Esc typed into the keyboard buffer does. A
  // captured Esc is never stored.
  bool capturedEscCancels = true;
};

// Release 0.45's: QV_KEY_NAMES and "qv-keys.043" through the file lookup.
extern const QVKeysScreenForm QV_KEYS_SCREEN_FORM;

// One row of the table: the key's name and the form's players' bindings, the
// highlighted cell outlined on the highlight colour.
void QVInput_drawGameKeysRowWith(const QVKeysScreenForm& form, int row, int highlight);
// Runs the screen on gameInput until Esc (or until the form's end, such
// as a close request), then saves the key file.
void QVInput_runGameKeysScreenWith(const QVKeysScreenForm& form);

// The same with release 0.45's form.
void QVInput_drawGameKeysRow(int row, int highlight);
void QVInput_runGameKeysScreen();
