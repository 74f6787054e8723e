// Release 0.41's input beside release 0.45's: its key names, its menu
// word (Enter is only OK) and its key file "qv-keys.038" in the current
// folder. Reading keys, capture and the callbacks are the shared ones.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "runner/input.h"
#include "runner/keys.h"

inline constexpr const char* QV_KEY_FILE_041 = "qv-keys.038";

extern const std::array<const char*, QV_KEY_NAME_COUNT> QV_KEY_NAMES_041;
// Enter gives OK alone, the same as Rotate Right; release 0.41 has no
// Enter bit.
extern const std::array<QVMenuScancode, 6> QV_MENU_SCANCODES_041;

uint32_t QVInput041_readMenuKeys(QVInput* input);

// The bindings a key file's bytes give: the defaults, then the file's
// records in order. A record cut short by the end of the file still
// counts, its missing bytes read as -1; bytes after the 84th are ignored.
void QVKeyFile041_decode(QVBindings* bindings, std::span<const uint8_t> bytes);

// The key file at a path (the program passes QV_KEY_FILE_041, a name in the
// current folder). A missing file leaves the defaults silently; one that
// is not a regular file or is far too large is refused with a message and
// leaves them too.
void QVInput041_loadBindings(QVInput* input, const char* path);
// Writes all 84 bytes to the path, replacing the old file only once the
// new one is complete. 1 when written, else 0; silent either way.
int QVInput041_saveBindings(const QVInput* input, const char* path);
