// A scripted headless host for running a piece of the session on its own (the session's
// fuzz targets, worldprobe's fight simulation, the session benchmarks): each call installs a new host playing a
// script (so its clock starts at 0), on the 640 by 480 mode with its back buffer, the
// game timer at its default rate and fresh mouse and keyboard. A flat scene picture
// (one colour) is made once, for callers without a game folder.
#pragma once


#include <cstdio>
#include <filesystem>
#include <string>

#include "host/files.h"
#include "host/host.h"
#include "lib/dos/bios_keyboard.h"
#include "lib/dos/dpmi.h"
#include "lib/dos/mouse_driver.h"
#include "lib/dos/timer_chip.h"
#include "lib/dos/vbe.h"
#include "lib/dos/vbe_adapter.h"
#include "lib/game_settings.h"
#include "lib/image.h"
#include "lib/member_table.h"
#include "lib/mouse.h"
#include "lib/screen.h"
#include "lib/timer.h"
#include "session/line.h"
#include "session/rod.h"
#include "session/scene_picture.h"
#include "session/session_clock.h"
#include "session/session_state.h"
#include "session/tackle_land.h"
#include "session/tackle_setup.h"

// The name of the flat scene picture in the picture cache.
inline constexpr const char* kFlatScenePicture = "flatscene.pcx";

// One game-timer tick in hundredths of a millisecond at the default rate (about 3.78 ms),
// for scripts that act at a given frame.
inline constexpr int kTickCentiMs = 378;

// Installs a new host playing `script` on `game_dir` (none: no game folder) and brings
// the session's devices up on it.
inline void scripted_session_bring_up(const std::string& script, const std::filesystem::path& game_dir = {}) {
  if (host::installed()) host::uninstall();
  host::Options o;
  o.headless = true;
  o.script_text = script;  // held in memory: nothing left behind in a temporary folder
  o.game_dir = game_dir;
  host::install(host::make_headless_host(o));
  if (!game_dir.empty()) host::set_game_dir(game_dir);
  dos::timer_chip_reset();
  static bool screen = false;
  if (!screen) {
    screen = true;
    dos::dpmi_reset();
    dos::vbe_adapter_install({});
    vbe_set_mode(0x110, 0);
    screen_alloc_back_buffer();
    ImageRecord* rec = img_cache_add(kFlatScenePicture);
    rec->width = 640;
    rec->height = 480;
    rec->pixels.assign(640 * 480, 0x1234);
  }
  timer_install(3);
  dos::mouse_driver_clear();
  dos::keyboard_reset();
  mouse_init();
}

// A script that strikes with the space bar at the game-timer tick `frame`.
inline std::string strike_at_frame_script(int frame) {
  return "wait " + std::to_string(frame * kTickCentiMs / 100 + 1) + "\nkey Space\n";
}

// The session's state as a piece of it run on its own wants it: cleared, no rod or line
// drawn, the flat scene under everything, no control panel, the settings, the tackle
// selection and the guest member (slot 0, current) fresh.
inline void scripted_session_fresh_state() {
  session_state_reset();
  tackle_forget_rod();
  tackle_draw_line(LINE_FORGET, DRAW_BACK);
  session_state.scene_picture = img_find(kFlatScenePicture);
  session_state.status_lines_on = 0;
  game_settings = GameSettings{};
  tackle_selection = TackleSelection{};
  member_table[0] = MemberRecord{};
  current_member = 0;
}

// The guest float fishing on Heron Mere peg 1 in free practice, with the lit scene
// drawn and the tackle landed at x, y (320,220 unless given), as set-up and a cast
// leave it (the tackle selection's other fields as they are). Needs the game folder.
inline void session_float_on_heron_peg1(float x = 320.0f, float y = 220.0f) {
  current_member = 0;
  member_table[0] = MemberRecord{};
  game_settings.match_kind = MATCH_PRACTICE;
  game_settings.match_venue[0] = 0;
  game_settings.match_peg[0] = 1;
  tackle_selection.fishing_style = STYLE_FLOAT;
  session_state_reset();
  tackle_load_session();
  light_factor = 1.0f;
  scene_load_lit();
  scene_draw();
  session_start_ticks = clock_read_ticks();
  tackle_land(x, y);
}
