// The seeds of the module fuzz target: the tests' modules of every kind
// (several channels, 8- and 16-bit samples, with and without loops), each
// after its kind byte as frontend/media/module_fuzz.cpp reads it.
#pragma once

#include <cstdio>
#include <filesystem>
#include <string>

#include "files/files.h"
#include "frontend/media/module_check.h"
#include "frontend/media/test_modules.h"

inline bool QVModuleSeeds_make(const std::filesystem::path& root) {
  const std::filesystem::path folder = root / "fuzz_frontend_module";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  struct Seed {
    const char* name;
    QVModuleKind kind;
    std::string bytes;
  };
  const Seed seeds[] = {
      {"four.it", QVModuleKind::IT, QVTest_makeIt()},
      {"eight16.it", QVModuleKind::IT, QVTest_makeIt({8, true, true})},
      {"plain.it", QVModuleKind::IT, QVTest_makeIt({2, false, false})},
      {"four.xm", QVModuleKind::XM, QVTest_makeXm()},
      {"six16.xm", QVModuleKind::XM, QVTest_makeXm({6, true, true})},
      {"four.s3m", QVModuleKind::S3M, QVTest_makeS3m()},
      {"eight16.s3m", QVModuleKind::S3M, QVTest_makeS3m({8, true, false})},
      {"four.mod", QVModuleKind::MOD, QVTest_makeMod()},
      {"eight.mod", QVModuleKind::MOD, QVTest_makeMod({8, false, true})},
  };
  for (const Seed& seed : seeds) {
    const std::string input = static_cast<char>(seed.kind) + seed.bytes;
    if (!QVFile_replace((folder / seed.name).c_str(), input)) {
      std::fprintf(stderr, "cannot write %s\n", (folder / seed.name).c_str());
      return false;
    }
  }
  return true;
}
