#include "core/validate.h"

int QVGame_validate(const QVGame*) { return 1; }
