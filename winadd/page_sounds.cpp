/*
 * Plays a help page's named sound at volume 100, except when help sounds are switched off or the
 * page gives no path.
 */
#include "winadd/page_sounds.h"

#include "lib/markup_page.h"
#include "session/sound_effects.h"
#include "winadd/sound_settings.h"

void winadd_play_page_sound(const char* path) {
  if (sound_settings.help_sounds_on == 0 || !path) return;
  sfx_play(path, 100);
}

void winadd_install_page_sounds() { page_sound_hook = winadd_play_page_sound; }
