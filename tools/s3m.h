// Writes a tune as an S3M module: the header with its
// order list and pointer tables, one instrument header and sample per
// instrument, and the packed patterns.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/tune.h"

std::vector<uint8_t> QVS3m_write(const QVTune& tune);
