// Paints the three textures the sheets and dialogs of the front end share:
//   wood.pcx   a stained oak board, tiling without a seam, behind white button captions
//   ocean.pcx  deep water at night, tiling without a seam, behind the light texts of a
//              results table (yellow, olive, white, grey, cyan), each at 4.5:1 or more
//   page.pcx   a sheet of cream writing paper (510 by 300) for the angler's catch card,
//              light enough for black, blue and red ink
//   paint_textures OUT_DIR [PREVIEW_DIR]
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include "content/graphics/paint_canvas.h"
#include "content/graphics/picture_output.h"
#include "content/graphics/picture_writers.h"

using namespace paint;

namespace {

constexpr float kPi = 3.14159265f;

// ---------------------------------------------------------------- wood

// A board of stained oak, 128 by 64, its grain running along it: growth rings bent by a
// slow warp (the figure of a sawn board), dark latewood lines, open pores and pale
// medullary flecks. Every wave and noise repeats within the tile, so copies meet
// without a seam; there are no joints, so a small button shows one piece of wood.
Canvas paint_wood() {
  constexpr int W = 128, H = 64;
  Noise warp_noise(3301), pore_noise(3302), fleck_noise(3303), tone_noise(3304);
  Canvas c(W, H);
  c.shade([&](int x, int y) {
    const float fx = float(x), fy = float(y);
    // The warp's noise tiles on the tile's own periods (in noise cells: 128 / 64
    // across, 64 / 16 down at the first octave).
    const float warp = warp_noise.fbm(fx / 64.0f, fy / 16.0f, 4, W / 64, H / 16);
    const float bend = tone_noise.fbm(fx / 32.0f, fy / 32.0f, 3, W / 32, H / 32);
    // Seven growth rings down the tile; each ring's latewood is its dark last part.
    float ring = (fy + 18.0f * warp + 6.0f * bend) * (7.0f / H);
    ring -= std::floor(ring);
    const float latewood = smooth(0.62f, 0.86f, ring) * (1.0f - smooth(0.92f, 1.0f, ring));
    const float pores = smooth(0.58f, 0.74f, pore_noise.fbm(fx / 8.0f, fy, 3, W / 8, H));
    const float fleck = smooth(0.70f, 0.84f, fleck_noise.fbm(fx / 16.0f, fy / 2.0f, 3, W / 16, H / 2));
    const float tone = tone_noise.fbm(fx / 64.0f, fy / 64.0f, 2, W / 64, H / 64);
    const Col earlywood = rgb(0.47f, 0.31f, 0.17f), dark = rgb(0.27f, 0.16f, 0.08f);
    Col s = mix(earlywood, dark, 0.75f * latewood);
    s = scale(s, 0.90f + 0.20f * (tone - 0.5f) - 0.12f * pores);
    return mix(s, rgb(0.62f, 0.45f, 0.28f), 0.30f * fleck * (1.0f - latewood));
  });
  return c;
}

// ---------------------------------------------------------------- ocean

// Deep water under a night sky, 128 by 128: long low swells with ripples running over
// them, and a few faint glints of light along their crests, all on the tile's periods.
// Kept near black, so that every light colour of the tables written over it (the olive
// of a player without a place the dimmest) reads at 4.5:1 or better.
Canvas paint_ocean() {
  constexpr int W = 128, H = 128;
  Noise warp_noise(4401), ripple_noise(4402), glint_noise(4403);
  Canvas c(W, H);
  c.shade([&](int x, int y) {
    const float fx = float(x), fy = float(y);
    const float warp = warp_noise.fbm(fx / 64.0f, fy / 32.0f, 3, W / 64, H / 32);
    // Four swells down the tile, their crests bent by the warp.
    const float swell = 0.5f + 0.5f * std::sin((fy + 22.0f * warp) * (2 * kPi * 4.0f / H));
    const float ripple = ripple_noise.fbm(fx / 16.0f, fy / 4.0f, 3, W / 16, H / 4);
    const float glint = smooth(0.66f, 0.80f, glint_noise.fbm(fx / 16.0f, fy / 2.0f, 3, W / 16, H / 2)) * swell;
    const Col trough = rgb(0.015f, 0.050f, 0.085f), crest = rgb(0.040f, 0.125f, 0.180f);
    Col s = mix(trough, crest, 0.65f * swell * (0.55f + 0.45f * ripple));
    return add(s, scale(rgb(0.10f, 0.18f, 0.23f), 0.45f * glint));
  });
  return c;
}

// ---------------------------------------------------------------- page

// A sheet of laid writing paper, 510 by 300, lying on the sheet under it: cream with
// fibres and laid lines, a little foxing, a soft fold across the middle and edges
// yellowed with handling.
Canvas paint_page() {
  constexpr int W = 510, H = 300;
  Noise fibre_noise(5501), cloud_noise(5502), fox_noise(5503);
  Canvas c(W, H);
  c.shade([&](int x, int y) {
    const float fx = float(x), fy = float(y);
    const float fibre = fibre_noise.fbm(fx / 3.0f, fy / 9.0f, 3);
    const float cloud = cloud_noise.fbm(fx / 60.0f, fy / 60.0f, 4);
    const float laid = (y % 5 == 0) ? 0.985f : 1.0f;
    Col paper = scale(rgb(0.97f, 0.93f, 0.82f), (0.95f + 0.04f * cloud + 0.025f * fibre) * laid);
    // Handling: the edges a little yellower and darker.
    const float edge = std::min(std::min(fx, float(W - 1) - fx), std::min(fy, float(H - 1) - fy));
    const float worn = 1.0f - smooth(0.0f, 14.0f, edge);
    paper = mix(paper, rgb(0.84f, 0.76f, 0.58f), 0.55f * worn);
    // Foxing: a few faint, soft brown stains.
    const float fox = smooth(0.66f, 0.80f, fox_noise.fbm(fx / 40.0f, fy / 40.0f, 4));
    paper = mix(paper, rgb(0.84f, 0.72f, 0.54f), 0.22f * fox);
    // The fold across the middle: a light ridge with a shadow beside it.
    const float d = fy - H / 2.0f;
    paper = scale(paper, 1.0f - 0.05f * std::exp(-(d - 2) * (d - 2) / 6.0f) + 0.02f * std::exp(-(d + 1) * (d + 1) / 3.0f));
    return paper;
  });
  // The outermost pixel darker: the sheet's own edge against what it lies on.
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x)
      if (x == 0 || y == 0 || x == W - 1 || y == H - 1) c.at(x, y) = scale(c.at(x, y), 0.70f);
  return c;
}

}  // namespace

int main(int argc, char** argv) {
  return paint_pcx_main("paint_textures", argc, argv, {{"wood.pcx", paint_wood}, {"ocean.pcx", paint_ocean}, {"page.pcx", paint_page}}, true);
}
