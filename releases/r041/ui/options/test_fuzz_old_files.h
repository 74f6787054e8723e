// What the fuzz targets of the older releases' settings and key files
// check alike, given a release's own routines: any bytes read leave every
// option in its range and the sideways delay at or above its speed, and
// what is saved then loaded comes back the same.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <span>
#include <string>

#include "files/files.h"
#include "files/message.h"
#include "files/test_fuzz_support.h"
#include "runner/input.h"

// A release's settings file as its tests and fuzz target try it.
template <typename Options>
struct QVSettingsFileForm {
  const char* name;  // the plain file name the program passes
  Options defaults;
  void (*readFile)(Options* options, FILE* file);
  int (*load)(Options* options, const char* path);
  int (*save)(const Options* options, const char* path);
  bool (*holds)(uint32_t option, int32_t value);  // the value lies in the option's range
  uint8_t dasDelay;                               // the sideways delay's option
  uint8_t sidewaysSpeed;                          // the sideways speed's option
};

template <typename Options>
int QVFuzz_settingsFile(const QVSettingsFileForm<Options>& form, const uint8_t* data, size_t size) {
  QVFuzz_quietMessages();
  QVPath_setSkinPath("default.skin");
  Options read = form.defaults;
  if (size > 0) {
    FILE* file = fmemopen(const_cast<uint8_t*>(data), size, "r");
    QVFuzz_require(file != nullptr, "no stream over the input");
    QVFile owner(file);
    form.readFile(&read, file);
  }
  for (uint32_t option = 0; option < read.size(); ++option) {
    QVFuzz_require(form.holds(option, read[option]), "an option outside its range");
  }
  QVFuzz_require(read[form.dasDelay] >= read[form.sidewaysSpeed], "the sideways delay below its speed");
  const QVPathBuffer readSkin = skinPath;

  const std::string path = QVFuzz_folders().user.file(form.name);
  QVFuzz_require(form.save(&read, path.c_str()) == 1, "the settings file could not be saved");
  Options loaded{};
  QVPath_setSkinPath("other.skin");
  form.load(&loaded, path.c_str());
  QVFuzz_require(loaded == read && std::strcmp(skinPath.data(), readSkin.data()) == 0,
                 "a saved file reads back otherwise");
  return 0;
}

// A release's key file: its decoder, name, writer and reader.
struct QVKeyFileForm {
  void (*decode)(QVBindings* bindings, std::span<const uint8_t> bytes);
  const char* name;
  int (*save)(const QVInput* input, const char* path);
  void (*load)(QVInput* input, const char* path);
};

inline int QVFuzz_keyFile(const QVKeyFileForm& form, const uint8_t* data, size_t size) {
  QVFuzz_quietMessages();
  QVInput input;
  QVInput_setup(&input, nullptr);
  form.decode(&input.bindings, std::span<const uint8_t>(data, size));
  const std::string path = QVFuzz_folders().user.file(form.name);
  QVFuzz_require(form.save(&input, path.c_str()) == 1, "the key file could not be saved");
  QVInput loaded;
  QVInput_setup(&loaded, nullptr);
  form.load(&loaded, path.c_str());
  QVFuzz_require(loaded.bindings == input.bindings, "saved bindings read back otherwise");
  return 0;
}
