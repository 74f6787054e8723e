// The check every datafile passes before the library's loader sees it.
//
// Allegro's loader trusts what a datafile says: an object type read past
// the end finds a loader that is NULL, an object that fails to load frees
// the datafile twice, and a bitmap, sample or font header sizes the memory
// taken before one byte of its data is read. The check walks the bytes as
// the loader of Allegro 4.4 reads them, the packed file unpacked by a
// decoder of its own, and refuses a datafile that the loader could not read
// whole within the bounds below. It calls no library.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "frontend/media/image.h"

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

// True when the loader can read the datafile whole; otherwise false and
// *reason says which object and why ("object 3 (\"go_wav\", SAMP): ...").
// Without a JPEG check, a JPEG object whose header fits is taken.
bool QVDatafile_check(std::string_view file, std::string* reason, QVDatafileJpegCheck decodes = nullptr);
