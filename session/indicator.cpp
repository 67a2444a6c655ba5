/*
 * Draws the ledger's bite indicator inside its fixed box. Picture paths are built once in a static
 * table indexed by kind and picture number. indicator_pick_frame maps a frame 0..9 to one of those
 * paths, and the per-kind drawers fetch that picture from the cache and blit it clipped to the
 * box. indicator_draw paints the water first, then the kind's frame, then presents the box's rows,
 * so pictures must be loaded with indicator_load_graphics before it is called.
 */
#include "session/indicator.h"

#include <algorithm>
#include <array>
#include <string>

#include "lib/gfx.h"
#include "lib/image.h"
#include "lib/report.h"
#include "session/session_state.h"

namespace {

constexpr int kFrames = 10;
constexpr uint16_t kSwingLineColour = 0x5294, kSwingRingColour = 0x6300;

// The pictures by kind: the name stem and how many there are.
struct KindPictures {
  const char* stem;
  int count;
};
// Index 0 is an empty entry, so kinds 1..4 index the table directly; each count is the highest
// picture number that is loaded and freed for that kind.
constexpr KindPictures kPictures[5] = {{"", 0}, {"swing", 10}, {"quiv", 7}, {"bob", 10}, {"dlight", 10}};
constexpr const char* kAlarmBody = "graphics/bitedet.gph";

bool known_kind(int kind) { return kind >= INDICATOR_SWING_TIP && kind <= INDICATOR_DROP_OFF; }

// "graphics/<stem><n>.gph" for n = 1..count, made once.
const std::string& picture_path(int kind, int n) {
  // Built on the first call; the strings then live for the rest of the program, which is why
  // indicator_pick_frame can hand out c_str() pointers into them.
  static const auto paths = [] {
    std::array<std::array<std::string, kFrames + 1>, 5> p;
    for (int k = 1; k <= 4; ++k)
      for (int i = 1; i <= kPictures[k].count; ++i)
        p[size_t(k)][size_t(i)] = std::string("graphics/") + kPictures[k].stem + std::to_string(i) + ".gph";
    return p;
  }();
  return paths[size_t(kind)][size_t(n)];
}

// The picture at x, y on the back buffer, only where it lies inside the box; with skip
// set its transparent pixels are left out.
void draw_in_box(const ImageRecord* img, int x, int y, bool skip) {
  if (!img) return;
  const int w = img->width, h = img->height;
  if (w <= 0 || h <= 0 || img->pixels.size() < size_t(w) * size_t(h)) return;
  // Clips the columns to the box and starts the source row at the first visible column: a 20-wide
  // picture at x = 595 shows columns 598..614, starting 3 pixels into each of its rows.
  const int x0 = std::max(x, kIndicatorBoxLeft), x1 = std::min(x + w - 1, kIndicatorBoxRight);
  if (x0 > x1) return;
  for (int r = 0; r < h; ++r) {
    const int row = y + r;
    if (row < kIndicatorBoxTop || row > kIndicatorBoxBottom) continue;
    screen_put_row(x0, row, x1 - x0 + 1, &img->pixels[size_t(r) * size_t(w) + size_t(x0 - x)], skip,
                   img->transparent, DRAW_BACK);
  }
}

const ImageRecord* cached(const char* path) { return img_find(path); }

void draw_swing_tip(int frame) {
  const ImageRecord* img = cached(indicator_pick_frame(INDICATOR_SWING_TIP, frame));
  if (!img) return;
  draw_in_box(img, 605, 441, true);
  // The line from the tip's end out of the box, and the rod's top ring the tip hangs
  // from. A picture too big for the box still has its line inside it.
  const int w = std::clamp(int(img->width), 0, 31), h = std::clamp(int(img->height), 0, 35);
  // The width and height are clamped to 31 and 35 so the line stays inside the box: 605 + 31 =
  // 636, and its lower end, 444 + 35 = 479, is the box's bottom row. Both colours are scaled by
  // light_factor to follow the scene's lighting.
  gfx_draw_line(605 + w, 441 + h, 636, 444 + h, gfx_scale_colour(kSwingLineColour, light_factor), DRAW_BACK);
  gfx_fill_rect(602, 441, 604, 442, gfx_scale_colour(kSwingRingColour, light_factor), DRAW_BACK);
}

void draw_quiver_tip(int frame) {
  // Frames 6..9 all show the straight tip with no lift. Each picture is drawn at two neighbouring
  // rows, which makes the tip one row thicker.
  if (frame >= 6) {
    const ImageRecord* straight = cached(indicator_pick_frame(INDICATOR_QUIVER_TIP, frame));
    draw_in_box(straight, 605, 456, true);
    draw_in_box(straight, 605, 457, true);
    return;
  }
  // Odd frames 1, 3 and 5 are raised by 3, 2 and 1 rows, and even frames sit at the base. For
  // example, frame 3 draws quiv4 at rows 454 and 455.
  const int o = frame == 1 ? 3 : frame == 3 ? 2 : frame == 5 ? 1 : 0;
  const ImageRecord* img = cached(indicator_pick_frame(INDICATOR_QUIVER_TIP, frame));
  draw_in_box(img, 605, 456 - o, true);
  draw_in_box(img, 605, 457 - o, true);
}

void draw_drop_off_light(int frame) {
  draw_in_box(cached(kAlarmBody), 610, 441, true);
  const ImageRecord* light = cached(indicator_pick_frame(INDICATOR_DROP_OFF, frame));
  draw_in_box(light, 611, 447, true);
  draw_in_box(light, 620, 447, true);
}

}  // namespace

int indicator_rest_frame(int kind) { return kind == INDICATOR_QUIVER_TIP || kind == INDICATOR_DROP_OFF ? 8 : 6; }

const char* indicator_pick_frame(int kind, int frame) {
  // A kind or frame out of range never reaches the path table.
  if (!known_kind(kind) || frame < 0 || frame > 9) return "<None>";
  switch (kind) {
    case INDICATOR_QUIVER_TIP: return picture_path(kind, frame >= 6 ? 1 : 7 - frame).c_str();
    // The light counts down: frame 9 shows dlight1 and frame 0 shows dlight10.
    case INDICATOR_DROP_OFF: return picture_path(kind, 10 - frame).c_str();
    default: return picture_path(kind, frame + 1).c_str();
  }
}

void indicator_load_graphics(int kind) {
  // The water is loaded even for an unknown kind, so the box can still be painted.
  img_load(kIndicatorWater);
  if (!known_kind(kind)) return;
  for (int i = 1; i <= kPictures[kind].count; ++i) img_load(picture_path(kind, i).c_str());
  if (kind == INDICATOR_DROP_OFF) img_load(kAlarmBody);
}

void indicator_free_graphics(int kind) {
  img_free(kIndicatorWater);
  if (!known_kind(kind)) return;
  for (int i = 1; i <= kPictures[kind].count; ++i) img_free(picture_path(kind, i).c_str());
  if (kind == INDICATOR_DROP_OFF) img_free(kAlarmBody);
}

void indicator_draw(int kind, int frame) {
  session_state.rows_dirty = 1;
  // The clamp keeps every frame lookup within 0..9.
  frame = std::clamp(frame, 0, 9);
  if (const ImageRecord* water = cached(kIndicatorWater)) {
    // Drawn without transparency, the water covers the whole box and wipes the previous frame
    // before the new one goes on.
    draw_in_box(water, kIndicatorBoxLeft, kIndicatorBoxTop, false);
  } else {
    gfx_fill_rect(kIndicatorBoxLeft, kIndicatorBoxTop, kIndicatorBoxRight, kIndicatorBoxBottom, 0, DRAW_BACK);
    report_file_problem(kIndicatorWater, "not loaded: the bite indicator's box is drawn black");
  }
  switch (kind) {
    case INDICATOR_SWING_TIP: draw_swing_tip(frame); break;
    case INDICATOR_QUIVER_TIP: draw_quiver_tip(frame); break;
    case INDICATOR_BOBBIN: draw_in_box(cached(indicator_pick_frame(kind, frame)), 605, 441, true); break;
    case INDICATOR_DROP_OFF: draw_drop_off_light(frame); break;
    default: break;
  }
  screen_present_rows(kIndicatorBoxTop, kIndicatorBoxBottom);
  session_mark_rows(float(kIndicatorBoxTop), float(kIndicatorBoxBottom));
}
