// The datafile target's seeds (fuzz_frontend_datafile).
#pragma once

#include <filesystem>

// The game's own built "qv.dat" and "sound.dat", every kind of object the
// loader reads, packed and not, and datafiles nested to the deepest taken.
bool QVSeeds_makeDatafiles(const std::filesystem::path& root);
