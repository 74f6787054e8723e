// Release 0.41 in the rule-set simulations of core/test_ruleset_sim.h.
#pragma once

#include "core/test_ruleset_sim.h"
#include "releases/r041/rules041.h"

inline const QVSimRelease QV_SIM_RELEASE_041 = {"0.41", &QV_RULES_041, QVGame_findInvalidField041,
                                                QV_FLOOR_KICKS_UNLIMITED_041, QVRuleSet_all};
