// The help pages' SOUND lines in the Windows program: the named wave file played at full
// volume while the sound settings' "Help file sounds" switch is on. The Windows entry
// points the page reader's hook (page_sound_hook, lib/markup_page.h) here.
#pragma once

void winadd_play_page_sound(const char* path);
void winadd_install_page_sounds();
