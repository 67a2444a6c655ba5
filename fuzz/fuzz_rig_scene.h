// What the rig targets (fuzz_rig, fuzz_tackle_catalogues) draw on: the 640 by 480
// mode over a patterned scene picture, a peg map to fill, and the check that the scene
// is back once the rig, line and rod are erased.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <vector>

#include "fuzz/fuzz_same_pixels.h"
#include "host/host.h"
#include "lib/dos/dpmi.h"
#include "lib/dos/vbe.h"
#include "lib/dos/vbe_adapter.h"
#include "lib/image.h"
#include "lib/screen.h"
#include "session/line.h"
#include "session/rod.h"
#include "session/scene_picture.h"
#include "session/session_state.h"
#include "session/tackle_update.h"
#include "world/pegmap.h"

namespace fuzz_rig_scene {

inline void bring_up_screen() {
  static bool up = false;
  if (up) return;
  up = true;
  host::Options o;
  o.headless = true;
  host::install(host::make_headless_host(o));
  dos::dpmi_reset();
  dos::vbe_adapter_install({});
  vbe_set_mode(0x110, 0);
  screen_alloc_back_buffer();
  ImageRecord* rec = img_cache_add("fuzzscene.pcx");
  rec->width = 640;
  rec->height = 480;
  rec->pixels.resize(640 * 480);
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) rec->pixels[size_t(y) * 640 + x] = uint16_t((x * 5 + y * 11 + (x ^ y)) & 0x3DEF);
}

// The line's panel fields, which the line draws and nothing erases.
constexpr int kFieldsLeft = 122, kFieldsRight = 160, kFieldsTop = 21, kFieldsBottom = 55;

// The scene as the back buffer holds it once drawn, worked out once.
inline const std::vector<uint16_t>& scene_as_drawn() {
  static const std::vector<uint16_t> raw = [] {
    const uint16_t* scene = img_find("fuzzscene.pcx")->pixels.data();
    std::vector<uint16_t> v(640 * 480);
    for (size_t i = 0; i < v.size(); ++i) v[i] = pixel_from_555(scene[i]);
    return v;
  }();
  return raw;
}

// Whether the back buffer shows the scene again, outside the panel fields.
inline bool scene_back() {
  const uint16_t* back = screen_back_buffer();
  const uint16_t* want = scene_as_drawn().data();
  for (int y = 0; y < 480; ++y) {
    const size_t row = size_t(y) * 640;
    if (y < kFieldsTop || y > kFieldsBottom) {
      if (!fuzz_same_pixels(back + row, want + row, 640)) return false;
    } else if (!fuzz_same_pixels(back + row, want + row, kFieldsLeft) ||
               !fuzz_same_pixels(back + row + kFieldsRight + 1, want + row + kFieldsRight + 1, 639 - kFieldsRight)) {
      return false;
    }
  }
  return true;
}

// Every cell of the map as `cell`.
inline void fill_map(int depth, int speed, int direction) {
  pegmap_set_depth(0, 0, depth);
  pegmap_set_flow_speed(0, 0, speed);
  pegmap_set_flow_direction(0, 0, direction);
  constexpr size_t cells = std::size(peg_water_map);
  for (size_t n = 1; n < cells; n *= 2) std::memcpy(&peg_water_map[n], &peg_water_map[0], std::min(n, cells - n) * sizeof(PegMapCell));
}

// The scene on the back buffer: drawn whole once; after that an input has left it back
// everywhere but the panel fields (or the run stopped), so only their rows are drawn.
inline void draw_scene() {
  static bool drawn = false;
  if (!drawn) {
    drawn = true;
    scene_draw();
    return;
  }
  const uint16_t* scene = scene_pixels();
  for (int y = kFieldsTop; y <= kFieldsBottom; ++y)
    screen_put_row(0, y, 640, &scene[size_t(y) * 640], false, 0, DRAW_BACK);
}

// A fresh session over the scene, drawn: no rod, no line, the session state reset.
inline void start_on_scene() {
  bring_up_screen();
  session_state_reset();
  tackle_forget_rod();
  tackle_draw_line(LINE_FORGET, DRAW_BACK);
  session_state.scene_picture = img_find("fuzzscene.pcx");
  draw_scene();
}

// The line, the rig and the rod erased: the scene must be back exactly.
inline void erase_and_check_scene() {
  tackle_draw_line(LINE_ERASE, DRAW_BACK);
  tackle_erase_rig(DRAW_BACK);
  tackle_erase_rod();
  if (!scene_back()) __builtin_trap();
}

}  // namespace fuzz_rig_scene
