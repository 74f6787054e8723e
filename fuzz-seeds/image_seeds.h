// The image fuzz target's seeds (fuzz-seeds/image_seeds.cpp).
#pragma once

#include <filesystem>

bool makeImageSeeds(const std::filesystem::path& root);
