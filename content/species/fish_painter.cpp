/*
 * Paints a side view of a fish facing left, built from a FishLook of shares, fins and colours, and
 * holds the looks of every species. paint_fish first fits a Body to the canvas. It then layers the
 * tail, the back and anal fins, the shaded and marked body, the pelvic fin, gill cover, pectoral
 * fin, mouth, barbels and eye, each as a Canvas::fill with a mask and a colour function. Later
 * fills paint over earlier ones, so the order of the calls decides what overlaps what. darken_rim
 * runs last on the finished opacity.
 */
#include "content/species/fish_painter.h"

#include <algorithm>
#include <cmath>

namespace species_art {

using paint::Canvas;
using paint::Col;
using paint::clamp01;
using paint::mix;
using paint::rgb;
using paint::scale;
using paint::smooth;

namespace {

constexpr float kPi = 3.14159265f;

// Where the fish lies on the canvas and the outline of its body.
struct Body {
  // A reference, so the FishLook must outlive the Body.
  const FishLook& f;
  // x0 is the snout's x and len the body length without the tail, both in pixels. yc is the middle
  // line's y and depth the greatest depth in pixels.
  float x0, len, yc, depth;

  // 0 at the snout and 1 at the tail root; negative ahead of the snout and above 1 on the tail.
  float t_at(float x) const { return (x - x0) / len; }
  // Share of the greatest depth at t (0 at the snout).
  float profile(float t) const {
    // Clamped, so points ahead of the snout or on the tail take the end values.
    t = std::clamp(t, 0.0f, 1.0f);
    if (t < f.peak) {
      // s runs from 1 at the snout to 0 at the peak, so (1 - s²)^nose rises from 0 to 1, and a
      // larger exponent sharpens the snout. Example: peak 0.4, nose 0.55, t 0.2 gives s 0.5 and
      // 0.75^0.55 ≈ 0.85.
      float s = (f.peak - t) / f.peak;
      return std::pow(std::max(0.0f, 1 - s * s), f.nose);
    }
    // Behind the peak a half cosine eases from 1 down to the peduncle share at the tail root.
    float s = (t - f.peak) / (1 - f.peak);
    return f.peduncle + (1 - f.peduncle) * 0.5f * (1 + std::cos(kPi * s));
  }
  // The profile's depth is split by back: with back 0.56, 56% of it lies above yc and 44% below.
  float top(float x) const { return yc - f.back * depth * profile(t_at(x)); }
  float bottom(float x) const { return yc + (1 - f.back) * depth * profile(t_at(x)); }
  bool inside(float x, float y) const {
    float t = t_at(x);
    // At the snout top equals bottom, so the strict tests leave that point outside.
    return t >= 0 && t <= 1 && y > top(x) && y < bottom(x);
  }
  // 0 on the back line, 1 on the belly line.
  float u_at(float x, float y) const {
    float a = top(x), b = bottom(x);
    // Near the snout the outline closes to a point, so a height under 0.01 px returns the middle
    // instead of dividing by almost zero.
    return b - a < 0.01f ? 0.5f : clamp01((y - a) / (b - a));
  }
  float x_of(float t) const { return x0 + t * len; }
  float root_x() const { return x0 + len; }
};

// Height of a fin at f (0..1 of its base): a quick rise to the peak, then a fall that
// is straight, convex (round > 0) or concave (round < 0).
float fin_height(const Fin& fin, float f) {
  // -1 outside the base; callers test fh > 0, so this means no fin there.
  if (f < 0 || f > 1) return -1;
  // The exponent 0.55 makes the front edge climb steeply near its base.
  if (f < fin.peak) return fin.height * std::pow(f / fin.peak, 0.55f);
  float fall = 1 - (f - fin.peak) / (1 - fin.peak);
  // k below 1 bulges the fall outwards and above 1 hollows it: round 0.8 gives k ≈ 0.38, round
  // -0.3 gives k 1.6.
  float k = fin.round >= 0 ? 1 / (1 + 2 * fin.round) : 1 - 2 * fin.round;
  // The fall ends at 12% of the height, not 0, so the fin keeps a rear edge. Halfway down the
  // fall, k 1 gives 0.56 of the height and k 0.38 about 0.79.
  return fin.height * (0.12f + 0.88f * std::pow(fall, k));
}

// A fin on the back (up) or the belly (down), leaning back as it rises.
void paint_edge_fin(Canvas& c, const Body& b, const Fin& fin, bool up, Col col, float shear) {
  // Empty fins such as a default dorsal2 have height 0; skipping them also keeps xb - xa from
  // being zero below.
  if (fin.height <= 0) return;
  const float xa = b.x_of(fin.from), xb = b.x_of(fin.to);
  // h is how far a point lies outside the outline: above the back for an upper fin, below the
  // belly for a lower one.
  auto rise = [&](float x, float y) { return up ? b.top(x) - y : y - b.bottom(x); };
  c.fill(
      [&](float x, float y) {
        float h = rise(x, y);
        // Points up to 1.5 px inside the body still count, so the base tucks under the outline and
        // leaves no gap.
        if (h < -1.5f) return false;
        // Shifting x back by shear times the height finds the base position a point rises from, so
        // the fin leans towards the tail. Inside the outline h counts as 0.
        float f = (x - shear * std::max(h, 0.0f) - xa) / (xb - xa);
        float fh = fin_height(fin, f);
        // fh is in body depths, so it is scaled to pixels before the test.
        return fh > 0 && h < fh * b.depth;
      },
      [&](int x, int y) {
        float h = std::max(rise(float(x) + 0.5f, float(y) + 0.5f), 0.0f);
        // Rays lean at 60% of the outline's shear; one column in three along a ray is darkened to
        // 0.82.
        float ray = float(x) - shear * h * 0.6f - xa;
        float stripe = std::fmod(std::fabs(ray), 3.0f) < 1.0f ? 0.82f : 1.0f;
        // Darkens by up to a quarter towards the tip; the added 0.01 keeps the divisor above zero.
        return scale(col, stripe * (1.0f - 0.25f * clamp01(h / (fin.height * b.depth + 0.01f))));
      });
}

// Paints the tail from just inside the tail root. It widens from the peduncle's half-depth to its
// full spread, and its rear edge is forked when fork is positive and rounded or pointed when it is
// negative.
void paint_tail(Canvas& c, const Body& b, Col col) {
  const FishLook& f = b.f;
  // x1 starts 1.5 px inside the body so the tail meets it without a seam; lt is the tail length in
  // pixels.
  const float x1 = b.root_x() - 1.5f, lt = f.tail_len * b.len;
  const float ped = f.peduncle * b.depth * 0.5f, spread = f.tail_spread * b.depth;
  // The root's top lies back × peduncle × depth above yc and its bottom (1 - back) × peduncle ×
  // depth below; this is their midpoint.
  const float yc = b.yc + (0.5f - f.back) * f.peduncle * b.depth;  // middle of the tail root
  // The exponent 0.6 widens the tail quickly just behind the root.
  auto half = [&](float x) { return ped + (spread - ped) * std::pow(clamp01((x - x1) / lt), 0.6f); };
  c.fill(
      [&](float x, float y) {
        if (x < x1) return false;
        float dy = std::fabs(y - yc), hh = half(x);
        if (dy >= hh) return false;
        float e = dy / spread;
        // With fork ≥ 0 the centre of the rear edge is cut in by fork × lt, and the tips reach
        // full length: fork 0.5 and lt 20 put the edge at x1 + 10 in the middle and about x1 +
        // 15.6 halfway out. With fork < 0 the tips are shortened instead; fork -1 takes them back
        // to x1, giving a point.
        float edge = f.fork >= 0 ? x1 + lt * (1 - f.fork * std::pow(clamp01(1 - e), 1.2f))
                                 : x1 + lt * (1 + f.fork * e * e);
        return x < edge;
      },
      [&](int x, int y) {
        float dy = (float(y) + 0.5f - yc) / spread;
        // Rays fan out from a point 0.3 tail lengths ahead of x1, nine to a radian; the first 0.35
        // of each period is darkened to 0.82.
        float ray = std::atan2(dy, (float(x) + 0.5f - x1) / lt + 0.3f) * 9.0f;
        float stripe = std::fmod(std::fabs(ray), 1.0f) < 0.35f ? 0.82f : 1.0f;
        // Darkens by up to a quarter towards the rear edge.
        float dark = 1.0f - 0.25f * clamp01((float(x) - x1) / lt);
        return scale(col, stripe * dark);
      });
}

// Colours one body pixel from t along and u down the body. It starts from a back, flank and belly
// blend, then adds rounded shading and a sheen, then scales, the lateral line and the look's
// marking, each over the last.
Col body_colour(const Body& b, int px, int py) {
  const FishLook& f = b.f;
  const float x = float(px) + 0.5f, y = float(py) + 0.5f;
  const float t = clamp01(b.t_at(x)), u = b.u_at(x, y);
  // Back blends into flank over u 0.12 to 0.45, and flank into belly over 0.55 to 0.9, so a band
  // around the middle stays plain flank.
  Col base = u < 0.45f ? mix(f.back_col, f.flank_col, smooth(0.12f, 0.45f, u))
                       : mix(f.flank_col, f.belly_col, smooth(0.55f, 0.9f, u));
  // Round in section: lit from above, a sheen along the upper flank.
  float n = 2 * u - 1;
  // z is the height of a circular section at u, so brightness is 0.62 on the back line, about 1.01
  // in the middle and 0.5 on the belly line.
  float z = std::sqrt(std::max(0.0f, 1 - n * n));
  Col c = scale(base, 0.62f + 0.45f * z - 0.12f * u);
  // A gaussian band centred on u 0.33, 0.1 wide, adds up to 0.22 with a touch more blue.
  float sheen = std::exp(-std::pow((u - 0.33f) / 0.1f, 2.0f)) * 0.22f;
  c = paint::add(c, rgb(sheen, sheen, sheen * 1.05f));

  // The head ends 0.14 behind the eye; scales and the lateral line start behind it.
  const float head_end = f.eye_at + 0.14f;
  // Scales: rows of arcs, their rear edges dark.
  const float ss = f.scale * b.depth;
  // Scales need at least 2.6 px. The roach (scale 0.1) has a depth of about 32.6 px in the 130 by
  // 60 picture, giving ss 3.3 and drawn scales, but about 24.9 px in the 96 by 48 one, giving ss
  // 2.5 and no scales. Scale 0 turns them off.
  if (ss >= 2.6f && t > head_end + 0.02f && u > 0.06f && u < 0.94f) {
    float rh = ss * 0.75f;
    float row = std::floor((y - b.yc) / rh);
    // Odd rows, including negative ones where fmod gives -1, shift by half a scale, so the rows
    // are staggered.
    float off = std::fmod(row, 2.0f) != 0 ? ss * 0.5f : 0.0f;
    // Adding 1000 scale widths keeps the fmod argument positive, so fx lies in 0..1 within the
    // cell.
    float fx = std::fmod(x - b.x0 + off + 1000 * ss, ss) / ss;
    float fy = (y - b.yc) / rh - row;
    // The arc sits at 0.82 of the cell in the row's middle and at 0.52 at its top and bottom, a
    // curve bowed towards the tail. Pixels within 0.13 of it darken, down to 0.8 on the arc
    // itself.
    float arc = 0.82f - 0.3f * std::pow(2 * fy - 1, 2.0f);
    float d = std::fabs(fx - arc);
    if (d < 0.13f) c = scale(c, 0.8f + 0.2f * d / 0.13f);
  }
  // The lateral line, dotted.
  float ll = 0.47f + 0.04f * t;
  // The line runs from u 0.47 at the snout to 0.51 at the tail root. Pixels within 0.55 px of it
  // are darkened on odd columns only, which makes it dotted.
  if (t > head_end && std::fabs(u - ll) * (b.bottom(x) - b.top(x)) < 0.55f && (px & 1))
    c = scale(c, 0.72f);

  switch (f.marking) {
    case Marking::Bars: {
      // Six bars sit at t 0.30 to 0.825, each 0.036 body lengths either side of its centre. They
      // narrow to nothing at u 0.78, so they stop short of the belly, and the two end bars are 0.7
      // as wide.
      for (int i = 0; i < 6; ++i) {
        float tb = 0.3f + 0.105f * float(i);
        float w = 0.036f * b.len * (1 - u / 0.78f) * (i == 0 || i == 5 ? 0.7f : 1.0f);
        if (std::fabs(x - b.x_of(tb)) < w) c = mix(c, f.mark_col, 0.75f * smooth(0.0f, 0.15f, 0.78f - u));
      }
      break;
    }
    case Marking::PaleSpots: {
      if (t > head_end && u > 0.12f && u < 0.86f) {
        // Bean-shaped spots, one to a cell of a staggered grid, each nudged at random.
        const paint::Noise jitter(41);
        // Cells are 0.06 body lengths wide and 0.2 of u high; odd columns shift half a cell down.
        float cw = 0.06f * b.len, ch = 0.2f;
        float col_i = std::floor((x - b.x0) / cw);
        float v = u + (std::fmod(col_i, 2.0f) != 0 ? ch * 0.5f : 0.0f);
        float row_i = std::floor(v / ch);
        int ci = int(col_i), ri = int(row_i);
        // The lattice is looked up by cell index, so every pixel of a cell shares one nudge and
        // one size. Swapping ci and ri gives a second value for the vertical nudge.
        float fx = (x - b.x0) / cw - col_i - 0.5f - (jitter.lattice(ci, ri, 0, 0) - 0.5f) * 0.35f;
        float fy = v / ch - row_i - 0.5f - (jitter.lattice(ri, ci, 0, 0) - 0.5f) * 0.3f;
        float size = 0.75f + 0.4f * jitter.lattice(ci + 7, ri + 3, 0, 0);
        // The spot is an ellipse wider than it is high. size is 0.75 plus 0.4 times a lattice
        // value.
        if ((fx * fx * 5.0f + fy * fy * 8.0f) < size) c = mix(c, f.mark_col, 0.8f);
      }
      break;
    }
    case Marking::DarkBlotches: {
      for (int i = 0; i < 7; ++i) {
        // Seven round blotches lie along the mid-flank, the first 0.09 behind the head end and
        // then one every 0.1. Each has a half-width of 0.035 body lengths and a half-height of
        // 0.14 of u.
        float tb = head_end + 0.09f + 0.1f * float(i);
        float dx = (x - b.x_of(tb)) / (0.035f * b.len), dy = (u - 0.5f) / 0.14f;
        if (dx * dx + dy * dy < 1) c = mix(c, f.mark_col, 0.7f);
      }
      paint::Noise n(uint32_t(f.ref.size() * 977));
      // The noise is seeded from the length of ref; freckles fall on the upper 40% of the body,
      // where the noise exceeds 0.68.
      if (u < 0.4f && n.value(x * 0.9f, y * 0.9f) > 0.68f) c = mix(c, f.mark_col, 0.5f);
      break;
    }
    case Marking::Mottled: {
      paint::Noise n(uint32_t(f.ref.size() * 131));
      // Two octaves at 5 px per noise unit. Above u 0.7, mark_col blends in from a noise value of
      // 0.55 and reaches 45% at 0.7.
      float m = n.fbm(x / 5.0f, y / 5.0f, 2);
      if (u < 0.7f) c = mix(c, f.mark_col, 0.45f * smooth(0.55f, 0.7f, m));
      break;
    }
    case Marking::None: break;
  }
  return c;
}

}  // namespace

// Marks each opaque pixel that has a transparent 4-neighbour, with the canvas edge counting as
// transparent, then scales its colour by factor. Opacity is left as it is, so a second call
// darkens the same pixels again.
void darken_rim(Canvas& c, float factor) {
  std::vector<uint8_t> rim(c.opaque.size(), 0);
  auto clear = [&](int x, int y) { return x < 0 || y < 0 || x >= c.w || y >= c.h || !c.opaque[size_t(y) * c.w + x]; };
  for (int y = 0; y < c.h; ++y)
    for (int x = 0; x < c.w; ++x)
      rim[size_t(y) * c.w + x] =
          !clear(x, y) && (clear(x - 1, y) || clear(x + 1, y) || clear(x, y - 1) || clear(x, y + 1));
  for (size_t i = 0; i < rim.size(); ++i)
    if (rim[i]) c.px[i] = scale(c.px[i], factor);
}

Canvas paint_fish(const FishLook& f, int width, int height) {
  // Starts from a magenta background that the fills below paint over.
  Canvas c(width, height, rgb(1, 0, 1), false);
  // The largest body that fits with its fins and tail and a pixel to spare all round.
  float above = std::max({f.back + f.dorsal.height, f.back + f.dorsal2.height, f.tail_spread});
  float below = std::max({1 - f.back + f.anal.height, 1 - f.back + f.pelvic.height * 1.1f, f.tail_spread});
  // Uses the smaller of the two lengths that fit: width - 3 over body plus tail, and height - 3
  // over the total depth. Roach in 130 by 60: min(127 / 1.27 = 100, 57 / (1.75 × 0.34) ≈ 95.8), so
  // the height limits it.
  float len = std::min((float(width) - 3) / (1 + f.tail_len), (float(height) - 3) / ((above + below) * f.depth));
  float depth = f.depth * len;
  float total = len * (1 + f.tail_len);
  // Centres body plus tail across the width; yc is set next so that above × depth lies over it and
  // the whole is centred vertically.
  Body b{f, (float(width) - total) / 2, len, 0, depth};
  b.yc = (float(height) - (above + below) * depth) / 2 + above * depth;

  // Eel fins run along the body and lean less; the pelvic below gets its own lean of 1.1.
  const float shear = f.eel ? 0.2f : 0.55f;
  // The tail and the back and anal fins come before the body, so the body covers the fin bases
  // that reach 1.5 px into it; the pelvic comes after because it lies over the flank.
  paint_tail(c, b, f.fin_col);
  paint_edge_fin(c, b, f.dorsal, true, f.fin_col, shear);
  paint_edge_fin(c, b, f.dorsal2, true, f.fin_col, shear);
  paint_edge_fin(c, b, f.anal, false, f.lower_fin_col, shear);
  c.fill([&](float x, float y) { return b.inside(x, y); }, [&](int x, int y) { return body_colour(b, x, y); });
  paint_edge_fin(c, b, f.pelvic, false, f.lower_fin_col, 1.1f);

  // Gill cover: an arc bowed towards the tail.
  const float gx = b.x_of(f.eye_at + 0.12f);
  // The gill line darkens what is already painted to 0.6, so it must follow the body fill.
  c.fill(
      [&](float x, float y) {
        if (!b.inside(x, y)) return false;
        float u = b.u_at(x, y);
        if (u < 0.1f || u > 0.93f) return false;
        // The line lies at gx in the middle of the flank and bends towards the snout nearer the
        // back and belly, by 0.32 depths × (2u - 1)²; it is about 1 px wide.
        float cx = gx - 0.16f * depth * std::pow(2 * u - 1, 2.0f) * 2.0f;
        return std::fabs(x - cx) < 0.55f;
      },
      [&](int x, int y) { return scale(c.at(x, y), 0.6f); }, 0.85f);
  // Pectoral fin behind the gill cover, low on the flank, reaching back and down.
  if (f.pectoral.height > 0) {
    // The fin starts 0.02 body lengths behind the gill line, 76% of the way down the flank.
    const float px = gx + 0.02f * len, py = b.top(gx) + (b.bottom(gx) - b.top(gx)) * 0.76f;
    const float pl = (f.pectoral.to - f.pectoral.from) * len, pw = f.pectoral.height * depth;
    // The fin's axis is turned 0.35 rad, about 20°; since y points down, a positive angle points
    // back and down.
    const float ca = std::cos(0.35f), sa = std::sin(0.35f);
    c.fill(
        [&](float x, float y) {
          float dx = x - px, dy = y - py;
          float along = dx * ca + dy * sa, across = -dx * sa + dy * ca;
          if (along < 0 || along > pl) return false;
          // The half-width is zero at base and tip and widest where (along / pl)^0.6 is 0.5, about
          // 31% along, reaching 0.38 of the fin's height in pixels.
          float w = pw * std::sin(kPi * std::pow(along / pl, 0.6f)) * 0.38f;
          return std::fabs(across) < w;
        },
        [&](int, int) { return f.lower_fin_col; }, 0.6f);
  }
  // Mouth, barbels and eye.
  const float mouth_y = b.yc + (f.mouth - f.back) * depth * 0.5f;
  // mouth_y moves from yc by half the depth times (mouth - back). An underslung mouth, above 0.6,
  // gets a shorter line: 0.045 body lengths instead of 0.06.
  const float mouth_len = (f.mouth > 0.6f ? 0.045f : 0.06f) * len;
  c.fill(
      [&](float x, float y) {
        if (!b.inside(x, y) || x > b.x0 + mouth_len) return false;
        // A 1 px line darkened to 0.35 and kept inside the body. For mouth below 0.4 it rises 0.3
        // px per pixel towards the tail; otherwise it falls.
        return std::fabs(y - (mouth_y + (f.mouth < 0.4f ? -1 : 1) * (x - b.x0) * 0.3f)) < 0.5f;
      },
      [&](int x, int y) { return scale(c.at(x, y), 0.35f); });
  // Each barbel is a 0.9 px wide strip starting just below the rear of the mouth. The first points
  // 0.9 rad back and down, each further one 0.45 rad steeper and 0.02 body lengths longer.
  for (int i = 0; i < f.barbels; ++i) {
    float bx = b.x0 + mouth_len * 0.7f, by = mouth_y + 0.5f;
    float ang = 0.9f + 0.45f * float(i), bl = (0.09f + 0.02f * float(i)) * len;
    c.fill(
        [&](float x, float y) {
          float dx = x - bx, dy = y - by;
          float along = dx * std::cos(ang) + dy * std::sin(ang), across = -dx * std::sin(ang) + dy * std::cos(ang);
          return along > 0 && along < bl && std::fabs(across) < 0.45f;
        },
        [&](int, int) { return scale(f.lower_fin_col, 0.9f); });
  }
  // The eye centre is eye_at along the body and eye_u of the way from back line to belly line at
  // that x.
  const float ex = b.x_of(f.eye_at), ey = b.top(ex) + (b.bottom(ex) - b.top(ex)) * f.eye_u;
  // Never below 1.6 px.
  const float er = std::max(1.6f, f.eye * depth);
  // The iris is painted first; the dark pupil, 0.55 of the radius, goes over it.
  c.fill([&](float x, float y) { return std::hypot(x - ex, y - ey) < er; }, [&](int, int) { return f.iris; });
  c.fill([&](float x, float y) { return std::hypot(x - ex, y - ey) < er * 0.55f; },
         [&](int, int) { return rgb(0.02f, 0.02f, 0.03f); });
  // The highlight sits up and towards the snout, and only from a radius of 2.5. The roach's eye,
  // 0.11 of the depth, is about 3.6 px in the large picture and 2.7 px in the small one, so both
  // get it.
  if (er >= 2.5f)
    c.fill([&](float x, float y) { return std::hypot(x - ex + er * 0.25f, y - ey + er * 0.3f) < er * 0.2f; },
           [&](int, int) { return rgb(0.95f, 0.95f, 0.95f); });

  // Runs last, so the rim follows the opacity of every part painted above.
  darken_rim(c, 0.7f);
  return c;
}

const std::vector<FishLook>& fish_looks() {
  // Built once by the lambda on the first call; the returned reference stays valid for the rest of
  // the run. The list's order is the order in which the pictures are written.
  static const std::vector<FishLook> looks = [] {
    // Fin values read from, to, height, peak, round, and {} is no fin. Designated initialisers
    // must follow FishLook's member order, and any field left out keeps its default.
    std::vector<FishLook> v;
    // Silver-blue with a red eye and orange-red lower fins.
    v.push_back({.ref = "roach", .depth = 0.34f, .peak = 0.4f, .back = 0.52f, .nose = 0.55f, .peduncle = 0.3f,
                 .tail_len = 0.27f, .tail_spread = 0.5f, .fork = 0.5f,
                 .dorsal = {0.42f, 0.58f, 0.42f, 0.2f, -0.3f}, .dorsal2 = {},
                 .anal = {0.68f, 0.8f, 0.28f, 0.2f, -0.2f}, .pelvic = {0.44f, 0.52f, 0.3f, 0.2f, 0},
                 .pectoral = {0.0f, 0.16f, 0.22f},
                 .back_col = rgb(0.22f, 0.32f, 0.36f), .flank_col = rgb(0.74f, 0.78f, 0.82f),
                 .belly_col = rgb(0.93f, 0.93f, 0.9f), .fin_col = rgb(0.55f, 0.42f, 0.38f),
                 .lower_fin_col = rgb(0.92f, 0.38f, 0.2f), .iris = rgb(0.85f, 0.12f, 0.08f)});
    // Brassy gold with scarlet fins; the dorsal set well back; an upturned mouth.
    v.push_back({.ref = "rudd", .depth = 0.36f, .peak = 0.42f, .back = 0.48f, .nose = 0.6f, .peduncle = 0.3f,
                 .tail_len = 0.27f, .tail_spread = 0.52f, .fork = 0.5f,
                 .dorsal = {0.5f, 0.64f, 0.38f, 0.2f, -0.3f}, .dorsal2 = {},
                 .anal = {0.68f, 0.82f, 0.28f, 0.2f, -0.2f}, .pelvic = {0.42f, 0.5f, 0.3f, 0.2f, 0},
                 .pectoral = {0.0f, 0.16f, 0.22f},
                 .back_col = rgb(0.36f, 0.36f, 0.16f), .flank_col = rgb(0.86f, 0.72f, 0.34f),
                 .belly_col = rgb(0.95f, 0.88f, 0.66f), .fin_col = rgb(0.86f, 0.2f, 0.12f),
                 .lower_fin_col = rgb(0.95f, 0.2f, 0.1f), .iris = rgb(0.95f, 0.62f, 0.15f), .mouth = 0.25f});
    // Deep, flat-sided bronze with a hump, small head and long anal fin; dark fins.
    v.push_back({.ref = "bream", .depth = 0.5f, .peak = 0.42f, .back = 0.56f, .nose = 0.75f, .peduncle = 0.2f,
                 .tail_len = 0.3f, .tail_spread = 0.44f, .fork = 0.55f,
                 .dorsal = {0.44f, 0.56f, 0.36f, 0.2f, -0.4f}, .dorsal2 = {},
                 .anal = {0.52f, 0.9f, 0.24f, 0.12f, -0.3f}, .pelvic = {0.38f, 0.46f, 0.24f, 0.2f, 0},
                 .pectoral = {0.0f, 0.16f, 0.18f},
                 .back_col = rgb(0.2f, 0.18f, 0.12f), .flank_col = rgb(0.62f, 0.5f, 0.3f),
                 .belly_col = rgb(0.85f, 0.76f, 0.56f), .fin_col = rgb(0.2f, 0.2f, 0.2f),
                 .lower_fin_col = rgb(0.28f, 0.26f, 0.24f), .iris = rgb(0.8f, 0.75f, 0.6f), .eye = 0.09f,
                 .eye_at = 0.08f, .mouth = 0.55f, .scale = 0.08f});
    // Thick-set dark olive with tiny scales, round fins and a red eye.
    v.push_back({.ref = "tench", .depth = 0.32f, .peak = 0.38f, .back = 0.52f, .nose = 0.5f, .peduncle = 0.44f,
                 .tail_len = 0.24f, .tail_spread = 0.52f, .fork = 0.06f,
                 .dorsal = {0.42f, 0.56f, 0.4f, 0.35f, 0.8f}, .dorsal2 = {},
                 .anal = {0.62f, 0.76f, 0.3f, 0.35f, 0.8f}, .pelvic = {0.42f, 0.52f, 0.38f, 0.3f, 0.8f},
                 .pectoral = {0.0f, 0.18f, 0.26f},
                 .back_col = rgb(0.12f, 0.2f, 0.1f), .flank_col = rgb(0.34f, 0.42f, 0.18f),
                 .belly_col = rgb(0.62f, 0.6f, 0.32f), .fin_col = rgb(0.14f, 0.2f, 0.12f),
                 .lower_fin_col = rgb(0.2f, 0.26f, 0.14f), .iris = rgb(0.9f, 0.15f, 0.08f), .eye = 0.09f,
                 .scale = 0.0f, .barbels = 1});
    // Heavy common carp: bronze with big scales, a long dorsal and four barbels.
    v.push_back({.ref = "carp", .depth = 0.33f, .peak = 0.38f, .back = 0.56f, .nose = 0.55f, .peduncle = 0.36f,
                 .tail_len = 0.28f, .tail_spread = 0.5f, .fork = 0.45f,
                 .dorsal = {0.38f, 0.8f, 0.28f, 0.1f, -0.1f}, .dorsal2 = {},
                 .anal = {0.7f, 0.8f, 0.26f, 0.2f, -0.2f}, .pelvic = {0.44f, 0.52f, 0.28f, 0.2f, 0},
                 .pectoral = {0.0f, 0.16f, 0.24f},
                 .back_col = rgb(0.26f, 0.22f, 0.1f), .flank_col = rgb(0.72f, 0.54f, 0.2f),
                 .belly_col = rgb(0.9f, 0.78f, 0.48f), .fin_col = rgb(0.42f, 0.3f, 0.18f),
                 .lower_fin_col = rgb(0.7f, 0.38f, 0.2f), .iris = rgb(0.85f, 0.7f, 0.3f), .eye = 0.08f,
                 .eye_at = 0.1f, .mouth = 0.55f, .scale = 0.13f, .barbels = 2});
    // Deep and rounded, buttery gold with a rounded convex dorsal and no barbels.
    v.push_back({.ref = "crucian", .depth = 0.48f, .peak = 0.42f, .back = 0.55f, .nose = 0.55f, .peduncle = 0.3f,
                 .tail_len = 0.26f, .tail_spread = 0.42f, .fork = 0.25f,
                 .dorsal = {0.38f, 0.78f, 0.22f, 0.15f, 0.6f}, .dorsal2 = {},
                 .anal = {0.7f, 0.8f, 0.22f, 0.25f, 0.5f}, .pelvic = {0.42f, 0.5f, 0.24f, 0.25f, 0.4f},
                 .pectoral = {0.0f, 0.15f, 0.2f},
                 .back_col = rgb(0.3f, 0.26f, 0.1f), .flank_col = rgb(0.8f, 0.62f, 0.24f),
                 .belly_col = rgb(0.93f, 0.82f, 0.52f), .fin_col = rgb(0.5f, 0.34f, 0.2f),
                 .lower_fin_col = rgb(0.62f, 0.36f, 0.2f), .iris = rgb(0.85f, 0.7f, 0.3f), .eye = 0.08f,
                 .scale = 0.11f});
    // Long and thick with a broad blunt head, dark-edged scales, a convex red anal fin.
    v.push_back({.ref = "chub", .depth = 0.25f, .peak = 0.34f, .back = 0.5f, .nose = 0.45f, .peduncle = 0.42f,
                 .tail_len = 0.26f, .tail_spread = 0.6f, .fork = 0.45f,
                 .dorsal = {0.46f, 0.58f, 0.42f, 0.25f, 0.1f}, .dorsal2 = {},
                 .anal = {0.68f, 0.8f, 0.34f, 0.3f, 0.6f}, .pelvic = {0.44f, 0.52f, 0.32f, 0.25f, 0.3f},
                 .pectoral = {0.0f, 0.16f, 0.28f},
                 .back_col = rgb(0.2f, 0.22f, 0.2f), .flank_col = rgb(0.64f, 0.62f, 0.52f),
                 .belly_col = rgb(0.9f, 0.88f, 0.8f), .fin_col = rgb(0.22f, 0.22f, 0.24f),
                 .lower_fin_col = rgb(0.85f, 0.4f, 0.22f), .iris = rgb(0.82f, 0.7f, 0.4f), .eye = 0.12f,
                 .eye_at = 0.1f, .scale = 0.16f});
    // Slim and bright silver, pale yellowish fins, concave dorsal and anal.
    v.push_back({.ref = "dace", .depth = 0.23f, .peak = 0.38f, .back = 0.5f, .nose = 0.7f, .peduncle = 0.36f,
                 .tail_len = 0.26f, .tail_spread = 0.64f, .fork = 0.5f,
                 .dorsal = {0.46f, 0.58f, 0.5f, 0.15f, -0.6f}, .dorsal2 = {},
                 .anal = {0.68f, 0.8f, 0.38f, 0.15f, -0.5f}, .pelvic = {0.44f, 0.52f, 0.34f, 0.2f, 0},
                 .pectoral = {0.0f, 0.16f, 0.3f},
                 .back_col = rgb(0.26f, 0.32f, 0.3f), .flank_col = rgb(0.8f, 0.82f, 0.84f),
                 .belly_col = rgb(0.96f, 0.96f, 0.94f), .fin_col = rgb(0.55f, 0.55f, 0.5f),
                 .lower_fin_col = rgb(0.9f, 0.82f, 0.55f), .iris = rgb(0.9f, 0.85f, 0.4f), .eye = 0.15f});
    // Greenish with dark bars, a spiny first dorsal with a black spot, red lower fins.
    v.push_back({.ref = "perch", .depth = 0.32f, .peak = 0.36f, .back = 0.56f, .nose = 0.7f, .peduncle = 0.3f,
                 .tail_len = 0.25f, .tail_spread = 0.5f, .fork = 0.35f,
                 .dorsal = {0.3f, 0.55f, 0.42f, 0.2f, 0.3f}, .dorsal2 = {0.58f, 0.74f, 0.36f, 0.2f, 0.2f},
                 .anal = {0.66f, 0.78f, 0.3f, 0.2f, 0.2f}, .pelvic = {0.3f, 0.4f, 0.34f, 0.2f, 0},
                 .pectoral = {0.0f, 0.14f, 0.22f},
                 .back_col = rgb(0.16f, 0.26f, 0.1f), .flank_col = rgb(0.56f, 0.62f, 0.24f),
                 .belly_col = rgb(0.9f, 0.86f, 0.66f), .fin_col = rgb(0.4f, 0.4f, 0.3f),
                 .lower_fin_col = rgb(0.92f, 0.3f, 0.12f), .iris = rgb(0.95f, 0.75f, 0.1f), .eye = 0.13f,
                 .eye_at = 0.1f, .scale = 0.0f, .marking = Marking::Bars, .mark_col = rgb(0.08f, 0.12f, 0.06f)});
    // Long and green with a duck-bill snout, rows of pale spots, fins set far back.
    v.push_back({.ref = "pike", .depth = 0.17f, .peak = 0.5f, .back = 0.5f, .nose = 1.1f, .peduncle = 0.6f,
                 .tail_len = 0.18f, .tail_spread = 0.95f, .fork = 0.4f,
                 .dorsal = {0.72f, 0.88f, 0.55f, 0.3f, 0.3f}, .dorsal2 = {},
                 .anal = {0.76f, 0.9f, 0.5f, 0.3f, 0.3f}, .pelvic = {0.5f, 0.58f, 0.4f, 0.3f, 0.2f},
                 .pectoral = {0.0f, 0.1f, 0.35f},
                 .back_col = rgb(0.14f, 0.22f, 0.1f), .flank_col = rgb(0.36f, 0.46f, 0.2f),
                 .belly_col = rgb(0.88f, 0.86f, 0.7f), .fin_col = rgb(0.4f, 0.34f, 0.18f),
                 .lower_fin_col = rgb(0.62f, 0.42f, 0.2f), .iris = rgb(0.9f, 0.8f, 0.3f), .eye = 0.2f,
                 .eye_at = 0.18f, .eye_u = 0.3f, .mouth = 0.55f, .scale = 0.0f, .marking = Marking::PaleSpots,
                 .mark_col = rgb(0.86f, 0.84f, 0.5f)});
    // Long bronze-olive with a flat belly, tall dorsal, underslung mouth and four barbels.
    v.push_back({.ref = "barbel", .depth = 0.22f, .peak = 0.36f, .back = 0.64f, .nose = 0.8f, .peduncle = 0.4f,
                 .tail_len = 0.26f, .tail_spread = 0.7f, .fork = 0.6f,
                 .dorsal = {0.38f, 0.5f, 0.62f, 0.15f, -0.4f}, .dorsal2 = {},
                 .anal = {0.7f, 0.8f, 0.42f, 0.2f, 0.2f}, .pelvic = {0.44f, 0.52f, 0.36f, 0.2f, 0.2f},
                 .pectoral = {0.0f, 0.16f, 0.3f},
                 .back_col = rgb(0.24f, 0.24f, 0.12f), .flank_col = rgb(0.62f, 0.54f, 0.3f),
                 .belly_col = rgb(0.88f, 0.82f, 0.62f), .fin_col = rgb(0.42f, 0.34f, 0.2f),
                 .lower_fin_col = rgb(0.72f, 0.42f, 0.22f), .iris = rgb(0.75f, 0.65f, 0.35f), .eye = 0.12f,
                 .eye_at = 0.12f, .eye_u = 0.3f, .mouth = 0.85f, .scale = 0.12f, .barbels = 2});
    // Small and sandy with a row of dark blotches, spotted fins and two barbels.
    v.push_back({.ref = "gudgeon", .depth = 0.22f, .peak = 0.3f, .back = 0.56f, .nose = 0.6f, .peduncle = 0.4f,
                 .tail_len = 0.28f, .tail_spread = 0.68f, .fork = 0.55f,
                 .dorsal = {0.38f, 0.52f, 0.55f, 0.2f, 0.0f}, .dorsal2 = {},
                 .anal = {0.68f, 0.78f, 0.36f, 0.2f, 0.1f}, .pelvic = {0.42f, 0.5f, 0.34f, 0.2f, 0.1f},
                 .pectoral = {0.0f, 0.16f, 0.3f},
                 .back_col = rgb(0.36f, 0.32f, 0.2f), .flank_col = rgb(0.66f, 0.62f, 0.5f),
                 .belly_col = rgb(0.92f, 0.9f, 0.84f), .fin_col = rgb(0.62f, 0.56f, 0.42f),
                 .lower_fin_col = rgb(0.8f, 0.76f, 0.66f), .iris = rgb(0.7f, 0.6f, 0.4f), .eye = 0.16f,
                 .eye_at = 0.11f, .eye_u = 0.32f, .mouth = 0.75f, .scale = 0.0f, .barbels = 1,
                 .marking = Marking::DarkBlotches, .mark_col = rgb(0.2f, 0.18f, 0.12f)});
    // Snake-long, dark olive over a yellow belly, one fin round the back half.
    v.push_back({.ref = "eel", .depth = 0.095f, .peak = 0.3f, .back = 0.5f, .nose = 0.7f, .peduncle = 0.45f,
                 .tail_len = 0.05f, .tail_spread = 0.35f, .fork = -1.0f,
                 .dorsal = {0.36f, 1.05f, 0.55f, 0.3f, 0.9f}, .dorsal2 = {},
                 .anal = {0.48f, 1.05f, 0.5f, 0.3f, 0.9f}, .pelvic = {},
                 .pectoral = {0.0f, 0.05f, 0.6f},
                 .back_col = rgb(0.16f, 0.18f, 0.1f), .flank_col = rgb(0.42f, 0.4f, 0.2f),
                 .belly_col = rgb(0.92f, 0.86f, 0.5f), .fin_col = rgb(0.36f, 0.34f, 0.18f),
                 .lower_fin_col = rgb(0.4f, 0.36f, 0.18f), .iris = rgb(0.7f, 0.6f, 0.3f), .eye = 0.2f,
                 .eye_at = 0.05f, .eye_u = 0.35f, .scale = 0.0f, .eel = true});
    // Slender and bright silver with a green back, big eye and an upturned mouth.
    v.push_back({.ref = "bleak", .depth = 0.21f, .peak = 0.4f, .back = 0.42f, .nose = 0.75f, .peduncle = 0.32f,
                 .tail_len = 0.26f, .tail_spread = 0.66f, .fork = 0.5f,
                 .dorsal = {0.52f, 0.62f, 0.42f, 0.2f, -0.4f}, .dorsal2 = {},
                 .anal = {0.6f, 0.82f, 0.3f, 0.15f, -0.3f}, .pelvic = {0.42f, 0.5f, 0.3f, 0.2f, 0},
                 .pectoral = {0.0f, 0.16f, 0.28f},
                 .back_col = rgb(0.2f, 0.34f, 0.3f), .flank_col = rgb(0.84f, 0.86f, 0.9f),
                 .belly_col = rgb(0.97f, 0.97f, 0.97f), .fin_col = rgb(0.62f, 0.64f, 0.62f),
                 .lower_fin_col = rgb(0.8f, 0.8f, 0.76f), .iris = rgb(0.85f, 0.85f, 0.8f), .eye = 0.17f,
                 .mouth = 0.22f});
    return v;
  }();
  return looks;
}

}  // namespace species_art
