// Release 0.45's rules table. Only code that picks release 0.45's rules
// includes it: the operations' plain forms and release 0.45's play.
#pragma once

#include "core/rules.h"

extern const QVRules QV_RULES;
