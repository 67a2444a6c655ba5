// Pictures and the image cache: every picture of the game comes from a .pcx, .gph or
// .ovg file, decoded once to 5:5:5 pixels and kept in a cache keyed by the file's base
// name (letter case ignored), so two paths with the same file name share one entry.
// Drawing calls load on first use.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "lib/screen.h"

struct ImageRecord {
  std::string name;  // base name of the path it was loaded from: the cache key
  int16_t width = 0;
  int16_t height = 0;
  uint16_t transparent = 0;  // skipped when drawing with IMG_SKIP_TRANSPARENT
  std::vector<uint16_t> pixels;
  ImageRecord* next = nullptr;
};

// Newest first.
extern ImageRecord* image_cache;

enum { IMG_SKIP_TRANSPARENT = 1, IMG_DROP_AFTER = 2 };

// The cached picture, else loaded by extension (gph, ovg, pcx; a longer extension is
// cut to three characters before the file is opened). Null when it cannot be had.
ImageRecord* img_load(const char* path);
// Draws with the top-left corner at x, y. With IMG_DROP_AFTER the picture leaves the
// cache and the result only tells success (it is not the dropped record).
ImageRecord* img_draw(int x, int y, int flags, const char* path, DrawTarget target);
// Copies of the picture over columns x1..x2 and rows y1..y2-1, one block per row.
ImageRecord* img_tile(int x1, int y1, int x2, int y2, const char* path, DrawTarget target);
ImageRecord* img_draw_scaled(int x, int y, int flags, float factor, const char* path, DrawTarget target);
ImageRecord* img_draw_flipped_stretched(int x, int y, float factor, int flags, const char* path, DrawTarget target);
// Scales every non-transparent pixel of the cached picture in place: 1 done, 0 no picture.
int img_scale_colours(const char* path, float factor);
// Each 5-bit channel times factor, truncated, limited to 31 (no lower limit; masked).
uint16_t gfx_scale_colour(uint16_t colour, float factor);

ImageRecord* img_find(const char* path);
ImageRecord* img_cache_add(const char* path);
int img_free(const char* path);
void img_free_all();

ImageRecord* img_load_gph(const char* path);
ImageRecord* img_load_ovg(const char* path);
ImageRecord* img_load_pcx(const char* path);
