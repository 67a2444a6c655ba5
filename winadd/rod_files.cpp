/*
 * Finds the rod and reel files on disk, matches them against the saved references and reads the
 * chosen one into current_rod or current_reel. Each public rod or reel function is a thin wrapper
 * that binds the shared helpers to either the rod globals or the reel globals. A load follows a
 * fixed order. The scan builds a sorted list of paths, find sets the index from the saved REF, the
 * keys are read from the entry at that index, and the list is then freed and nulled. Every key
 * read goes through tackle_file_key, so a null path, as from an empty list, yields each key's
 * default.
 */
#include "winadd/rod_files.h"

#include <algorithm>
#include <cfloat>
#include <cstdlib>
#include <cstring>

#include "host/files.h"
#include "lib/font.h"
#include "lib/gfx.h"
#include "lib/ini.h"
#include "session/tackle_records.h"
#include "winadd/equipment.h"

// These globals are shared by the scan, find, store and draw calls. Each list is null whenever it
// is not in use.
StringList* rod_files = nullptr;
StringList* reel_files = nullptr;
int16_t rod_file_count = 0, reel_file_count = 0;
int32_t rod_index = 0, reel_index = 0;

namespace {

constexpr const char* kSection = "TACKLE";
constexpr const char* kNoRef = "[None]";
constexpr uint16_t kFieldWhite = gfx_rgb(31, 31, 31), kFieldLight = gfx_rgb(12, 12, 12),
                   kFieldDark = gfx_rgb(28, 28, 28);

// The files of a folder with the extension .tkl (any case), pushed on the front as they
// are found and sorted when more than one.
int16_t scan(const char* folder, StringList*& list, int16_t& count) {
  // A rescan frees the previous list first, so one kind never has two lists alive.
  strlist_free(list);
  list = nullptr;
  count = 0;
  for (const std::string& name : host::list_dir(folder)) {
    // Only the last four characters are compared, ignoring case, so "x.TKL" passes and any name
    // shorter than four characters is skipped.
    if (name.size() < 4 || !host::iequals(std::string_view(name).substr(name.size() - 4), ".tkl")) continue;
    // The count is an int16_t, so the scan stops at 32767 entries rather than let it wrap.
    if (count == INT16_MAX) break;
    const std::string path = std::string(folder) + "/" + name;
    StringList* head = strlist_push(list, path.c_str());
    // When a push fails, the list built so far is kept and its count still matches it.
    if (!head) break;
    list = head;
    ++count;
  }
  // Pushing on the front leaves the entries in reverse order of discovery, so the sort is what
  // gives a fixed order. Zero or one entries need no sort.
  if (count > 1) list = strlist_sort(list);
  return count;
}

std::string ref_of(const char* path) { return tackle_file_key(path, "REF", kNoRef); }

// The first matching entry wins, so a file that repeats an earlier REF is never found. No match
// falls back to index 0, and an empty list gives 0 as well.
int16_t find(const StringList* list, int16_t count, const char* saved, int32_t& index) {
  for (int16_t i = 0; i < count; ++i) {
    const char* path = strlist_nth(list, i);
    if (path && tackle_reference_matches(saved, ref_of(path))) {
      index = i;
      return i;
    }
  }
  index = 0;
  return 0;
}

void store(const StringList* list, int32_t index, char* saved) {
  const char* path = strlist_nth(list, int(index));
  if (!path) return;
  const std::string ref = ref_of(path);
  // Zeroing first keeps a shorter REF NUL-padded. A REF of kRefSize bytes or more fills the field
  // with no terminator, which tackle_reference_matches allows for.
  std::fill_n(saved, kRefSize, '\0');
  std::copy_n(ref.data(), std::min(ref.size(), kRefSize), saved);
}

int16_t whole(const char* path, const char* key, const char* default_value) {
  return int16_t(ini_to_int(tackle_file_key(path, key, default_value).c_str()));
}

float decimal(const char* path, const char* key, const char* default_value) {
  // strtod gives 0 for text that is not a number.
  const double v = std::strtod(tackle_file_key(path, key, default_value).c_str(), nullptr);
  // NaN compares unequal to itself and std::clamp cannot order it, so it is passed through before
  // the clamp.
  if (!(v == v)) return float(v);  // not a number stays so
  // A value beyond float's range, such as 1e300, becomes FLT_MAX (or -FLT_MAX) instead of an
  // infinity.
  return float(std::clamp(v, double(-FLT_MAX), double(FLT_MAX)));
}

int16_t colour(const char* path, const char* key, const char* default_value) {
  // The key holds a 5-5-5 colour as a decimal number. Its low 16 bits are converted to the
  // screen's pixel format.
  return int16_t(pixel_from_555(uint16_t(whole(path, key, default_value))));
}

void copy_sound(char* out, const std::string& text) {
  // The text is cut to leave room for the terminator, so out always ends in NUL.
  const size_t n = std::min(text.size(), size_t(kReelSoundSize - 1));
  std::copy_n(text.data(), n, out);
  out[n] = '\0';
}

void draw_name(const StringList* list, int32_t index, int box_y, const char* fallback, DrawTarget target) {
  const char* path = strlist_nth(list, int(index));
  if (!path) return;
  // The box runs 18 pixels down from box_y, so the rod's box at 165 and the reel's at 215 do not
  // overlap.
  gfx_draw_button_face(190, box_y, 450, box_y + 18, kFieldWhite, kFieldLight, kFieldDark, target);
  const std::string name = tackle_file_key(path, "NAME", fallback);
  font_select("tm15");
  font_draw_shadowed(194, box_y + 2, gfx_rgb(20, 20, 20), 0, 1, target, name.c_str());
}

}  // namespace

std::string tackle_file_key(const char* path, const char* key, const char* default_value) {
  // A null path comes from strlist_nth on an empty or short list. Returning the default here
  // spares every reader its own check.
  if (!path) return default_value;
  return ini_read_string(kSection, key, default_value, path);
}

// Saved "ABCDEFGHIJ" (all 10 bytes) matches REF "abcdefghijkl", while saved "ABC" matches only a
// REF of exactly "abc", in any case.
bool tackle_reference_matches(const char* saved, const std::string& ref) {
  // strnlen never reads more than kRefSize bytes, so a field with no terminator stays bounded.
  const size_t n = strnlen(saved, kRefSize);
  if (n < kRefSize) return host::iequals(std::string_view(saved, n), ref);
  // A full reference has no terminator: a longer REF was cut to it when saved.
  return ref.size() >= n && host::iequals(std::string_view(saved, n), std::string_view(ref).substr(0, n));
}

// A candidate counts only when no lower index has the same REF (ignoring case), so only the first
// file of each REF can be stepped to. For REFs A, B, A, C: from 1 forward, index 2 repeats index 0
// and 3 is returned. From 3 backward, 2 is skipped and 1 is returned. Each candidate rereads the
// REFs of every entry before it.
int32_t tackle_next_distinct(const StringList* files, int32_t index, int direction) {
  const int count = strlist_count(files);
  for (int32_t j = index + direction; j >= 0 && j < count; j += direction) {
    const std::string ref = ref_of(strlist_nth(files, int(j)));
    bool repeats = false;
    for (int32_t i = 0; i < j && !repeats; ++i) repeats = host::iequals(ref_of(strlist_nth(files, int(i))), ref);
    if (!repeats) return j;
  }
  return -1;
}

int16_t rod_scan_files() { return scan("tackle/rods", rod_files, rod_file_count); }
int16_t reel_scan_files() { return scan("tackle/reels", reel_files, reel_file_count); }
int16_t rod_find_current() { return find(rod_files, rod_file_count, saved_rod_ref, rod_index); }
int16_t reel_find_current() { return find(reel_files, reel_file_count, saved_reel_ref, reel_index); }
void rod_store_reference() { store(rod_files, rod_index, saved_rod_ref); }
void reel_store_reference() { store(reel_files, reel_index, saved_reel_ref); }

void rod_free_lists() {
  strlist_free(rod_files);
  strlist_free(reel_files);
  rod_files = reel_files = nullptr;
}

// Every key has a default, so a null path gives a full default record. Fields not read here keep
// what r already held.
void rod_read_record(const char* p, RodRecord& r) {
  r.ela = std::strtod(tackle_file_key(p, "ELA", "1.2").c_str(), nullptr);
  r.blocks = whole(p, "BLOCKS", "10");
  r.bend = decimal(p, "BEND", "2");
  r.length = whole(p, "LENGTH", "200");
  r.max_length = whole(p, "MAXLENGTH", "200");
  r.oby = whole(p, "OBY", "520");
  r.type = whole(p, "TYPE", "1");
  r.taper = whole(p, "TAPER", "200");
  r.cast = whole(p, "CAST", "200");
  r.whip = whole(p, "WHIP", "50");
  r.col1 = colour(p, "COL1", "10432");
  r.col2 = colour(p, "COL2", "13568");
  r.col3 = colour(p, "COL3", "16739");
  r.sections = whole(p, "SECTIONS", "1");
  r.min_sections = whole(p, "MINSEC", "1");
  r.adjust_sections = uint8_t(whole(p, "ADJSEC", "0"));
  r.min_line = whole(p, "MINLINE", "1");
  r.max_line = whole(p, "MAXLINE", "10");
  // A pole's line and elastic come back into the new pole's ranges.
  if (r.type != TACKLE_ROD_AND_REEL) pole_keep_ranges(r);
}

void rod_load_record() {
  rod_scan_files();
  rod_find_current();
  // The index from find is 0 when no REF matched, so the first sorted file is read. With no files
  // the path is null and only defaults are read.
  rod_read_record(strlist_nth(rod_files, int(rod_index)), current_rod);
  // The list is not needed after the read. Freeing and nulling it keeps the rule that lists are
  // null outside their use.
  strlist_free(rod_files);
  rod_files = nullptr;
}

void reel_load_record() {
  reel_scan_files();
  reel_find_current();
  const char* p = strlist_nth(reel_files, int(reel_index));
  ReelRecord& r = current_reel;
  r.cast = whole(p, "CAST", "0");
  r.drag_min = whole(p, "DRAGMIN", "1");
  r.drag_max = whole(p, "DRAGMAX", "10");
  r.drag_adjust = whole(p, "DRAGADJ", "10");
  r.speed_min = decimal(p, "SPDMIN", "0.25");
  r.speed_max = decimal(p, "SPDMAX", "0.75");
  r.speed_adjust = whole(p, "SPDADJ", "10");
  copy_sound(r.reel_sound, tackle_file_key(p, "RSOUND", "sounds/reel.wav"));
  copy_sound(r.drag_sound, tackle_file_key(p, "DSOUND", "sounds/drag.wav"));
  r.reel_sound_volume = whole(p, "RSNDVOL", "60");
  r.drag_sound_volume = whole(p, "DSNDVOL", "60");
  r.stagger = whole(p, "STAGGER", "1");
  // A STAGGER of 0 in the file is stored as 1, so the field is never 0 after a load.
  if (r.stagger == 0) r.stagger = 1;
  r.bale_arm = whole(p, "BALEARM", "1");
  strlist_free(reel_files);
  reel_files = nullptr;
}

void rod_draw_name(DrawTarget target) { draw_name(rod_files, rod_index, 165, "Unknown rod", target); }
void reel_draw_name(DrawTarget target) { draw_name(reel_files, reel_index, 215, "Unknown reel", target); }
