// Release 0.36's input beside release 0.45's: one player's 14 bindings,
// its key names and menu word (those of release 0.41) and its key file
// "qv-keys.005" in the current folder. Reading keys, capture and the
// callbacks are the shared ones, so a binding to anything that is not
// there reads as released and shows as "???".
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "releases/r041/ui/options/input041.h"
#include "runner/input.h"

inline constexpr const char* QV_KEY_FILE_036 = "qv-keys.005";
inline constexpr size_t QV_KEY_FILE_SIZE_036 = QV_KEY_COUNT * QV_KEY_RECORD_SIZE;

inline constexpr const std::array<const char*, QV_KEY_NAME_COUNT>& QV_KEY_NAMES_036 = QV_KEY_NAMES_041;
// Enter gives OK alone, then Esc and the arrows, as in release 0.41.
inline constexpr const std::array<QVMenuScancode, 6>& QV_MENU_SCANCODES_036 = QV_MENU_SCANCODES_041;

// The second player's set binds nothing: release 0.36 has one player, and
// the shared menu word ORs in both sets.
inline constexpr QVKeyBinding QV_NO_BINDING_036 = {QV_BINDING_KEYBOARD, QV_BINDING_KEYBOARD, -1};

// The one player's key word (polls the joysticks first).
int32_t QVInput036_readPlayerKeys(QVInput* input);
uint32_t QVInput036_readMenuKeys(QVInput* input);

// The bindings a key file's bytes give: the 14 defaults, then the file's
// records in order. A record cut short by the end of the file still
// counts, its missing bytes read as -1; bytes after the 42nd are ignored.
// The second set binds nothing.
void QVKeyFile036_decode(QVBindings* bindings, std::span<const uint8_t> bytes);
std::array<uint8_t, QV_KEY_FILE_SIZE_036> QVKeyFile036_encode(const QVBindings* bindings);

// The key file at a path (the program passes QV_KEY_FILE_036, a name in the
// current folder). A missing file leaves the defaults silently; one that
// is not a regular file or is far too large is refused with a message and
// leaves them too.
void QVInput036_loadBindings(QVInput* input, const char* path);
// Writes the 42 bytes to the path, replacing the old file only once the new
// one is complete. 1 when written, else 0; silent either way.
int QVInput036_saveBindings(const QVInput* input, const char* path);
