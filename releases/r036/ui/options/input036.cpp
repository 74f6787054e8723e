/*
 * Narrows the shared two-player input to one player. Bytes pass through release 0.41's decoder and
 * the shared encoder, cut to the first player's 42, and loading and saving wrap these two steps.
 * Decoding also empties the second set, whatever it held before.
 */
#include "releases/r036/ui/options/input036.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

#include "files/files.h"

int32_t QVInput036_readPlayerKeys(QVInput* input) { return QVInput_readPlayerKeys(input, 0); }

uint32_t QVInput036_readMenuKeys(QVInput* input) { return QVInput_readMenuKeysWith(input, QV_MENU_SCANCODES_036); }

void QVKeyFile036_decode(QVBindings* bindings, std::span<const uint8_t> bytes) {
  // Release 0.41's reader over the first player's records only.
  QVKeyFile041_decode(bindings, bytes.first(std::min(bytes.size(), QV_KEY_FILE_SIZE_036)));
  (*bindings)[1].fill(QV_NO_BINDING_036);
}

std::array<uint8_t, QV_KEY_FILE_SIZE_036> QVKeyFile036_encode(const QVBindings* bindings) {
  // The first player's records lead the two-player layout, so its first 42 bytes are this
  // release's file.
  const std::array<uint8_t, QV_KEY_FILE_SIZE> both = QVKeyFile_encode(bindings);
  std::array<uint8_t, QV_KEY_FILE_SIZE_036> bytes{};
  std::copy_n(both.begin(), bytes.size(), bytes.begin());
  return bytes;
}

void QVInput036_loadBindings(QVInput* input, const char* path) {
  std::array<uint8_t, QV_KEY_FILE_SIZE_036> bytes{};
  QVFile file = QVFile_openForReading(path, QV_KEY_FILE_SIZE_MAX);
  // Counting single bytes keeps a record cut short: a 20-byte file gives 20. An unopened file
  // gives 0, and decoding an empty span sets the defaults.
  const size_t got = file ? std::fread(bytes.data(), 1, bytes.size(), file.get()) : 0;
  QVKeyFile036_decode(&input->bindings, std::span<const uint8_t>(bytes.data(), got));
}

int QVInput036_saveBindings(const QVInput* input, const char* path) {
  const std::array<uint8_t, QV_KEY_FILE_SIZE_036> bytes = QVKeyFile036_encode(&input->bindings);
  return QVFile_replace(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}
