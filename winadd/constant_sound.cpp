/*
 * Holds at most one looped voice. Start stops any earlier loop first, so calling it again replaces
 * the sound rather than adding a second one.
 */
#include "winadd/constant_sound.h"

#include <string>

#include "host/files.h"
#include "lib/game_settings.h"
#include "lib/ini.h"
#include "lib/sound.h"
#include "session/sound_effects.h"
#include "winadd/sound_settings.h"
#include "world/venue.h"

namespace {

SoundVoice g_constant_voice = -1;

}  // namespace

void winadd_constant_sound_start() {
  winadd_constant_sound_stop();
  if (sound_settings.constant_sounds_on == 0) return;
  const int k = settings_checked_match_kind();
  const int venue = game_settings.match_venue[k], peg = game_settings.match_peg[k];
  const std::string sound = venue_get_peg_key(peg, venue, "csound", "<NONE>");
  // When the peg's name is a placeholder (the default here is "<NONE>"), nothing loops and the
  // voice stays -1 from the stop above.
  if (host::is_placeholder_name(sound)) return;
  const int volume = ini_to_int(venue_get_peg_key(peg, venue, "csoundv", "0").c_str());
  g_constant_voice = winadd_play_sample_looped(sound, volume, 0);
}

void winadd_constant_sound_stop() {
  if (g_constant_voice >= 0) snd_stop(g_constant_voice);
  g_constant_voice = -1;
}
