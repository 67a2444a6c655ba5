// The not-yet-built parts the session calls, in building order. Each body says what
// fills it; see session_seams.h.
#include "session/session_seams.h"

#include "world/species.h"

// --- Groundbait: filled by groundbait (catapult, marker, ring, grid stamps).
void groundbait_clear_marker() {}
int groundbait_land() { return 0; }
void groundbait_fire_catapult() {}

// --- Ledger bite indicators, rod-tip and lure bites: filled by that work. Until
// then the ledger, fly and spinning get no bites (session_check_bites asks
// session_style_has_bites first), so these are never reached.
int indicator_run_bite(SpeciesRecord*, int32_t, bool) { return -1; }
int tip_run_bite(SpeciesRecord*, int32_t, bool) { return -1; }
int lure_run_bite(SpeciesRecord*, int32_t, bool) { return -1; }
bool session_style_has_bites(int style) { return style == 0; }

// --- Session diagnostics file: filled by the diagnostics (session.dat).
void session_write_diagnostics() {}

// --- Ledgers and bite indicators: filled by the ledger and indicator work.
void indicator_load_graphics(int) {}
void indicator_free_graphics(int) {}
void indicator_draw(int, int) {}
int indicator_update() { return 0; }
int ledger_flow_step() { return 0; }
void indicator_draw_entry_point(float, float) {}
void ledger_draw_in_flight(float, float, int) {}

// --- Rod-tip, fly and spinning bites: filled by that work (the lure's depth).
int tackle_update_lure_depth(bool) { return 1; }

// --- Ambient sounds: filled by the venue's ambient sounds (the fish pictures are in
// session/fish_pictures.cpp).
int scene_load_ambient(int, int) { return 20; }
int scene_play_ambient() { return 0; }
void scene_stop_ambient() {}

// --- Scene effects: filled by the scene effects (frost, rings, streaks, flakes).
void scene_apply_snow_cover(ImageRecord*) {}
void scene_start_rings(int) {}
void scene_start_streaks(int) {}
void scene_redraw_rings() {}
void scene_redraw_streaks(int) {}
void scene_step_rings() {}
void scene_step_streaks(int, int) {}

// --- Tackle box: filled by the tackle selection screen.
void tacklebox_show() {}

// --- Diagnostic screens: filled by the developer screens.
void diag_show_average_catch() {}
void diag_show_baits() {}
void diag_show_depths() {}
void diag_show_months() {}
void diag_show_times() {}
void diag_show_weather() {}
void diag_show_features() {}

// --- The Windows program's session steps: filled by the Windows additions (rods and
// reels, poles, sound and control settings, the introduction, the depth gauge).
void intro_show_first_time() {}
void rod_load_record() {}
void reel_load_record() {}
void winadd_set_session_mouse_divisor() {}
void winadd_reset_mouse_divisor() {}
void winadd_start_constant_sound() {}
void winadd_stop_constant_sound() {}
void winadd_update_depth_gauge() {}
void pole_place_rig() {}
bool winadd_fishing_sounds_on() { return true; }
