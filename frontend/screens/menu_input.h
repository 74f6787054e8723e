// What the menu screens share: new presses of the menu word, and the
// keyboard buffer, which they empty each pass so keys do not pile up,
// taking a screenshot for Print Screen.
#pragma once

#include <cstdint>
#include <span>

#include "runner/input.h"

// New presses are the bits of this pass's menu word that were not set in
// the previous pass's; the previous word starts with every bit set, so a
// key already held when a screen opens does nothing until it is released.
// The fixed keys are release 0.45's unless a release gives its own.
struct QVMenuReader {
  uint32_t previous = ~0u;
  std::span<const QVMenuScancode> fixedKeys = QV_MENU_SCANCODES;
};

// Reads the menu word from gameInput and returns its new presses.
uint32_t QVMenuReader_read(QVMenuReader* reader);

// Empties the keyboard buffer; a Print Screen in it saves a screenshot.
void QVScreen_drainKeys();
