// The library's environment file "ENVIRON.INF": the folders of fonts, cursors and
// the rest, read once at start-up. Each folder value is used as a prefix exactly as
// written (it ends with its separator); an unset folder reads as an empty prefix.
#pragma once

// Reads "ENVIRON.INF": -1 when it is missing, else the number of unrecognised words.
int env_read_file();
// Reads environment text already in memory (the same rules; used by env_read_file).
int env_parse(const char* data, unsigned long size);

// The folder texts; nullptr while unset.
const char* env_font_dir();
const char* env_cursor_dir();
const char* env_home_dir();
const char* env_icon_dir();
const char* env_image_dir();

// Replace a stored folder with a copy of text (nullptr clears it).
void env_set_font_dir(const char* text);
void env_set_cursor_dir(const char* text);
void env_set_home_dir(const char* text);
void env_set_icon_dir(const char* text);
void env_set_image_dir(const char* text);

// A folder as a prefix: the folder text, or "" while unset.
inline const char* env_prefix(const char* dir) { return dir ? dir : ""; }
