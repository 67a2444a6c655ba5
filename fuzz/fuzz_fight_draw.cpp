// Short fights drawn: the fight of fuzz/fuzz_fight_input.h on the back buffer over a
// patterned scene, the button down at once and held 1 or 2 frames, so an input draws a
// handful of frames (the net, the line, the rod shaken and bent, the gauges, the drag's
// marker and the clock). Then the back buffer must show the scene again outside the
// status panels (the reel picture and gauges at the top left, the clock at the top
// right) once the rod is erased: a fight that came to its end has put back the line, the
// rig and the net's area; one the window was closed on is put away as the fight's end
// does (the line and the rig erased) and checked above the net's rows. Nothing is
// presented (the display is unwatched; what is checked is the back buffer). The fight's
// decisions over longer fights are fuzz_fight's.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "fuzz/fuzz_fight_input.h"
#include "fuzz/fuzz_same_pixels.h"
#include "lib/dos/vbe_adapter.h"
#include "lib/image.h"
#include "lib/screen.h"
#include "session/line.h"
#include "session/rod.h"
#include "session/scene_picture.h"
#include "session/session_state.h"
#include "session/tackle_update.h"

namespace {

constexpr const char* kScene = "fuzzfight.pcx";

// The status panels, which the fight draws and nothing erases: rows 0-60 left of
// column 161 and right of column 584.
constexpr int kPanelBottom = 60, kLeftPanelRight = 160, kClockLeft = 585;

void make_scene() {
  static bool made = false;
  if (made) return;
  made = true;
  ImageRecord* rec = img_cache_add(kScene);
  rec->width = 640;
  rec->height = 480;
  rec->pixels.resize(640 * 480);
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) rec->pixels[size_t(y) * 640 + x] = uint16_t((x * 3 + y * 7 + (x ^ y)) & 0x5EF7);
  dos::vbe_adapter_set_unwatched(true);
}

// The scene as the back buffer holds it once drawn, worked out once.
const std::vector<uint16_t>& scene_as_drawn() {
  static const std::vector<uint16_t> raw = [] {
    const uint16_t* scene = img_find(kScene)->pixels.data();
    std::vector<uint16_t> v(640 * 480);
    for (size_t i = 0; i < v.size(); ++i) v[i] = pixel_from_555(scene[i]);
    return v;
  }();
  return raw;
}

// Whether the back buffer shows the scene again above row `bottom`, outside the panels
// when they are shown.
bool scene_back(bool panels, int bottom) {
  const uint16_t* back = screen_back_buffer();
  const uint16_t* want = scene_as_drawn().data();
  for (int y = 0; y < bottom; ++y) {
    const size_t row = size_t(y) * 640;
    if (!panels || y > kPanelBottom) {
      if (!fuzz_same_pixels(back + row, want + row, 640)) return false;
    } else if (!fuzz_same_pixels(back + row + kLeftPanelRight + 1, want + row + kLeftPanelRight + 1,
                                 kClockLeft - kLeftPanelRight - 1)) {
      return false;
    }
  }
  return true;
}

// Puts the scene's rows from `top` to the bottom back on the back buffer, and the panels'.
void draw_scene_rows(int top) {
  const uint16_t* scene = scene_pixels();
  const auto put = [scene](int y) { screen_put_row(0, y, 640, &scene[size_t(y) * 640], false, 0, DRAW_BACK); };
  for (int y = 0; y <= kPanelBottom; ++y) put(y);
  for (int y = std::max(top, kPanelBottom + 1); y < 480; ++y) put(y);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The rows from which the last input left the scene to be drawn again (all of them
  // at first), besides the panels'.
  static int redraw_from = 0;
  make_scene();
  const int from = redraw_from;
  const bool ended = fight_play_input(data, size, FightFrames{1, 2}, kScene, [from] { draw_scene_rows(from); });
  tackle_erase_rod();
  SessionState& s = session_state;
  int bottom = 480;
  if (!ended) {
    // The window closed on the fight: the line and the rig put away as its end does, the
    // net's rows left as they are.
    s.tackle_in_water = 0;
    tackle_draw_line(LINE_ERASE, DRAW_BACK);
    tackle_erase_rig(DRAW_BACK);
    bottom = std::clamp(landing_y - 17, 0, 480);
  }
  if (!scene_back(s.status_lines_on, bottom)) std::abort();
  redraw_from = bottom;
  session_state_reset();
  return 0;
}
