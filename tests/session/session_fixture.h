// A fishing session's state set up in-process for unit tests: a headless host, the
// 640 by 480 screen with its back buffer, the game timer, an all-water peg map, a
// patterned scene in the back buffer, the guest member with every switch off, and
// the session state as set-up leaves it. Files the test needs go into a scratch
// game folder.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/files.h"
#include "host/host.h"
#include "lib/dos/bios_keyboard.h"
#include "lib/dos/mouse_driver.h"
#include "lib/dos/timer_chip.h"
#include "lib/game_settings.h"
#include "lib/image.h"
#include "lib/member_table.h"
#include "lib/mouse.h"
#include "lib/platform.h"
#include "lib/rnd.h"
#include "lib/screen.h"
#include "lib/startup_options.h"
#include "lib/timer.h"
#include "session/line.h"
#include "session/rod.h"
#include "session/scene_picture.h"
#include "session/session_state.h"
#include "tests/graphics/display_fixture.h"
#include "tests/support/scratch_folder.h"
#include "world/pegmap.h"

class SessionFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    host::set_game_dir(folder_.path());
    host::Options o;
    o.headless = true;
    host::install(host::make_headless_host(o));
    dos::timer_chip_reset();
    graphics_test::set_mode(0x110, false);
    timer_install(3);
    dos::mouse_driver_clear();
    mouse_init();
    dos::keyboard_reset();
    game_settings = GameSettings{};
    tackle_selection = TackleSelection{};
    startup_options = StartupOptions{};
    info_mode = 0;
    current_member = 0;
    member_table[0] = MemberRecord{};
    rnd_script_clear();
    rnd_seed(1);
    light_factor = 1.0f;
    session_state_reset();
    tackle_forget_rod();
    tackle_draw_line(LINE_FORGET, DRAW_BACK);
    session_state.status_lines_on = 0;
    pegmap_clear();
    for (int c = 0; c < PEGMAP_COLUMNS; ++c)
      for (int r = 0; r < PEGMAP_ROWS; ++r) pegmap_set_depth(c, r, 100);
    make_scene();
  }

  void TearDown() override {
    session_state_reset();
    session_state.scene_picture = nullptr;
    img_free_all();
    rnd_script_clear();
    timer_remove();
    screen_free_back_buffer();
    host::uninstall();
  }

  // A scene whose every pixel differs from its neighbours, drawn into the back buffer.
  void make_scene() {
    ImageRecord* rec = img_cache_add("scene.pcx");
    rec->width = 640;
    rec->height = 480;
    rec->transparent = 0x7C1F;
    rec->pixels.resize(640 * 480);
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x) rec->pixels[size_t(y) * 640 + x] = uint16_t((x * 7 + y * 13 + (x ^ y)) & 0x3DEF);
    session_state.scene_picture = rec;
    scene_draw();
  }

  // Back buffer pixels (5:5:5) that differ from the scene.
  int differences_from_scene() const {
    const uint16_t* back = screen_back_buffer();
    const uint16_t* scene = scene_pixels();
    int n = 0;
    for (int i = 0; i < 640 * 480; ++i) n += pixel_to_555(back[i]) != scene[i];
    return n;
  }

  void press_key(uint32_t ch) {
    host::Event e;
    e.kind = host::Event::Kind::Text;
    e.ch = ch;
    dos::keyboard_feed(e);
  }

  void mouse_button(bool down, host::Button b = host::Button::Left) {
    host::Event e;
    e.kind = host::Event::Kind::MouseButton;
    e.button = b;
    e.down = down;
    dos::mouse_driver_feed(e, platform_clock_us());
    mouse_poll();
  }

  // The tackle in the water at x, y with the line out (water units).
  void tackle_at(float x, float y, float line_out) {
    session_state.tackle_in_water = 1;
    session_state.tackle_x = x;
    session_state.tackle_y = y;
    session_state.line_out = line_out;
    session_state.line_anchor_x = 320.0f;
    session_state.line_anchor_y = 520.0f;
  }

  quill_test::ScratchFolder folder_;
};
