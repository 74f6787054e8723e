// The name that an option row gives a record field's value, as the result
// texts write it: the value's text, or its code's own characters.
#pragma once

#include <cstdint>
#include <string>

#include "options/table.h"
#include "options/texts.h"

inline void QVResult_appendValueName(std::string* dst, QVOpt row, int64_t value) {
  QVFourCC_appendName(dst, QVOptions_valueCode(row, value));
}
