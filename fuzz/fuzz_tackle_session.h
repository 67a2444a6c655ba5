// The fuzzed rod and reel fished with on the Windows platform (fuzz_tackle_file): a
// session of up to 200 passes of the loop and then a fight, under a script the input
// picks (pointer moves, clicks that lay a pole's rig, the section and speed keys, the
// drag keys), on the flat scene over a map of water with a scatter of land. The
// records are read as set-up reads them, so the session has the pole or rod the file
// makes. `check` runs after every pass and every few polls of the fight: the pole's
// line and elastic must stay in range throughout.
//
// The scene, the map and the window are made once; each input gets a new host playing
// its script (the window's display kept) and the session's state afresh, and lets go of
// everything it drew or saved before it returns.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_bytes.h"
#include "fuzz/fuzz_fight_input.h"
#include "host/host.h"
#include "lib/keyboard.h"
#include "lib/mouse.h"
#include "session/float_draw.h"
#include "session/hud_panel.h"
#include "session/landing_fight.h"
#include "session/session_loop.h"
#include "session/tackle_records.h"
#include "session/tackle_update.h"
#include "session/windows_session_hooks.h"
#include "tests/graphics/display_fixture.h"
#include "winadd/session_hooks.h"
#include "win/messages.h"
#include "win/mouse_device.h"

namespace fuzz_tackle_session {

inline constexpr int kPasses = 200;

// Up to 12 steps of the session's script: a move, a click (on the water or wherever
// the pointer is), a key of the key table, each after a short wait. A pass takes about
// one timer tick of virtual time, so the steps fall within the 200 passes.
inline std::string session_script(FuzzBytes& in) {
  static const char* const kKeys[] = {"Up", "Down", "Left", "Right", "c", "Space"};
  std::string s;
  const int steps = in.u8() % 13;
  for (int i = 0; i < steps; ++i) {
    s += "wait " + std::to_string(1 + in.u8() % 60) + "\n";
    const uint8_t what = in.u8();
    const int x = in.u8() * 640 / 256, y = in.u8() * 480 / 256;
    switch (what % 4) {
      case 0: s += "move " + std::to_string(x) + " " + std::to_string(y) + "\n"; break;
      case 1: s += "click " + std::to_string(x) + " " + std::to_string(y) + "\n"; break;
      default: s += std::string("key ") + kKeys[what / 4 % 6] + "\n"; break;
    }
  }
  // The passes normally end first. Two clicks late on finish a cast the "c" key began
  // (its sweep and power wait for the button); the script then ends the run (the fight
  // is skipped) rather than let a sweep go on for ever.
  return s + "wait 1200\nclick 320 200\nwait 300\nclick 320 200\nwait 1500\n";
}

// The fight's script: the button held (or not) from a frame, drag keys pressed while
// it is, then the window closed, so a fish never brought in cannot swim for ever.
inline std::string fight_script(FuzzBytes& in) {
  static const char* const kKeys[] = {"Left", "Right", "Up", "Down"};
  std::string s = "wait " + std::to_string(1 + in.u8()) + "\n";
  const bool held = in.u8() & 1;
  if (held) s += "down left\n";
  for (int i = in.u8() % 5; i > 0; --i)
    s += "wait " + std::to_string(1 + in.u8() % 64) + "\nkey " + kKeys[in.u8() % 4] + "\n";
  s += "wait " + std::to_string(1 + 2 * in.u8()) + "\n";
  if (held) s += "up left\n";
  return s + "close\n";
}

// A new host playing `script` over the window's display, with the Windows mouse and
// the keyboard fresh, as a new input of the dialog gets.
inline void play(const std::string& script) {
  graphics_test::play_script_text(script);
  win::win_mouse_release();
  win::mouse_device_reset();
  mouse_reset_for_test();
  win::win_mouse_create();
  win::win_mouse_acquire();
  win::clear_messages();
  key_pending_code = key_pending_char = 0;
}

// What the session drew and saved, let go: the scene comes back under the rod, line
// and rig, and no saved block outlives the input.
inline void let_go() {
  SessionState& s = session_state;
  if (s.tackle_in_water) {
    tackle_draw_line(LINE_ERASE, DRAW_BACK);
    tackle_erase_rig(DRAW_BACK);
  }
  tackle_erase_rod();
  tackle_forget_rod();
  tackle_draw_line(LINE_FORGET, DRAW_BACK);
  float_forget_block();
  session_pass_hook = nullptr;
  mouse_poll_hook = nullptr;
  session_state_reset();
}

// The session and the fight of one input, read from `in`; the window is up.
inline void run(FuzzBytes& in, void (*check)()) {
  fight_game_pictures();
  static const bool scene = [] {
    ImageRecord* rec = img_cache_add(kFlatScenePicture);
    rec->width = 640;
    rec->height = 480;
    rec->pixels.assign(640 * 480, 0x1234);
    return true;
  }();
  (void)scene;
  winadd_install_session_hooks();
  play(session_script(in));
  scripted_session_fresh_state();
  game_settings.match_kind = MATCH_PRACTICE;
  tackle_selection.fishing_style = uint8_t(in.u8() % 5);
  tackle_selection.line_strength = uint8_t(1 + in.u8() % 30);
  for (int16_t& sw : member_table[0].switches) sw = in.u8() & 1;
  fight_fill_water(in.u8());
  landing_x = 320;
  landing_y = 454;
  SessionState& s = session_state;
  s.status_lines_on = in.u8() & 1;
  s.bale_arm_on = 1;
  session_load_tackle_records();
  check();
  tackle_start_reach_and_speed();
  if (s.status_lines_on) {
    hud_draw_panel(DRAW_BACK);
    check();
  }
  session_pass_hook = check;
  mouse_poll_hook = check;
  try {
    for (int pass = 0; pass < kPasses && session_pass() == 0; ++pass) {
    }
    // The fight: a fish on whatever the session left in the water, or laid at a point
    // of the input's when nothing is.
    const float land_x = float(in.u8() * 640 / 256), land_y = float(in.u8() * 440 / 256);
    if (!s.tackle_in_water) tackle_land(land_x, land_y);
    SpeciesRecord species;
    for (int16_t& f : species.FIGHT) f = in.i16();
    const int32_t weight = int32_t(uint16_t(in.i16())) * int32_t(1 + in.u8() % 8);
    rnd_seed(in.u8());
    play(fight_script(in));
    landing_play_fish(&species, weight);
  } catch (const host::ScriptEnded&) {
  } catch (const host::WindowClosed&) {
  }
  check();
  let_go();
}

}  // namespace fuzz_tackle_session
