// The key configuration screen of the title menu's "Game Keys...": the 14
// game keys with both players' bindings, a cursor over the cells, and
// capture of new bindings one key after another down a column.
#pragma once

// What QVInput_drawGameKeysRow highlights.
enum QVKeysHighlight : int {
  QV_KEYS_HIGHLIGHT_NONE = 0,
  QV_KEYS_HIGHLIGHT_PLAYER1 = 1,
  QV_KEYS_HIGHLIGHT_PLAYER2 = 2,
};

// One row of the table: the key's name and both players' bindings, the
// highlighted cell outlined on the highlight colour.
void QVInput_drawGameKeysRow(int row, int highlight);
// Runs the screen on gameInput until Esc or a close request, then saves
// the key file.
void QVInput_runGameKeysScreen();
