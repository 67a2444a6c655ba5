// The rod and reel files (tackle/rods/*.tkl, tackle/reels/*.tkl): small INI files of
// one section TACKLE. The chosen rod and reel are remembered by their REF (the saved
// references of winadd/equipment.h) and read into current_rod and current_reel
// (session/tackle_records.h).
#pragma once

#include <cstdint>
#include <string>

#include "lib/screen.h"
#include "lib/strlist.h"
#include "session/tackle_records.h"

// Selection state while the lists are built: each entry the file's game path, sorted
// by name ignoring case. The lists are freed after each use and left null.
extern StringList* rod_files;
extern StringList* reel_files;
extern int16_t rod_file_count, reel_file_count;
extern int32_t rod_index, reel_index;

// Builds the list and its count.
int16_t rod_scan_files();
int16_t reel_scan_files();
// The index of the first entry whose REF (default "[None]") matches the saved
// reference ignoring case, 0 when none does. A saved reference of a full 10 bytes (no
// terminator) matches a longer REF that starts with it.
int16_t rod_find_current();
int16_t reel_find_current();
// The REF of the entry at the current index into the saved reference (cut to 10 bytes,
// NUL-padded).
void rod_store_reference();
void reel_store_reference();
// Scan, find, read the keys into the record, free the list. With no file every key
// takes its default; the rod's elastic, pole line and reserved bytes are kept.
void rod_load_record();
void reel_load_record();
// The rod keys of one file (null: every key its default) into a record, as
// rod_load_record reads them.
void rod_read_record(const char* path, RodRecord& r);
// The current entry's NAME in its box on the target (nothing without an entry).
void rod_draw_name(DrawTarget target);
void reel_draw_name(DrawTarget target);
// Frees both lists.
void rod_free_lists();

// A key of a tackle file (section TACKLE), as text.
std::string tackle_file_key(const char* path, const char* key, const char* default_value);
// The next entry from `index` in `direction` (+1 or -1) whose REF repeats no earlier
// entry's, or -1 when there is none.
int32_t tackle_next_distinct(const StringList* files, int32_t index, int direction);
// Whether a saved reference (10 bytes, NUL-padded) matches a REF.
bool tackle_reference_matches(const char* saved, const std::string& ref);
