// The bounds of the datafile check and the JPEG decode it is handed,
// shared by the walk and by the check of each object's data.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "frontend/media/bitmap_size.h"

// Far above the game's datafiles (a few hundred kilobytes); also the most a
// packed file, or all its packed objects together, may unpack to.
inline constexpr size_t QV_DATAFILE_SIZE_MAX = 64u * 1024 * 1024;
// The loader reads nested datafiles by recursion.
inline constexpr int QV_DATAFILE_DEPTH_MAX = 8;
// Each property is added to its object's list by a walk of the whole list;
// the library once kept 64 at most.
inline constexpr int QV_DATAFILE_PROPERTIES_MAX = 64;
// Objects in a datafile and all the datafiles nested in it.
inline constexpr uint32_t QV_DATAFILE_OBJECTS_MAX = 65536;
// Five minutes of 16-bit stereo at 48000 Hz, far past any sound effect.
inline constexpr uint64_t QV_DATAFILE_SAMPLE_BYTES_MAX = uint64_t{5} * 60 * 48000 * 2 * 2;
// The memory the loaded objects take, as much as the largest 32-bit image
// a skin may hold.
inline constexpr int64_t QV_DATAFILE_MEMORY_MAX = QV_BITMAP_PIXELS_MAX * 4;

// Whether a JPEG object's bytes decode: the library frees a datafile twice
// when one of its objects fails to load, so a JPEG object is tried first.
using QVDatafileJpegCheck = bool (*)(std::string_view jpeg);
