// The owner of a bitmap the front end made or loaded: destroyed when it goes.
#pragma once

#include <allegro.h>

#include <memory>

struct QVBitmapDeleter {
  void operator()(BITMAP* bitmap) const { destroy_bitmap(bitmap); }
};
using QVBitmapOwner = std::unique_ptr<BITMAP, QVBitmapDeleter>;
