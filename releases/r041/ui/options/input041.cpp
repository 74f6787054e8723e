/*
 * Gives release 0.41 its own key names, menu scancodes and key file handling, and passes the rest
 * to the shared input code. Loading reads at most one full set of records and hands on just the
 * bytes it got; decoding pads them to whole records before the shared reader sees them.
 */
#include "releases/r041/ui/options/input041.h"

#include <algorithm>
#include <cstdio>

#include "files/files.h"

const std::array<const char*, QV_KEY_NAME_COUNT> QV_KEY_NAMES_041 = {
    "Up",       "Down",      "Left",           "Right",     "Rotate Left", "Rotate Right", "Hold",    "Item",
    "Alt. Rotate Left", "Rotate Left Twice", "Far Left", "Far Right", "Alt. Firm Drop", "Alt. Hold", "Macro G",
    "Macro H",
};

const std::array<QVMenuScancode, 6> QV_MENU_SCANCODES_041 = {{
    {QV_SCANCODE_ENTER, QV_MENU_OK},
    {QV_SCANCODE_ESC, QV_MENU_BACK},
    {QV_SCANCODE_UP, QV_MENU_UP},
    {QV_SCANCODE_DOWN, QV_MENU_DOWN},
    {QV_SCANCODE_LEFT, QV_MENU_LEFT},
    {QV_SCANCODE_RIGHT, QV_MENU_RIGHT},
}};

uint32_t QVInput041_readMenuKeys(QVInput* input) { return QVInput_readMenuKeysWith(input, QV_MENU_SCANCODES_041); }

void QVKeyFile041_decode(QVBindings* bindings, std::span<const uint8_t> bytes) {
  // The shared reader takes whole records; a cut record is made whole with
  // the -1 that reading past the end gives.
  std::array<uint8_t, QV_KEY_FILE_SIZE> padded;
  padded.fill(0xFF);
  const size_t got = std::min(bytes.size(), padded.size());
  std::copy_n(bytes.begin(), got, padded.begin());
  // Rounds up so that a started record counts: with 3-byte records, 43 bytes give (43 + 2) / 3 =
  // 15 records, the last two bytes of them padding. No bytes give no records.
  const size_t records = (got + QV_KEY_RECORD_SIZE - 1) / QV_KEY_RECORD_SIZE;
  QVKeyFile_decode(bindings, std::span<const uint8_t>(padded.data(), records * QV_KEY_RECORD_SIZE));
}

void QVInput041_loadBindings(QVInput* input, const char* path) {
  std::array<uint8_t, QV_KEY_FILE_SIZE> bytes{};
  QVFile file = QVFile_openForReading(path, QV_KEY_FILE_SIZE_MAX);
  // A file that did not open counts as 0 bytes, so decoding still runs and sets the defaults.
  const size_t got = file ? std::fread(bytes.data(), 1, bytes.size(), file.get()) : 0;
  QVKeyFile041_decode(&input->bindings, std::span<const uint8_t>(bytes.data(), got));
}

int QVInput041_saveBindings(const QVInput* input, const char* path) { return QVKeyFile_save(&input->bindings, path); }
