// Where the game's picture lies in a window, and the host pointer in game pixels.
//
// The window shows the game's frame scaled to fit with its aspect kept, centred on
// black. The pointer the game draws follows the host's own pointer: a window point
// over the picture is the frame pixel shown there, a point on the black border or
// outside the window is the nearest pixel on the picture's edge. While the mouse is
// captured, motion comes as window pixels and is turned into frame pixels with the
// window's scale taken out and the fraction carried to the next motion.
#pragma once

#include <cstdint>

namespace host {

// The picture's place in the window, in window pixels.
struct PictureFit {
  int x = 0, y = 0, w = 0, h = 0;
  bool operator==(const PictureFit&) const = default;
};

// The largest picture of a src_w by src_h frame's aspect that fits the window, centred.
PictureFit fit_picture(int src_w, int src_h, int win_w, int win_h);

struct GamePoint {
  int x = 0, y = 0;
  bool operator==(const GamePoint&) const = default;
};

// The frame pixel shown at window pixel (wx, wy), clamped to the picture.
GamePoint window_to_game(const PictureFit& fit, int src_w, int src_h, int wx, int wy);
// A window pixel that shows frame pixel (gx, gy): the middle one of those that do.
GamePoint game_to_window(const PictureFit& fit, int src_w, int src_h, int gx, int gy);
// Whether window pixel (wx, wy) lies on the picture.
bool on_picture(const PictureFit& fit, int wx, int wy);

// Relative motion in window pixels to frame pixels on one axis, the fraction carried.
class MotionAxis {
 public:
  // d window pixels along an axis where `picture` window pixels show `frame` pixels.
  int take(int d, int frame, int picture);
  void reset() { carried_ = 0; }

 private:
  int64_t carried_ = 0;  // in 1/picture of a frame pixel
};

}  // namespace host
