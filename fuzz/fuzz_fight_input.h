// A fight played from a fuzz input, shared by the fight's two targets (fuzz_fight plays
// it with nothing drawn, fuzz_fight_draw plays short fights on the back buffer).
//
// An input gives the species' five FIGHT figures, the fish's weight, the line, hook and
// bait, the switches, a map of water and land, where the tackle lies, the line out (up
// to 650, as far as the screen reaches), the reaction handed to strike_resolve (-5..20),
// the frame at which the left button goes down, how long it is held and a drag key (Up,
// Down or none) pressed as it goes down, all from the first two bytes, and the
// generator's first raw draws. Then the window is closed, so every fight ends (a fish
// never reeled in can swim for ever). A short fight reaches every end: the input sets
// the line out, where the fish is and how soon it tires, and the draws decide snaps,
// escapes and turns. The fight's pictures are the built game's, held in memory.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/fuzz_bytes.h"
#include "fuzz/fuzz_game_folder.h"
#include "host/host.h"
#include "lib/game_settings.h"
#include "lib/image.h"
#include "lib/member_table.h"
#include "lib/rnd.h"
#include "lib/timer.h"
#include "session/landing_fight.h"
#include "session/line.h"
#include "session/rod.h"
#include "session/session_state.h"
#include "session/strike.h"
#include "tests/screen_probe/session_host.h"
#include "world/bait.h"
#include "world/pegmap.h"
#include "world/species.h"

// How long the left button may wait and be held, in frames: the input picks within these.
struct FightFrames {
  int down_before;  // the button goes down at a frame below this
  int held_most;    // and is held 1 to this many frames
};

// The pictures a fight draws, from the built game: drawn from the picture cache as in
// the game, not looked for on the disk at every frame.
inline void fight_game_pictures() {
  static const FuzzGameFolder folder;
  static const bool copied = (folder.copy_from(QUILL_GAME_DIR, {"graphics/lnet.pcx", "graphics/reelfsh.pcx",
                                                                  "graphics/glasses.pcx", "graphics/reelic.pcx"}),
                              true);
  (void)copied;
}

// Water everywhere but a scatter of land cells (from the seed) and the bank's rows. The
// scatter repeats every 29 seeds: each of the 29 maps is made once and copied in.
inline void fight_fill_water(uint8_t land_seed) {
  static std::vector<PegMapCell> maps[29];
  std::vector<PegMapCell>& map = maps[land_seed % 29];
  if (map.empty()) {
    pegmap_clear();
    for (int c = 0; c < PEGMAP_COLUMNS; ++c)
      for (int row = 0; row < PEGMAP_ROWS; ++row)
        peg_water_map[size_t(c) * PEGMAP_ROWS + size_t(row)].bytes[3] =
            ((c * 7 + row * 13 + land_seed) % 29 == 0 || row >= 92) ? 0 : 100;
    map.assign(std::begin(peg_water_map), std::end(peg_water_map));
  }
  std::copy(map.begin(), map.end(), std::begin(peg_water_map));
}

// Plays the input's fight on a new scripted host, with `scene` as the scene picture and
// `before` called once the host is up and the state set, just before the strike:
// true when the fight came to its end in the game (landed, snapped or off the hook),
// false when the window was closed on it. What the input made is let go within it (the host and its script, the catalogue, the
// generator's script): an input that ends holding more than it began with is run again
// by libFuzzer's leak check. The caller lets go of the saved areas once it has looked
// at the screen (session_state_reset).
inline bool fight_play_input(const uint8_t* data, size_t size, FightFrames frames, const char* scene,
                             const std::function<void()>& before = {}) {
  fight_game_pictures();
  FuzzBytes r{data, size};
  const int when = r.i16() & 0x7FFF;
  const int down_frame = when % frames.down_before, held_frames = 1 + when / 8 % frames.held_most;
  const int key = (when >> 8) & 3;
  const char* drag_key = key == 1 ? "key Up\n" : key == 2 ? "key Down\n" : "";
  scripted_session_bring_up("wait " + std::to_string(down_frame * kTickCentiMs / 100 + 1) + "\ndown left\n" + drag_key +
                            "wait " + std::to_string(held_frames * kTickCentiMs / 100 + 1) + "\nup left\nclose\n");
  session_state_reset();
  tackle_forget_rod();
  tackle_draw_line(LINE_FORGET, DRAW_BACK);
  SessionState& s = session_state;
  s.scene_picture = img_find(scene);
  s.status_lines_on = r.u8() & 1;
  game_settings = GameSettings{};
  tackle_selection = TackleSelection{};
  tackle_selection.line_strength = r.u8();
  tackle_selection.hook_size = r.u8();
  tackle_selection.fishing_style = r.u8() % 5;
  tackle_selection.hook_bait = 0;
  BaitRecord bait;
  bait.Hksize = r.i16();
  bait_catalogue = {bait};
  s.tackle.bait_hksize = r.i16();
  s.tackle.bait_art = r.u8() & 1;
  bait_on_hook = r.u8() & 1;
  member_table[0] = MemberRecord{};
  for (int16_t& sw : member_table[0].switches) sw = r.u8() & 1;
  current_member = 0;
  fight_fill_water(r.u8());

  SpeciesRecord species;
  for (int16_t& f : species.FIGHT) f = r.i16();
  const int32_t weight = int32_t(r.i16()) * int32_t(r.u8());
  s.tackle_in_water = 1;
  s.tackle_x = float(r.u8() * 640 / 256);
  s.tackle_y = float(r.u8() * 460 / 256);
  s.line_out = float(uint16_t(r.i16()) % 13001) / 20.0f;
  s.line_anchor_x = 320.0f;
  s.line_anchor_y = 520.0f;
  s.slack_ratio = r.unit(3.0f);
  const int reaction = int(r.u8() % 26) - 5;
  const bool struck = r.u8() & 1;
  rnd_script_clear();
  rnd_seed(r.u8());
  while (r.p + 2 <= r.n) rnd_script_push(r.i16());

  if (before) before();
  bool ended = false;
  try {
    strike_resolve(reaction, &species, weight, struck);
    landing_play_fish(&species, weight);
    ended = true;
  } catch (const host::WindowClosed&) {
    // The fish outlasted the button: it was never brought in.
  } catch (const host::ScriptEnded&) {
  }
  bait_catalogue.clear();
  rnd_script_clear();
  timer_remove();
  host::uninstall();
  return ended;
}
