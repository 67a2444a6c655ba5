/*
 * Reads a peg description, one statement per line, into a PegDescription and turns that into the
 * bytes of a peg water map. parse_peg_description checks every statement and stops at the first
 * bad one with a "file:line: message" error. build_peg_map then works on the pegmap module's
 * shared map: it clears it, sets depth, features and flow for every water cell, and copies out
 * PEGMAP_BYTES of peg_water_map. Only parsing checks the banks and rectangles, so build expects a
 * description that parsed.
 */
#include "content/venues/peg_description.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <sstream>

#include "host/files.h"
#include "world/gsf_tokenizer.h"
#include "world/pegmap.h"

namespace content {

namespace {

int speed_of(const std::string& w) {
  // Returns 0 to 3, with 0 being still water, or -1 for an unknown word; case is ignored.
  static const char* const kSpeeds[4] = {"STILL", "SRUN", "MRUN", "FRUN"};
  for (int i = 0; i < 4; ++i)
    if (host::iequals(w, kSpeeds[i])) return i;
  return -1;
}

int direction_of(const std::string& w) {
  // Compass points clockwise from north, 0 to 7; 8 stands for no direction elsewhere in this file.
  static const char* const kDirs[8] = {"N", "NE", "E", "SE", "S", "SW", "W", "NW"};
  for (int i = 0; i < 8; ++i)
    if (host::iequals(w, kDirs[i])) return i;
  return -1;
}

bool to_int(const std::string& w, int* out) {
  if (w.empty()) return false;
  size_t i = (w[0] == '-' || w[0] == '+') ? 1 : 0;
  // A lone sign is rejected, and the limit of 6 characters including the sign keeps std::stoi in
  // range: "-12" gives -12, while "12a" fails.
  if (i >= w.size() || w.size() > 6) return false;
  for (size_t k = i; k < w.size(); ++k)
    if (w[k] < '0' || w[k] > '9') return false;
  *out = std::stoi(w);
  return true;
}

bool read_rect(const std::vector<std::string>& t, size_t at, PegRect* r) {
  // The rectangle must be exactly the last four words. They fill PegRect in its member order, must
  // lie on the map and must have c0 ≤ c1 and r0 ≤ r1; the bounds are inclusive.
  if (t.size() != at + 4) return false;
  int v[4];
  for (int i = 0; i < 4; ++i)
    if (!to_int(t[at + size_t(i)], &v[i])) return false;
  *r = PegRect{v[0], v[1], v[2], v[3]};
  return r->c0 >= 0 && r->c1 < PEGMAP_COLUMNS && r->r0 >= 0 && r->r1 < PEGMAP_ROWS && r->c0 <= r->c1 &&
         r->r0 <= r->r1;
}

}  // namespace

std::optional<PegDescription> parse_peg_description(const std::string& text, const std::string& file,
                                                    std::string& error) {
  PegDescription d;
  std::istringstream in(text);
  std::string line;
  int number = 0;
  auto fail = [&](const std::string& msg) {
    error = file + ":" + std::to_string(number) + ": " + msg;
    return std::nullopt;
  };
  while (std::getline(in, line)) {
    ++number;
    // Anything from ';' on is a comment; lines left empty are skipped.
    if (auto semi = line.find(';'); semi != std::string::npos) line.erase(semi);
    std::istringstream words(line);
    std::vector<std::string> t;
    for (std::string w; words >> w;) t.push_back(w);
    if (t.empty()) continue;
    const std::string& k = t[0];
    auto is = [&](const char* s) { return host::iequals(k, s); };
    int a = 0, b = 0;
    // end stops reading; the bank checks after the loop still run.
    if (is("end")) break;
    if (is("water")) {
      if (t.size() != 2 || !(host::iequals(t[1], "LAKE") || host::iequals(t[1], "CANAL") || host::iequals(t[1], "RIVER")))
        return fail("water needs LAKE, CANAL or RIVER");
      d.water = t[1];
    } else if (is("land_top") || is("land_bottom")) {
      if (t.size() != 2 || !to_int(t[1], &a) || a < 0 || a > PEGMAP_ROWS) return fail("a row 0-96 expected");
      (is("land_top") ? d.land_top : d.land_bottom) = a;
    } else if (is("depth")) {
      if (t.size() < 3 || t.size() > 4 || !to_int(t[1], &a) || !to_int(t[2], &b) || a < 1 || b < 1 || a > 240 ||
          b > 240)
        return fail("depth needs two depths of 1-240 inches");
      d.depth_near = a;
      d.depth_far = b;
      if (t.size() == 4) {
        if (!(host::iequals(t[3], "slope") || host::iequals(t[3], "shelf") || host::iequals(t[3], "channel") ||
              host::iequals(t[3], "bowl")))
          return fail("unknown depth profile " + t[3]);
        d.profile = t[3];
      }
    } else if (is("bed")) {
      // Each bed line adds one feature index from 0 to 11, and every one is applied to every water
      // cell.
      int f = t.size() == 2 ? gsf_area_index(t[1].c_str()) : -1;
      if (f < 0 || f > 11) return fail("bed needs a feature word");
      d.beds.push_back(f);
    } else if (is("clarity")) {
      if (t.size() != 2 || !(host::iequals(t[1], "CLEAR") || host::iequals(t[1], "MURKY")))
        return fail("clarity needs CLEAR or MURKY");
      // Stored as the feature index to set, 7 or 8; build skips clarity while it is negative.
      d.clarity = host::iequals(t[1], "CLEAR") ? 7 : 8;
    } else if (is("close")) {
      if (t.size() != 2 || !to_int(t[1], &a) || a < 0 || a > 40) return fail("close needs 0-40 rows");
      d.close_rows = a;
    } else if (is("flow") || is("zone")) {
      PegFlowZone z;
      if (t.size() < 2 || (z.speed = speed_of(t[1])) < 0) return fail("a flow speed expected");
      size_t at = 2;
      // The direction is optional: if the third word is not one, it is taken as the start of the
      // rectangle. Still water may leave it out and keep the default.
      if (t.size() > 2 && direction_of(t[2]) >= 0) z.direction = direction_of(t[at++]);
      if (z.speed > 0 && z.direction == 8) return fail("flowing water needs a direction");
      if (is("flow")) {
        if (t.size() != at) return fail("flow takes a speed and a direction only");
        // A later flow line replaces an earlier one.
        d.flow = z;
      } else {
        if (!read_rect(t, at, &z.rect)) return fail("zone needs a rectangle of cells");
        d.zones.push_back(z);
      }
    } else if (is("area")) {
      PegArea ar;
      if (t.size() < 2 || (ar.feature = gsf_area_index(t[1].c_str())) < 0 || ar.feature > 11)
        return fail("area needs a feature word");
      if (!read_rect(t, 2, &ar.rect)) return fail("area needs a rectangle of cells");
      d.areas.push_back(ar);
    } else if (is("hole")) {
      PegHole h;
      if (t.size() < 2 || !to_int(t[1], &h.delta) || !read_rect(t, 2, &h.rect))
        return fail("hole needs a depth change and a rectangle of cells");
      d.holes.push_back(h);
    } else {
      return fail("unknown statement " + k);
    }
  }
  // These checks run after every line has been read, so the order of land_top and land_bottom in
  // the file does not matter.
  if (d.land_bottom > 91) return fail("the angler's bank must start by row 91");
  if (d.land_top >= d.land_bottom) return fail("no water between the banks");
  return d;
}

std::vector<uint8_t> build_peg_map(const PegDescription& d) {
  pegmap_clear();
  const int top = d.land_top, bottom = d.land_bottom;  // water rows top..bottom-1
  // Kept at least 1, so a single water row does not divide by zero.
  const int span = std::max(1, bottom - 1 - top);
  auto inside = [](const PegRect& r, int c, int row) { return c >= r.c0 && c <= r.c1 && row >= r.r0 && row <= r.r1; };
  for (int c = 0; c < PEGMAP_COLUMNS; ++c) {
    for (int r = top; r < bottom; ++r) {
      const double t = double(bottom - 1 - r) / span;  // 0 at the near edge, 1 at the far edge
      double u = t;
      // shelf reaches the far depth a third of the way out, and channel is deepest in the middle
      // with the near depth at both banks. Example: near 24, far 72, shelf, t 0.2 gives u 0.6 and
      // a depth of 52.8, stored as 53.
      if (host::iequals(d.profile, "shelf")) u = std::min(1.0, t * 3);
      if (host::iequals(d.profile, "channel")) u = 1 - std::fabs(2 * t - 1);
      if (host::iequals(d.profile, "bowl"))
        u = std::sin(3.14159265 * std::min(1.0, t * 1.6) / 2) * (0.75 + 0.25 * std::sin(3.14159265 * c / 127.0));
      double depth = d.depth_near + (d.depth_far - d.depth_near) * u;
      // Overlapping holes add up; the clamp keeps the result within 1 to 240.
      for (const PegHole& h : d.holes)
        if (inside(h.rect, c, r)) depth += h.delta;
      pegmap_set_depth(c, r, int(std::lround(std::clamp(depth, 1.0, 240.0))));
      for (int f : d.beds) pegmap_set_feature(c, r, f);
      if (d.clarity >= 0) pegmap_set_feature(c, r, d.clarity);
      // Feature 5 marks cells within close_rows of either bank.
      if (r - top < d.close_rows || bottom - 1 - r < d.close_rows) pegmap_set_feature(c, r, 5);
      PegFlowZone z = d.flow;
      // The last listed zone that covers a cell wins over the general flow.
      for (const PegFlowZone& zone : d.zones)
        if (inside(zone.rect, c, r)) z = zone;
      pegmap_set_flow_speed(c, r, z.speed);
      pegmap_set_flow_direction(c, r, z.speed > 0 ? z.direction : 8);
      // Areas are set last, after the beds, clarity and close rows.
      for (const PegArea& a : d.areas)
        if (inside(a.rect, c, r)) pegmap_set_feature(c, r, a.feature);
    }
  }
  std::vector<uint8_t> out(PEGMAP_BYTES);
  std::memcpy(out.data(), peg_water_map, out.size());
  return out;
}

}  // namespace content
