/*
 * Builds the Scene that every painting stage reads: the water style, the cell map, the pixel rows
 * of the water band, the name's seed, the camera's horizon and the sun's side. The map's per-cell
 * depth and flow are copied into row-major grids, blurred only over water cells, then sampled
 * bilinearly at every water pixel. Depth is read through a noise warp; flow is not. The remaining
 * helpers give the camera's size with distance, an area's pixel rectangle and signed distance to
 * it, and a per-area seed.
 */
#include "content/venues/peg_scene.h"

#include <algorithm>
#include <cmath>

#include "content/graphics/paint_shapes.h"
#include "host/files.h"
#include "world/pegmap.h"

namespace pegpaint {

namespace {

// How much smaller the far edge of the water looks than the near edge: a wide mere seen
// flatter than a narrow canal.
float far_scale(Style s) { return s == LAKE ? 0.15f : s == RIVER ? 0.17f : 0.19f; }

// A Gaussian blur of a cell grid over the cells where `weight` is non-zero, normalised
// by the weights so that land neither darkens nor lightens the water near it.
std::vector<float> blur_cells(const std::vector<float>& v, const std::vector<float>& weight, float sigma) {
  // Taps reach 2.5 sigma: sigma 1.8 gives radius 5 (11 taps), 3.2 gives radius 8 (17 taps). The
  // kernel is left unnormalised because every result is divided by its summed weights.
  const int radius = int(std::ceil(sigma * 2.5f));
  std::vector<float> kernel(size_t(2 * radius + 1));
  for (int i = -radius; i <= radius; ++i) kernel[size_t(i + radius)] = std::exp(-float(i * i) / (2 * sigma * sigma));
  auto idx = [](int c, int r) { return size_t(r) * PEGMAP_COLUMNS + size_t(c); };
  // The blur is separable. The row pass keeps weighted sums and weights apart, so the column pass
  // can divide once and match a full 2D weighted average. Rows clamp columns at the sides; columns
  // skip rows past the ends.
  std::vector<float> tv(v.size(), 0), tw(v.size(), 0);
  for (int r = 0; r < PEGMAP_ROWS; ++r)
    for (int c = 0; c < PEGMAP_COLUMNS; ++c) {
      float sv = 0, sw = 0;
      for (int i = -radius; i <= radius; ++i) {
        const int cc = std::clamp(c + i, 0, PEGMAP_COLUMNS - 1);
        const float k = kernel[size_t(i + radius)] * weight[idx(cc, r)];
        sv += v[idx(cc, r)] * k;
        sw += k;
      }
      tv[idx(c, r)] = sv;
      tw[idx(c, r)] = sw;
    }
  std::vector<float> out(v.size(), 0);
  for (int r = 0; r < PEGMAP_ROWS; ++r)
    for (int c = 0; c < PEGMAP_COLUMNS; ++c) {
      float sv = 0, sw = 0;
      for (int i = -radius; i <= radius; ++i) {
        const int rr = r + i;
        if (rr < 0 || rr >= PEGMAP_ROWS) continue;
        const float k = kernel[size_t(i + radius)];
        sv += tv[idx(c, rr)] * k;
        sw += tw[idx(c, rr)] * k;
      }
      // A cell with no water within reach of the kernel gets 0 rather than a division by nearly
      // nothing.
      out[idx(c, r)] = sw > 1e-6f ? sv / sw : 0;
    }
  return out;
}

// A cell grid sampled at a pixel, bilinearly between cell centres.
float sample_cells(const std::vector<float>& g, float x, float y) {
  // Cell c's centre is pixel 5c+2.5, so x=12.5 gives fx=2, exactly cell 2. Clamping holds the edge
  // value beyond the outermost centres.
  const float fx = std::clamp(x / 5.0f - 0.5f, 0.0f, float(PEGMAP_COLUMNS - 1));
  const float fy = std::clamp(y / 5.0f - 0.5f, 0.0f, float(PEGMAP_ROWS - 1));
  // Capping at the second-last cell keeps c0+1 and r0+1 in the grid; at the last centre tx or ty
  // becomes 1 instead.
  const int c0 = std::min(int(fx), PEGMAP_COLUMNS - 2), r0 = std::min(int(fy), PEGMAP_ROWS - 2);
  const float tx = fx - float(c0), ty = fy - float(r0);
  auto at = [&](int c, int r) { return g[size_t(r) * PEGMAP_COLUMNS + size_t(c)]; };
  const float a = at(c0, r0) + (at(c0 + 1, r0) - at(c0, r0)) * tx;
  const float b = at(c0, r0 + 1) + (at(c0 + 1, r0 + 1) - at(c0, r0 + 1)) * tx;
  return a + (b - a) * ty;
}

}  // namespace

float Camera::distance(float y) const { return focal / std::max(0.5f, y - horizon); }
// Size on screen grows linearly with rows below the horizon; the 0.5 floor keeps rows at or above
// it from dividing by zero in distance.
float Camera::pixels_per_unit(float y) const { return std::max(0.5f, y - horizon); }
float Camera::scale(float y) const { return std::max(0.02f, (y - horizon) / (near_row - horizon)); }
float Camera::foreshortening(float y) const { return std::clamp((y - horizon) / focal, 0.02f, 1.0f); }
float Camera::ground_x(float x, float y) const { return (x - float(W) / 2) / pixels_per_unit(y); }

float Scene::nearness(float y) const {
  return paint::clamp01((y - float(top)) / float(std::max(1, bottom - top)));
}

float Scene::flow_speed(int x, int y) const {
  const size_t i = size_t(y) * W + size_t(x);
  return std::hypot(flow_x[i], flow_y[i]);
}

int Scene::cell_depth(int c, int r) const {
  c = std::clamp(c, 0, PEGMAP_COLUMNS - 1);
  r = std::clamp(r, 0, PEGMAP_ROWS - 1);
  // The map is column-major, four bytes a cell; byte 3 is the depth, and 0 marks land throughout
  // this file.
  return map[size_t(c * PEGMAP_ROWS + r) * 4 + 3];
}

Scene make_scene(const content::PegDescription& d, const std::string& name) {
  Scene s;
  s.d = d;
  s.name = name;
  s.style = host::iequals(d.water, "CANAL") ? CANAL : host::iequals(d.water, "RIVER") ? RIVER : LAKE;
  s.map = content::build_peg_map(d);
  s.top = d.land_top * 5;
  s.bottom = d.land_bottom * 5;
  s.seed = paint::name_seed(name.c_str());
  const float r = far_scale(s.style);
  s.cam.near_row = float(s.bottom);
  // Chosen so that pixels_per_unit(top) is r times pixels_per_unit(bottom). With r=0.15, top=100
  // and bottom=400, the horizon is 40/0.85≈47.06, giving 52.94 against 352.94.
  s.cam.horizon = (float(s.top) - r * float(s.bottom)) / (1 - r);
  s.sun = (s.seed >> 7) & 1 ? 1.0f : -1.0f;

  // Cell grids (row-major here), blurred, then sampled at every water pixel.
  const size_t cells = size_t(PEGMAP_COLUMNS) * PEGMAP_ROWS;
  std::vector<float> depth(cells), fx(cells), fy(cells), water(cells);
  for (int c = 0; c < PEGMAP_COLUMNS; ++c)
    for (int row = 0; row < PEGMAP_ROWS; ++row) {
      const uint8_t* cell = &s.map[size_t(c * PEGMAP_ROWS + row) * 4];
      const size_t i = size_t(row) * PEGMAP_COLUMNS + size_t(c);
      water[i] = cell[3] > 0 ? 1.0f : 0.0f;
      depth[i] = float(cell[3]);
      PegMapCell pc;
      std::copy(cell, cell + 4, pc.bytes);
      const int speed = pegmap_cell_flow_speed(&pc), dir = pegmap_cell_flow_direction(&pc);
      if (speed > 0 && dir < 8) {
        // Eight directions 45° apart; screen y grows downward, so north is negative fy. A speed of
        // 0 or a direction of 8 or more leaves the cell still.
        const float ang = float(dir) * kPi / 4;  // 0 north, clockwise
        fx[i] = std::sin(ang) * float(speed);
        fy[i] = -std::cos(ang) * float(speed);
      }
    }
  const std::vector<float> depth_s = blur_cells(depth, water, 1.8f);
  const std::vector<float> fx_s = blur_cells(fx, water, 3.2f), fy_s = blur_cells(fy, water, 3.2f);
  s.depth.assign(size_t(W) * H, 0);
  s.flow_x.assign(size_t(W) * H, 0);
  s.flow_y.assign(size_t(W) * H, 0);
  paint::Noise warp(s.seed ^ 0xd3e7u);
  for (int y = s.top; y < s.bottom; ++y)
    for (int x = 0; x < W; ++x) {
      // The depth is read a little aside, by noise, so that a deeper hole has a natural
      // outline rather than its rectangle's.
      const float wx = (warp.fbm(float(x) / 40.0f, float(y) / 40.0f, 3) - 0.5f) * 18.0f;
      // The 17.3 offset decorrelates wy from wx; the warp shifts the read by up to ±9 pixels
      // across and ±6 down.
      const float wy = (warp.fbm(float(x) / 40.0f + 17.3f, float(y) / 40.0f, 3) - 0.5f) * 12.0f;
      const size_t i = size_t(y) * W + size_t(x);
      // The row is clamped half a cell inside the water band so the warp cannot read past its
      // first or last row.
      s.depth[i] = sample_cells(depth_s, float(x) + 0.5f + wx,
                                std::clamp(float(y) + 0.5f + wy, float(s.top) + 2.5f, float(s.bottom) - 2.5f));
      s.flow_x[i] = sample_cells(fx_s, float(x) + 0.5f, float(y) + 0.5f);
      s.flow_y[i] = sample_cells(fy_s, float(x) + 0.5f, float(y) + 0.5f);
    }
  return s;
}

bool area_in_water(const Scene& s, const content::PegArea& a) {
  return a.rect.r1 >= s.d.land_top && a.rect.r0 <= s.d.land_bottom - 1;
}

PixelRect area_pixels(const Scene& s, const content::PegArea& a) {
  // Cell rows and columns are inclusive, pixels half-open. Columns 2..4 become x 10..25, and rows
  // are clipped to the water band.
  return {a.rect.c0 * 5, std::max(s.top, a.rect.r0 * 5), std::min(W, a.rect.c1 * 5 + 5),
          std::min(s.bottom, a.rect.r1 * 5 + 5)};
}

float PixelRect::inside(float x, float y) const {
  // Inside, the distance to the nearest side (positive); outside, the negative Euclidean distance.
  // For x 10..25, y 100..120, the point (5,95) gives −√50≈−7.07.
  const float dx = std::min(x - float(x0), float(x1) - x), dy = std::min(y - float(y0), float(y1) - y);
  if (dx >= 0 && dy >= 0) return std::min(dx, dy);
  const float ox = std::max(0.0f, -dx), oy = std::max(0.0f, -dy);
  return -std::sqrt(ox * ox + oy * oy);
}

uint32_t area_seed(const Scene& s, const content::PegArea& a, uint32_t kind) {
  // Each corner coordinate has its own multiplier so mirrored or shifted rects tend to differ, and
  // kind scales a large odd constant so one area's stages draw separate streams.
  return s.seed ^ (kind * 0x9e3779b9u) ^ uint32_t(a.rect.c0 * 7 + a.rect.r0 * 131 + a.rect.c1 * 17 + a.rect.r1 * 71);
}

}  // namespace pegpaint
