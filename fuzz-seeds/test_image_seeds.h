// The image fuzz target's seeds (fuzz-seeds/test_image_seeds.cpp).
#pragma once

#include <filesystem>

bool makeImageSeeds(const std::filesystem::path& root);
