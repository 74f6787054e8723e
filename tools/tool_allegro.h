// Allegro for the asset generators: headless, so the build needs no display,
// and owners that free what the library hands out.
#pragma once

#define ALLEGRO_NO_MAGIC_MAIN
#include <allegro.h>

#include <memory>

// Allegro without any driver: memory bitmaps, drawing, image files.
struct QVToolAllegro {
  bool ready = false;
  QVToolAllegro() { ready = install_allegro(SYSTEM_NONE, &errno, nullptr) == 0; }
  ~QVToolAllegro() {
    if (ready) allegro_exit();
  }
  QVToolAllegro(const QVToolAllegro&) = delete;
  QVToolAllegro& operator=(const QVToolAllegro&) = delete;
};

struct QVBitmapFree {
  void operator()(BITMAP* bitmap) const { destroy_bitmap(bitmap); }
};
using QVBitmapOwner = std::unique_ptr<BITMAP, QVBitmapFree>;

inline QVBitmapOwner QVBitmap_create(int depth, int width, int height) {
  return QVBitmapOwner(create_bitmap_ex(depth, width, height));
}
