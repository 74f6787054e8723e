// The JPEG encoder signs its files in a comment segment; the game's assets
// carry no such text, so the comment segments are cut out after writing.
#pragma once

#include <cstdint>
#include <vector>

// The JPEG data without its comment (COM) segments; the data unchanged when
// it is not a JPEG stream whose header segments can be followed.
std::vector<uint8_t> QVJpeg_withoutComments(const std::vector<uint8_t>& jpeg);
// Rewrites the file at `path` without comment segments; false when it cannot.
bool QVJpeg_stripComments(const char* path);
