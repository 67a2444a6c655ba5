// The tackle screen's entry, its event loop with the tooltips, and what a click on each
// region does.
#include "frontend/tackle_screen.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "frontend/presession.h"
#include "host/files.h"
#include "lib/edition.h"
#include "lib/font.h"
#include "lib/game_settings.h"
#include "lib/gfx.h"
#include "lib/keyboard.h"
#include "lib/markup_page.h"
#include "lib/mouse.h"
#include "lib/platform.h"
#include "lib/pointer_hidden.h"
#include "lib/saved_area.h"
#include "lib/timer.h"
#include "session/scene_ambient.h"
#include "session/session_loop.h"
#include "session/session_state.h"
#include "world/angler_match.h"
#include "world/match_panel.h"
#include "world/weather.h"

TackleScreenLayers real_tackle_screen_layers() {
  TackleScreenLayers l{};
  l.anglers_pass = session_run_other_anglers;
  l.forecast_show = weather_show_forecast;
  l.tournament_box = msgbox_tournament_tackle;
  return l;
}

// The static is built once, from the real functions, on the first call; callers get a reference,
// so a test can swap members and every later call uses the swapped ones.
TackleScreenLayers& tackle_screen_layers() {
  static TackleScreenLayers layers = real_tackle_screen_layers();
  return layers;
}

namespace {

// Shown for a peg or venue click inside a session in the DOS program.
constexpr const char* kNoPanelPage = "gsn/nopdata.gsn";
// How long the pointer rests before a tooltip shows, on the clock clock_read_ticks
// reads: 70 hundredths of the DOS time-of-day clock (13 of its counts), 470 ms in the
// Windows program.
constexpr int32_t kRestDos = 13, kRestWindows = 470;

// Chooses the Windows program's behaviour at each point below: rest time, extra redraws,
// mix-target rules and ignored panel clicks.
bool windows() { return lib::windows_edition(); }

// The pointer is hidden only while the frame is presented, then shown again as the guard leaves
// scope.
void present() {
  PointerHidden hidden;
  screen_present();
}

// The status lines are off while the screen is up, and back as they were on every way
// out of it.
class StatusLinesOff {
 public:
  // The saved value is put back by the destructor on every exit from tacklebox_run, returns and
  // exceptions alike.
  StatusLinesOff() : kept_(session_state.status_lines_on) { session_state.status_lines_on = 0; }
  ~StatusLinesOff() { session_state.status_lines_on = kept_; }
  StatusLinesOff(const StatusLinesOff&) = delete;
  StatusLinesOff& operator=(const StatusLinesOff&) = delete;

 private:
  uint8_t kept_;
};

// The two saved rig areas live while the screen is up.
class RigAreas {
 public:
  RigAreas() = default;
  // Declared in tacklebox_show before the loop runs, so the saved rig areas are freed once the
  // screen closes.
  ~RigAreas() { tacklebox_free_rig_areas(); }
  RigAreas(const RigAreas&) = delete;
  RigAreas& operator=(const RigAreas&) = delete;
};

// The rig (and, in the Windows program, the boxes and the target frames with it) drawn
// again and shown.
void redraw_rig() {
  if (windows()) {
    tacklebox_draw_float_box();
    tacklebox_draw_ledger_box();
    tacklebox_draw_bait_box();
    tacklebox_draw_target_frames();
  }
  tacklebox_draw_line_and_hook();
  present();
}

// The order matters: the background first, then the rig and target frames over it, then one
// present.
void redraw_screen(int outside_session) {
  tacklebox_draw_screen(outside_session);
  tacklebox_draw_line_and_hook();
  tacklebox_draw_target_frames();
  present();
}

// The hover text: a slanted band shading from black to yellow, the text on it.
class Tooltip {
 public:
  // Leaving the loop with a tip up puts the background back.
  ~Tooltip() { remove(); }
  bool shown() const { return bool(saved_); }

  void remove() {
    if (!saved_) return;
    PointerHidden hidden;
    // release() hands the block to the restore, which frees it; saved_ is then empty, so a second
    // remove does nothing.
    screen_restore_rect(0, 0, saved_.release(), RESTORE_AT_SAVED | RESTORE_FREE, DRAW_SCREEN);
  }

  void show(int x, int y, const std::string& text) {
    remove();
    // Empty or "<None>" text (any case) shows nothing and saves no area.
    if (host::iequals(text, "<None>") || text.empty()) return;
    font_select("hlv10");
    int w = font_text_width(1, text.c_str());
    // Rounds an odd width up: 37 becomes 38.
    w += w & 1;
    const int left = tacklebox_tooltip_left(x, w);
    PointerHidden hidden;
    // The saved area is wider and taller than the band and text, so remove() restores all of it.
    saved_.reset(screen_save_rect(left - 18, y - 20, left + w + 28, y + 2, DRAW_SCREEN));
    for (int i = 0; i < 16; ++i)
      screen_hline(left + i, y - i, left + w + 7 + i - 1, uint16_t((2 * i) << 10 | (2 * i) << 5), DRAW_SCREEN);
    // First a dark shadow, then the text in 0x7FFF one pixel right and one lower.
    font_draw_text(left + 15, y - 15, 0, 1, DRAW_SCREEN, text.c_str());
    font_draw_text(left + 16, y - 14, 0x7FFF, 1, DRAW_SCREEN, text.c_str());
  }

 private:
  SavedArea saved_;
};

// The pointer's rest on the clock the tooltip waits by.
class Rest {
 public:
  Rest() { restart(); }
  void restart() {
    start_ = clock_read_ticks();
    tried_ = false;
  }
  // True once, when the pointer has rested long enough.
  bool due() {
    // Once a tip has been tried, nothing more is due until restart(), even if the text was empty.
    if (tried_) return false;
    const int32_t now = clock_read_ticks();
    // Taking the difference in 64 bits keeps a large gap from overflowing.
    const int64_t gone = int64_t(now) - int64_t(start_);
    // A negative gap restarts the wait from now, so the tip still waits a full rest.
    if (gone < 0) {
      start_ = now;  // the clock passed midnight
      return false;
    }
    // For example, in the DOS program a tip is due once 13 counts have passed since the pointer
    // stopped.
    if (gone < (windows() ? kRestWindows : kRestDos)) return false;
    tried_ = true;
    return true;
  }

 private:
  int32_t start_ = 0;
  bool tried_ = false;
};

// The match preparation panel over the screen, until it is closed.
void run_match_panel(int outside_session) {
  venue_draw_match_screen(DRAW_BACK, PANEL_TACKLE);
  present();
  // PANEL_REDRAW repaints the screen under the panel and then the panel itself; PANEL_NOTHING
  // idles; any other code just polls again.
  while (true) {
    mouse_poll();
    const int code = venue_run_match_screen(PANEL_TACKLE);
    if (code == PANEL_CLOSE) break;
    if (code == PANEL_REDRAW) {
      tacklebox_draw_screen(outside_session);
      tacklebox_draw_line_and_hook();
      venue_draw_match_screen(DRAW_BACK, PANEL_TACKLE);
      present();
    } else if (code == PANEL_NOTHING) {
      platform_idle();
    }
  }
  // Repaints the whole screen, which clears the closed panel.
  redraw_screen(outside_session);
}

void show_page(const std::string& page) {
  // Regions with no Desc ignore a right click.
  if (host::iequals(page, "<None>") || page.empty()) return;
  page_view(0, 0, page.c_str(), DRAW_SCREEN);
}

// An arrow button shown pressed until the button is let go.
void press(int region) {
  const TackleRect r = tacklebox_region_rect(region);
  mouse_button_press(r.x1, r.y1, r.x2 - 1, r.y2, GFX_LIGHT, GFX_DARK);
}

void set_target(uint8_t target) {
  // The frames are redrawn at once to show which target is now chosen.
  bait_target = target;
  tacklebox_draw_target_frames();
  present();
}

}  // namespace

int tacklebox_tooltip_left(int x, int width) {
  width += width & 1;
  // For example, x 600 and width 37 (which becomes 38): 638 >= 616, so left is 577; x 5 gives 16.
  const int left = x + width >= 616 ? 615 - width : x;
  return left < 16 ? 16 : left;
}

int tacklebox_screen_loop(int x, int y, int left, int right, int region, int outside_session) {
  (void)x;
  // A right click alone shows the page; with both buttons down, it counts as a left click.
  if (right && !left) {
    show_page(tacklebox_region_page(region));
    return 0;
  }
  if (!left) return 0;
  const bool outside = outside_session != 0;
  bool changed = false, release = false;
  switch (region) {
    case TR_LINE_UP: case TR_LINE_DOWN:
      press(region);
      changed = tacklebox_step_line(region == TR_LINE_UP ? 1 : -1);
      break;
    case TR_HOOK_UP: case TR_HOOK_DOWN:
      press(region);
      // Up moves the hook size by -2, so sizes change two numbers at a time.
      changed = tacklebox_step_hook(region == TR_HOOK_UP ? -2 : 2);
      break;
    case TR_DEPTH:
      // The depth follows the click's row within region 12.
      changed = tacklebox_choose_depth(y);
      break;
    case TR_BOXES_UP: case TR_BOXES_DOWN: {
      press(region);
      // One step pages the float and ledger boxes together; the rig is not redrawn.
      if (tacklebox_page_boxes(region == TR_BOXES_UP ? -1 : 1)) {
        tacklebox_draw_float_box();
        tacklebox_draw_ledger_box();
        present();
      }
      return 0;
    }
    case TR_BAITS_UP: case TR_BAITS_DOWN:
      // One page a click, however long the button is held.
      if (tacklebox_page_baits(region == TR_BAITS_UP ? -1 : 1)) {
        tacklebox_draw_bait_box();
        present();
      }
      mouse_wait_release();
      return 0;
    case TR_FINISH:
      // Returns 1 even if the caller later refuses the finish.
      tacklebox_press_finish();
      return 1;
    case TR_TARGET_MIX:
      // Inside a session in the DOS program, the target cannot switch to the mix.
      if ((outside || windows()) && bait_target == 1) set_target(0);
      return 0;
    case TR_TARGET_HOOK:
      if (bait_target == 0) set_target(1);
      return 0;
    case TR_WEATHER:
      // The forecast draws over the screen, so the whole screen is repainted afterwards.
      tackle_screen_layers().forecast_show();
      redraw_screen(outside_session);
      return 0;
    case TR_PEG: case TR_VENUE:
      if (windows()) return 0;
      // Outside a session, the match panel opens; inside, a fixed page is shown instead.
      if (outside) run_match_panel(outside_session);
      else show_page(kNoPanelPage);
      return 0;
    default:
      if (region >= TR_INDICATOR_FIRST && region <= TR_INDICATOR_LAST) {
        // Region 2..5 gives kind 1..4: region 4 gives kind 3, the bobbin.
        changed = tacklebox_choose_indicator(region - 1);
      } else if (const int f = tacklebox_float_of(region); f >= 0) {
        changed = tacklebox_choose_float(f);
      } else if (const int l = tacklebox_ledger_of(region); l >= 0) {
        changed = tacklebox_choose_ledger(l);
        release = true;
      } else if (const int b = tacklebox_bait_of(region); b >= 0) {
        // Inside a session, a bait click counts only when the hook is the target.
        if (bait_target == 1 || outside) {
          // A copy taken before the choice; the rig is redrawn only if the hook bait, the style or
          // any mix slot differs afterwards.
          const TackleSelection before = tackle_selection;
          tacklebox_choose_bait(b);
          changed = before.hook_bait != tackle_selection.hook_bait ||
                    before.fishing_style != tackle_selection.fishing_style ||
                    !std::equal(std::begin(before.groundbait_mix), std::end(before.groundbait_mix),
                                std::begin(tackle_selection.groundbait_mix));
          // When adding to the mix, the code waits for release, so one click adds one bait.
          release = bait_target == 0;
        }
      } else if (region >= TR_MIX_FIRST && region <= TR_MIX_LAST) {
        if (!outside) return 0;
        // Region 48 is slot 0, and region 55 is slot 7.
        tacklebox_remove_mix_slot(region - TR_MIX_FIRST, outside_session);
        changed = release = true;
      }
      break;
  }
  if (changed) redraw_rig();
  // Waiting after the redraw stops a held button from repeating the action on the next pass.
  if (release) mouse_wait_release();
  return 0;
}

void tacklebox_run(int outside_session) {
  StatusLinesOff status_lines;
  TackleScreenLayers& layers = tackle_screen_layers();
  const bool in_session = outside_session == 0;
  Tooltip tip;
  Rest rest;
  // Starting from the pointer's current place times the first rest from entry.
  int last_x = mouse_x, last_y = mouse_y;
  while (true) {
    // Inside a session, each pass starts a countdown that the pass waits out below, so the loop
    // runs at the timer's pace.
    if (in_session) timer_countdown_start();
    mouse_poll();
    if (in_session) scene_play_ambient();
    // Any movement removes the tip and starts a new rest.
    if (mouse_x != last_x || mouse_y != last_y) {
      last_x = mouse_x;
      last_y = mouse_y;
      tip.remove();
      rest.restart();
    } else if (!tip.shown() && rest.due()) {
      tip.show(mouse_x, mouse_y, tacklebox_region_text(tacklebox_hit_test(mouse_x, mouse_y)));
    }
    if (mouse_left_down || mouse_right_down) {
      tip.remove();
      // A click outside every region does nothing.
      const int region = tacklebox_hit_test(mouse_x, mouse_y);
      const int finished =
          region == TR_NONE
              ? 0
              : tacklebox_screen_loop(mouse_x, mouse_y, mouse_left_down, mouse_right_down, region, outside_session);
      // A click counts as movement, so no tip appears straight after it.
      last_x = mouse_x;
      last_y = mouse_y;
      rest.restart();
      if (finished) {
        // In a tournament inside a session, a style the angler may not use keeps the screen open
        // and shows the box instead.
        const bool refused = settings_checked_match_kind() == MATCH_TOURNAMENT && in_session &&
                             !angler_style_allowed(settings_checked_fishing_style());
        if (!refused) break;
        mouse_hide();
        layers.tournament_box(kTournamentBoxX, kTournamentBoxY);
        mouse_show();
      }
    }
    if (in_session) {
      while (timer_countdown_expired(1) == 0) platform_idle();
      if (!windows()) layers.anglers_pass();
    } else {
      platform_idle();
    }
  }
}

int tacklebox_show(int outside_session) {
  // Kept so the pointer ends in the same state it started in.
  const bool pointer_was_shown = cursor_visible != 0;
  RigAreas areas;
  // The busy pointer shows while the screen is drawn, and "mscur1" replaces it once drawing is
  // done.
  cursor_set("busy");
  kbd_flush();
  tacklebox_draw_screen(outside_session);
  present();
  // Every opening starts with the hook as the bait target.
  bait_target = 1;
  tacklebox_draw_line_and_hook();
  tacklebox_draw_target_frames();
  present();
  cursor_set("mscur1");
  mouse_show();
  tacklebox_run(outside_session);
  // Hidden again only if it was hidden on entry; the result is always 1.
  if (!pointer_was_shown) mouse_hide();
  return 1;
}
