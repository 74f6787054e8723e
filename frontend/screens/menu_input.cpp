/*
 * Turns held menu keys into single presses by comparing successive reads, and empties Allegro's
 * keyboard buffer.
 */
#include "frontend/screens/menu_input.h"

#include <allegro.h>

#include "frontend/globals.h"
#include "frontend/render/render.h"

uint32_t QVMenuReader_read(QVMenuReader* reader) {
  const uint32_t word = QVInput_readMenuKeysWith(&gameInput, reader->fixedKeys);
  // Previous 0b011 and current 0b110 give 0b100.
  const uint32_t pressed = word & ~reader->previous;
  reader->previous = word;
  return pressed;
}

void QVScreen_drainKeys() {
  while (keypressed()) {
    int scancode = 0;
    ureadkey(&scancode);
    if (scancode == KEY_PRTSCR) QVRender_saveScreenshot();
  }
}
