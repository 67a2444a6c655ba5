// Bytes as a venue's "Pegs" and its pegs' water map: the input up to a NUL byte is the
// value of "Pegs" (cut to 20 characters), the rest the map file every peg of the venue
// names (the first peg's picture is missing: the pages are drawn on black). Both pages
// are counted and drawn. Every per cent lies within 0 to 100, a venue's water cells are
// at most 12,288 a map, and the water map loaded before is there again afterwards.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz/fuzz_game_folder.h"
#include "fuzz/fuzz_screen.h"
#include "lib/environ.h"
#include "lib/game_settings.h"
#include "lib/mouse.h"
#include "world/peg_stats.h"
#include "world/pegmap.h"
#include "world/venue.h"

namespace {

const FuzzGameFolder& folder() {
  static const FuzzGameFolder f;
  static const bool copied = [] {
    f.copy_from(QUILL_GAME_DIR, {"ENVIRON.INF", "fonts/tm20.OVF", "fonts/tm15.OVF", "cursors/busy.ovc",
                                 "cursors/mscur1.ovc"});
    const std::string pegs = "[peg(1)]\r\nname=One\r\ndata=maps/peg.map\r\npic=graphics/none.pcx\r\n"
                             "[peg(2)]\r\ndata=maps/peg.map\r\n[peg(3)]\r\ndata=maps/peg.map\r\n";
    f.write("venues/pegs.ini", pegs.data(), pegs.size());
    return env_read_file() >= 0;
  }();
  (void)copied;
  fuzz_headless_screen();
  return f;
}

void check(const PegStatsCounts& c, int maps) {
  if (c.water_cells < 0 || c.water_cells > int64_t(maps) * PEGMAP_COLUMNS * PEGMAP_ROWS) __builtin_trap();
  for (int32_t n : c.features)
    if (stats_percent(n, c.water_cells) < 0 || stats_percent(n, c.water_cells) > 100) __builtin_trap();
  for (int32_t n : c.flows)
    if (stats_percent(n, c.water_cells) < 0 || stats_percent(n, c.water_cells) > 100) __builtin_trap();
  if (stats_average_depth(c) < 0 || stats_average_depth(c) > 255) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  folder();
  const uint8_t* nul = static_cast<const uint8_t*>(std::memchr(data, 0, size));
  const size_t pegs_len = nul ? size_t(nul - data) : size;
  std::string pegs(reinterpret_cast<const char*>(data), std::min<size_t>(pegs_len, 20));
  for (char& c : pegs)
    if (c == '\r' || c == '\n' || c == '[') c = ' ';
  const std::string venues = "[venue(0)]\r\nname=Fuzz Water\r\npegdir=venues/pegs.ini\r\nPegs=" + pegs + "\r\n";
  folder().write("inf/venues.ini", venues.data(), venues.size());
  const size_t map_at = nul ? pegs_len + 1 : size;
  folder().write("maps/peg.map", data + map_at, size - map_at);

  game_settings.match_kind = MATCH_PRACTICE;
  game_settings.match_venue[MATCH_PRACTICE] = 0;
  game_settings.match_peg[MATCH_PRACTICE] = 1;
  std::vector<PegMapCell> before(std::begin(peg_water_map), std::end(peg_water_map));
  for (size_t i = 0; i < before.size(); ++i) before[i].bytes[3] = uint8_t(i * 7);
  std::memcpy(peg_water_map, before.data(), sizeof peg_water_map);

  mouse_hide();
  check(stats_count_peg(0, 1), 1);
  check(stats_count_venue(0), venue_peg_count(0));
  stats_draw_peg();
  stats_draw_venue();
  if (std::memcmp(before.data(), peg_water_map, sizeof peg_water_map) != 0) __builtin_trap();
  return 0;
}
