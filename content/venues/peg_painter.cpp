#include "content/venues/peg_painter.h"

namespace pegpaint {

paint::Canvas paint_peg(const content::PegDescription& d, const std::string& name) {
  const Scene s = make_scene(d, name);
  paint::Canvas cv(W, H, paint::rgb(0, 0, 0));
  SkyMask sky(size_t(W) * H, 0);
  paint_sky(cv, s, sky);
  paint_far_bank(cv, s, sky);
  Surface surface = water_body(cv, s, sky);
  paint_sunken_features(cv, s, surface);
  water_surface(cv, s, surface);
  paint_standing_features(cv, s, sky);
  paint_near_bank(cv, s);
  return cv;
}

}  // namespace pegpaint
