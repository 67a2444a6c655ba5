/*
 * Shortens the line by one reeling step, sized by the style or by the fight, and keeps a single
 * reel sound going across steps.
 */
#include "session/landing_reel.h"

#include "lib/game_settings.h"
#include "lib/sound.h"
#include "session/landing_fight.h"
#include "session/session_seams.h"
#include "session/session_state.h"
#include "session/sound_effects.h"

void landing_reel_in(SpeciesRecord* species, int32_t weight) {
  SessionState& s = session_state;
  float step;
  if (!species) step = session_style() == STYLE_SPINNING ? drag_setting : 0.75f;
  else step = landing_fish_reel_step(species, weight);
  s.line_out -= step;
  // A new sound starts when none was started or the last one has ended, and line_out is recorded
  // at that moment.
  if (reel_voice == -1 || snd_voice_active(reel_voice) != 1) {
    reel_voice = session_play_effect("reel");
    reel_start_line_out = s.line_out;
  }
}

void landing_stop_reel_sound() {
  if (reel_voice != -1 && snd_voice_active(reel_voice) == 1) snd_stop(reel_voice);
  reel_voice = -1;
}
