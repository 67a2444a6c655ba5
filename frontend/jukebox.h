// The jukebox: a dialog of the DOS program that plays the FM songs listed in
// inf/music.ini (title, author and date of the one playing, the eleven voices' levels
// as bars, Last song / Next song / Music on-off / Close). Nothing in the game's menus
// opens it; tools and tests do.
#pragma once

#include <string>

constexpr const char* kMusicList = "inf/music.ini";

// The dialog until Close; the screen under it is put back.
void jukebox_show();
// Songs in the list: [Header] Songs, 0 when missing or not a number, at most 32767.
int jukebox_song_count();
// Key of section Song(n) ("File", "Name"); "<None>" when missing.
std::string jukebox_song_key(int song, const char* key);
// The value boxes of the current song.
void jukebox_draw_song();
// Loads song n's file (the one before freed): 1 loaded, 0 not.
int jukebox_play_song(int song);
