/*
 * Fits the shared key screen and input set-up to release 0.41's key names and key file. Loading
 * and saving name the same file, so keys bound on the screen return at the next start.
 */
#include "releases/r041/ui/keys_screen041.h"

#include "releases/r041/ui/options/input041.h"
#include "runner/input_allegro.h"

namespace {

void QVKeysScreen041_saveBindings(const QVInput* input) { QVInput041_saveBindings(input, QV_KEY_FILE_041); }

}  // namespace

const QVKeysScreenForm QV_KEYS_SCREEN_FORM_041 = {
    .keyNames = &QV_KEY_NAMES_041,
    .saveBindings = QVKeysScreen041_saveBindings,
};

void QVInput041_runGameKeysScreen() { QVInput_runGameKeysScreenWith(QV_KEYS_SCREEN_FORM_041); }

// Devices are installed first, then the bindings are loaded into the same input.
void QVInput041_init(QVInput* input) {
  QVInput_installDevices(input);
  QVInput041_loadBindings(input, QV_KEY_FILE_041);
}
