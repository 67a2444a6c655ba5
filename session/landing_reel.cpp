#include "session/landing_reel.h"

#include <algorithm>

#include "lib/edition.h"
#include "lib/game_settings.h"
#include "lib/sound.h"
#include "session/landing_fight.h"
#include "session/session_seams.h"
#include "session/session_state.h"
#include "session/sound_effects.h"
#include "session/tackle_records.h"
#include "session/windows_session_hooks.h"

namespace {

// The Windows reel's sound pitch for its speed: (speed - 0.5) x 6000 above 0.5,
// -(0.5 - speed) x 3000 below, at most 5000 either way.
int reel_pitch(float speed) {
  const float pitch = speed > 0.5f ? (speed - 0.5f) * 6000.0f : -(0.5f - speed) * 3000.0f;
  return int(std::clamp(pitch == pitch ? pitch : 0.0f, -5000.0f, 5000.0f));
}

// The Windows program's reeling: the reel's speed, a turn counted every STAGGER-th
// call, and the reel's own sound looped at its pitch.
void windows_reel_in(SpeciesRecord* species, int32_t weight) {
  SessionState& s = session_state;
  float step = reel_speed;
  if (species && s.slack_ratio <= 1.1f && fight_frames < fight_tire_frames) {
    // Against a fresh fish: the fish's own step (less its 0.05) scaled by the speed.
    step = reel_speed * (landing_fish_reel_step(species, weight) - 0.05f) / 0.5f + 0.05f;
  }
  s.line_out -= step;
  static int32_t calls = 0;
  if (++calls >= std::max<int>(current_reel.stagger, 1)) {
    calls = 0;
    ++reel_turns;
  }
  if (reel_voice == -1 || (snd_voice_active(reel_voice) & SND_STATUS_PLAYING) == 0) {
    reel_voice = winadd_fishing_sounds_on()
                     ? winadd_play_sample_looped(current_reel.reel_sound, current_reel.reel_sound_volume,
                                                 reel_pitch(reel_speed))
                     : -1;
    reel_start_line_out = s.line_out;
  }
}

}  // namespace

void landing_reel_in(SpeciesRecord* species, int32_t weight) {
  if (lib::windows_edition()) {
    windows_reel_in(species, weight);
    return;
  }
  SessionState& s = session_state;
  float step;
  if (!species) step = session_style() == STYLE_SPINNING ? drag_setting : 0.75f;
  else step = landing_fish_reel_step(species, weight);
  s.line_out -= step;
  if (reel_voice == -1 || snd_voice_active(reel_voice) != 1) {
    reel_voice = session_play_effect("reel");
    reel_start_line_out = s.line_out;
  }
}

void landing_stop_reel_sound() {
  const bool playing = lib::windows_edition() ? (snd_voice_active(reel_voice) & SND_STATUS_PLAYING) != 0
                                               : snd_voice_active(reel_voice) == 1;
  if (reel_voice != -1 && playing) snd_stop(reel_voice);
  reel_voice = -1;
}
