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

#include "frontend/media/datafile_limits.h"

// True when the loader can read the datafile whole; otherwise false and
// *reason says which object and why ("object 3 (\"go_wav\", SAMP): ...").
// Without a JPEG check, a JPEG object whose header fits is taken.
bool QVDatafile_check(std::string_view file, std::string* reason, QVDatafileJpegCheck decodes = nullptr);
