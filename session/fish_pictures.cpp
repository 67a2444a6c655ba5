#include "session/fish_pictures.h"

#include <algorithm>
#include <string>

#include "lib/image.h"
#include "lib/saved_area.h"
#include "lib/screen.h"

namespace {

struct Offset {
  int dx, dy;
};
struct Rows {
  int top, bottom;  // relative to the point
};
struct FishSet {
  const char* stem;                   // graphics/<stem>1.pcx .. <stem>7.pcx
  int save_x1, save_y1, save_x2, save_y2;  // the background kept, relative to the point
  Rows band;                          // presented when the background goes back
  Offset at[7];                       // each frame's top-left corner
  Rows rows[7];                       // the rows each frame presents
};

constexpr FishSet kSets[3] = {
    {"fish", -127, -67, 42, 42, {-68, 42},
     {{-42, -42}, {-52, -52}, {-72, -62}, {-92, -67}, {-112, -62}, {-122, -52}, {-127, -42}},
     {{-42, 42}, {-52, 32}, {-62, 22}, {-67, 18}, {-62, 22}, {-52, 32}, {-42, 42}}},
    {"sfish", -62, -32, 20, 20, {-32, 20},
     {{-20, -20}, {-25, -25}, {-35, -30}, {-45, -32}, {-55, -30}, {-60, -25}, {-62, -20}},
     {{-20, 20}, {-25, 20}, {-30, 20}, {-32, 20}, {-30, 20}, {-25, 20}, {-20, 20}}},
    {"ssfish", -13, -14, 10, 10, {-14, 10},
     {{-10, -10}, {-10, -12}, {-11, -14}, {-12, -15}, {-13, -14}, {-13, -12}, {-16, -10}},
     {{-10, 10}, {-12, 10}, {-14, 10}, {-15, 10}, {-14, 10}, {-12, 10}, {-10, 10}}},
};

const FishSet* set_of(int set) { return set >= 1 && set <= 3 ? &kSets[set - 1] : nullptr; }

std::string picture_name(const FishSet& s, int frame) {
  return std::string("graphics/") + s.stem + std::to_string(frame + 1) + ".pcx";
}

// The background of the animation that runs; a new frame 0 lets a leftover one go.
SavedArea g_background;

// Presents the rows of a band that lie on the screen.
void present_band(int top, int bottom) {
  top = std::max(top, 0);
  bottom = std::min(bottom, 479);
  if (top <= bottom) screen_present_rows(top, bottom);
}

void put_background_back() {
  if (g_background) screen_restore_rect(0, 0, g_background.get(), RESTORE_AT_SAVED, DRAW_BACK);
}

}  // namespace

void scene_load_fish_pictures(int set) {
  const FishSet* s = set_of(set);
  if (!s) return;
  for (int f = 0; f < 7; ++f) img_load(picture_name(*s, f).c_str());
}

void scene_free_fish_pictures(int set) {
  const FishSet* s = set_of(set);
  if (!s) return;
  for (int f = 0; f < 7; ++f) img_free(picture_name(*s, f).c_str());
}

void scene_draw_fish_picture(int x, int y, int set, int frame) {
  const FishSet* s = set_of(set);
  if (!s || frame < 0 || frame > 7) return;
  if (frame == 0) {
    g_background.reset(screen_save_rect(x + s->save_x1, y + s->save_y1, x + s->save_x2, y + s->save_y2, DRAW_BACK));
  } else {
    put_background_back();
  }
  if (frame == 7) {
    g_background.reset();
    present_band(y + s->band.top, y + s->band.bottom);
    return;
  }
  img_draw(x + s->at[frame].dx, y + s->at[frame].dy, IMG_SKIP_TRANSPARENT, picture_name(*s, frame).c_str(), DRAW_BACK);
  present_band(y + s->rows[frame].top, y + s->rows[frame].bottom);
}
