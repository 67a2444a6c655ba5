#include "session/scene_picture.h"

#include <cstdio>
#include <string>
#include <vector>

#include "lib/game_settings.h"
#include "lib/image.h"
#include "session/realism.h"
#include "session/session_seams.h"
#include "session/session_state.h"
#include "world/venue.h"

namespace {

constexpr const char* kNetPicture = "graphics/lnet.pcx";
constexpr int kWidth = 640, kHeight = 480;

std::string g_path;  // the scene picture's path for this session

int kind() { return settings_checked_match_kind(); }

// A scene that could not be had: a black 640 by 480 picture under the same name, so
// the scene, its erases and the snow cover all have pixels to work on.
ImageRecord* black_scene(const char* path) {
  img_free(path);
  ImageRecord* rec = img_cache_add(path);
  if (!rec) return nullptr;
  rec->width = kWidth;
  rec->height = kHeight;
  rec->transparent = 0;
  rec->pixels.assign(size_t(kWidth) * kHeight, 0);
  return rec;
}

}  // namespace

const char* scene_picture_path() {
  const int k = kind();
  g_path = venue_get_peg_key(game_settings.match_peg[k], game_settings.match_venue[k], "pic", "<NONE>");
  return g_path.c_str();
}

void scene_load_lit() {
  SessionState& s = session_state;
  const char* path = scene_picture_path();
  // Always a fresh load: scaling the cached lit picture again would darken it twice.
  img_free(path);
  img_free(kNetPicture);
  ImageRecord* rec = img_load(path);
  if (!rec || rec->width != kWidth || rec->height != kHeight || rec->pixels.size() != size_t(kWidth) * kHeight) {
    std::fprintf(stderr, "scene picture \"%s\" is missing or not 640 by 480: the scene is black\n", path);
    rec = black_scene(path);
  } else if (rec->transparent != 0) {
    // The scene is opaque: a transparent pixel shows black, in the scene and its erases.
    for (uint16_t& p : rec->pixels)
      if (p == rec->transparent) p = 0;
  }
  s.scene_picture = rec;
  if (rec && s.weather_effect == 3 && realism_weather_effects()) scene_apply_snow_cover(rec);
  img_load(kNetPicture);
  img_scale_colours(path, light_factor);
  img_scale_colours(kNetPicture, light_factor);
}

void scene_draw() {
  // Opaque: the loader turned transparent pixels black, which is what they show.
  const uint16_t* pixels = scene_pixels();
  for (int y = 0; y < kHeight; ++y) screen_put_row(0, y, kWidth, &pixels[size_t(y) * kWidth], false, 0, DRAW_BACK);
}

const uint16_t* scene_pixels() {
  static const std::vector<uint16_t> kBlack(size_t(kWidth) * kHeight, 0);
  const ImageRecord* rec = session_state.scene_picture;
  return rec && rec->pixels.size() == kBlack.size() ? rec->pixels.data() : kBlack.data();
}

void scene_free() {
  img_free(kNetPicture);
  if (!g_path.empty()) img_free(g_path.c_str());
  session_state.scene_picture = nullptr;
}
