/*
 * Converts both players' key bindings to and from a flat run of three-byte records (device, stick,
 * code), player by player in key order. Reading and saving share this layout and a fixed-size
 * buffer, and a short or absent file leaves the defaults wherever no whole record exists.
 */
#include <cstdio>
#include <string>

#include "files/files.h"
#include "runner/input.h"

void QVKeyFile_decode(QVBindings* bindings, std::span<const uint8_t> bytes) {
  *bindings = {QV_DEFAULT_BINDINGS, QV_DEFAULT_BINDINGS};
  size_t at = 0;
  for (QVPlayerBindings& player : *bindings) {
    for (QVKeyBinding& binding : player) {
      // The offset only moves past whole records, so the subtraction cannot wrap. 50 bytes give 16
      // records, and the last 2 bytes are ignored.
      if (bytes.size() - at < QV_KEY_RECORD_SIZE) {
        return;
      }
      binding = {static_cast<int8_t>(bytes[at]), static_cast<int8_t>(bytes[at + 1]), static_cast<int8_t>(bytes[at + 2])};
      at += QV_KEY_RECORD_SIZE;
    }
  }
}

std::array<uint8_t, QV_KEY_FILE_SIZE> QVKeyFile_encode(const QVBindings* bindings) {
  std::array<uint8_t, QV_KEY_FILE_SIZE> bytes{};
  size_t at = 0;
  for (const QVPlayerBindings& player : *bindings) {
    for (const QVKeyBinding& binding : player) {
      bytes[at++] = static_cast<uint8_t>(binding.device);
      bytes[at++] = static_cast<uint8_t>(binding.stick);
      bytes[at++] = static_cast<uint8_t>(binding.code);
    }
  }
  return bytes;
}

void QVKeyFile_read(QVBindings* bindings, FILE* file) {
  std::array<uint8_t, QV_KEY_FILE_SIZE> bytes{};
  // A null file counts as zero bytes, which decodes to the defaults.
  const size_t got = file ? std::fread(bytes.data(), 1, bytes.size(), file) : 0;
  QVKeyFile_decode(bindings, std::span<const uint8_t>(bytes.data(), got));
}

int QVKeyFile_save(const QVBindings* bindings, const char* path) {
  const std::array<uint8_t, QV_KEY_FILE_SIZE> bytes = QVKeyFile_encode(bindings);
  return QVFile_replace(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}
