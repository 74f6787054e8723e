/*
 * Empties and refills the datafile target's seed folder, with two seeds read from the game
 * directory and three built in memory, and returns false at the first one that is empty or cannot
 * be written, leaving the earlier seeds in place.
 */
#include "fuzz-seeds/test_datafile_seeds.h"

#include <cstdio>
#include <string>
#include <vector>

#include "files/files.h"
#include "files/test_temp_folder.h"
#include "frontend/media/datafile_check.h"
#include "frontend/media/test_datafile.h"

namespace {

std::string gameFile(const char* name) { return QVTempFolder::read(std::string(QV_GAME_DIR_PATH) + "/" + name); }

}  // namespace

bool QVSeeds_makeDatafiles(const std::filesystem::path& root) {
  const std::filesystem::path folder = root / "fuzz_frontend_datafile";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  const std::vector<std::string> every = QVTestDat_everyKind(gameFile("qvbg.jpg"));
  std::string deepest = QVTestDat_object("DATA", "leaf", "leaf");
  // Each pass wraps the object in one more FILE, so the leaf ends up inside QV_DATAFILE_DEPTH_MAX
  // of them.
  for (int level = 0; level < QV_DATAFILE_DEPTH_MAX; ++level) {
    deepest = QVTestDat_object("FILE", QVTestDat_objects({deepest}));
  }
  const std::vector<std::pair<const char*, std::string>> seeds = {
      {"qv.dat", gameFile("qv.dat")},
      {"sound.dat", gameFile("sound.dat")},
      {"every-kind.dat", QVTestDat_file(every)},
      {"every-kind-packed.dat", QVTestDat_file(every, true)},
      {"nested.dat", QVTestDat_file({deepest})},
  };
  for (const auto& [name, bytes] : seeds) {
    if (bytes.empty() || !QVFile_replace((folder / name).c_str(), bytes)) {
      std::fprintf(stderr, "cannot make the seed %s\n", name);
      return false;
    }
  }
  return true;
}
