#include <cstdio>
#include <string>

#include "frontend/files.h"
#include "runner/input.h"

void QVKeyFile_decode(QVBindings* bindings, std::span<const uint8_t> bytes) {
  *bindings = {QV_DEFAULT_BINDINGS, QV_DEFAULT_BINDINGS};
  size_t at = 0;
  for (QVPlayerBindings& player : *bindings) {
    for (QVKeyBinding& binding : player) {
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
  const size_t got = file ? std::fread(bytes.data(), 1, bytes.size(), file) : 0;
  QVKeyFile_decode(bindings, std::span<const uint8_t>(bytes.data(), got));
}

int QVKeyFile_save(const QVBindings* bindings, const char* path) {
  const std::string temporary = std::string(path) + ".tmp";
  const std::array<uint8_t, QV_KEY_FILE_SIZE> bytes = QVKeyFile_encode(bindings);
  QVFile file(std::fopen(temporary.c_str(), "wb"));
  if (!file) {
    return 0;
  }
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file.get()) == bytes.size();
  // fclose flushes: its result is part of whether the file was written.
  const bool closed = std::fclose(file.release()) == 0;
  if (!written || !closed || std::rename(temporary.c_str(), path) != 0) {
    std::remove(temporary.c_str());
    return 0;
  }
  return 1;
}
