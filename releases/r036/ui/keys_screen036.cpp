/*
 * Fills in the form that the shared key screen runs on, and ties saving and start-up loading to
 * the same key file, so what leaving the screen writes is what the next start reads.
 */
#include "releases/r036/ui/keys_screen036.h"

#include "releases/r036/ui/options/input036.h"
#include "runner/input_allegro.h"

namespace {

// Drops the 1 or 0 that tells whether the file was written, as the form's callback returns
// nothing.
void QVKeysScreen036_saveBindings(const QVInput* input) { QVInput036_saveBindings(input, QV_KEY_FILE_036); }

// Only Esc leaves: a close request waits for it.
bool QVKeysScreen036_escOnly(const QVInput*) { return false; }

}  // namespace

const QVKeysScreenForm QV_KEYS_SCREEN_FORM_036 = {
    .keyNames = &QV_KEY_NAMES_036,
    .saveBindings = QVKeysScreen036_saveBindings,
    .players = 1,
    .cursorAtOpen = false,
    .ends = QVKeysScreen036_escOnly,
    .capturedEscCancels = false,
};

void QVInput036_drawGameKeysRow(int row, int highlight) {
  QVInput_drawGameKeysRowWith(QV_KEYS_SCREEN_FORM_036, row, highlight);
}

void QVInput036_runGameKeysScreen() { QVInput_runGameKeysScreenWith(QV_KEYS_SCREEN_FORM_036); }

void QVInput036_init(QVInput* input) {
  QVInput_installDevices(input);
  QVInput036_loadBindings(input, QV_KEY_FILE_036);
}
