#include "tools/addon_export.h"

#include <algorithm>
#include <cstring>
#include <set>
#include <span>
#include <vector>

#include "host/files.h"
#include "lib/edition.h"
#include "lib/gfx.h"
#include "lib/ini.h"
#include "lib/markup_page.h"
#include "lib/markup_reader.h"
#include "lib/member_info.h"
#include "lib/member_table.h"
#include "lib/mouse.h"
#include "lib/pointer_hidden.h"
#include "lib/saved_area.h"
#include "lib/screen.h"
#include "session/float_catalogue.h"
#include "session/hud_yes_no.h"
#include "session/ledger_catalogue.h"
#include "tools/addon_items.h"
#include "tools/addon_seams.h"
#include "tools/jar_archive.h"
#include "world/bait.h"
#include "world/records.h"
#include "world/species.h"
#include "world/venue.h"

// Bait selection flags sit right after the kMemberSlots member flags.
int ExportLayout::bait_at() const { return kMemberSlots; }

// Counts are read from the catalogues on each call, so the layout follows whatever is loaded now.
ExportLayout export_layout() {
  ExportLayout l;
  l.baits = bait_count();
  l.species = species_count(species_catalogue);
  l.floats = float_count();
  l.ledgers = ledger_count();
  l.venues = venue_count();
  return l;
}

// Maps a bait's list position to its section number by sorting the catalogue's index values. With
// indexes {7, 2, 5}, position 0 gives 2 and position 2 gives 7; a position outside the list gives
// -1.
int export_bait_section(int position) {
  std::vector<int> sections;
  for (const BaitRecord& b : bait_catalogue) sections.push_back(b.index);
  std::sort(sections.begin(), sections.end());
  return position >= 0 && size_t(position) < sections.size() ? sections[size_t(position)] : -1;
}

bool export_anything_selected() {
  return std::any_of(export_selections.begin(), export_selections.end(), [](uint8_t b) { return b != 0; });
}

// "save" becomes "save.JAR". A dot before the last slash is not an extension, so "a.b/save"
// becomes "a.b/save.JAR". "x.jar" in any case is kept, and "x.zip" becomes "x.JAR".
std::string export_archive_name(std::string_view name) {
  std::string out(name);
  const size_t slash = out.find_last_of("/\\");
  const size_t dot = out.rfind('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return out + ".JAR";
  if (host::iequals(std::string_view(out).substr(dot + 1), "jar")) return out;
  return out.substr(0, dot + 1) + "JAR";
}

namespace {

// A value counts as absent when its trimmed form is a placeholder name.
bool none(std::string_view value) { return host::is_placeholder_name(item_trimmed(value)); }

// Returns 0 without touching the archive for a placeholder name.
int add(const std::string& file, int32_t rule = 0) { return none(file) ? 0 : jar_add_file(file.c_str(), rule); }

// --- The page collector's to-do list ----------------------------------------------------
constexpr size_t kPageNameMax = 512;
std::vector<std::string> g_todo;  // newest last
std::set<std::string> g_seen;     // every page queued in this export, lower case, "/" separators

// Lower case with backslashes turned to slashes, so "Pages\Intro.GSN" and "pages/intro.gsn" are
// one page.
std::string page_key(std::string_view name) {
  std::string key;
  for (char c : name) key += c == '\\' ? '/' : host::ascii_lower(c);
  return key;
}

}  // namespace

// Returns 1 only when the page is newly queued. A null, placeholder or over-long name, a page
// already in the archive, or one already queued in this export gives 0.
int export_queue_page(const char* name) {
  if (!name || none(name) || std::strlen(name) > kPageNameMax || jar_find(name) == 1) return 0;
  if (!g_seen.insert(page_key(name)).second) return 0;
  g_todo.emplace_back(name);
  return 1;
}

// Returns 2 at the end of the page so the caller's loop stops, and 1 otherwise. Wallpapers and
// graphics go into the archive as soon as they are read.
int export_scan_page(FILE* page) {
  PageCommand cmd;
  page_read_command(page, lib::windows_edition(), cmd);
  switch (cmd.op) {
    case PAGE_OP_EOF:
    case PAGE_OP_END:
      return 2;
    case PAGE_OP_WALLPAPER:
    case PAGE_OP_PUTGRAPHIC:
      add(cmd.text);
      return 1;
    case PAGE_OP_BUTTON:
      // Targets in brackets are the viewer's own actions ([Close], [DISP]), no pages.
      if (!cmd.text.empty() && cmd.text.front() != '[') export_queue_page(cmd.text.c_str());
      return 1;
    default:
      return 1;
  }
}

// The to-do list is used as a stack, so pages are walked depth first. Each page is added after its
// scan, so its graphics enter before it. A page that cannot be opened is skipped but stays in the
// seen set, so it is not tried again.
void export_add_pages(const char* page) {
  if (!export_queue_page(page)) return;
  while (!g_todo.empty()) {
    const std::string name = std::move(g_todo.back());
    g_todo.pop_back();
    FILE* f = host::open_file(name, "rb");
    if (!f) continue;
    while (export_scan_page(f) != 2) {
    }
    std::fclose(f);
    jar_add_file(name.c_str(), 0);
  }
}

namespace {

int add_item(const std::string& name, ItemWriter& w) { return jar_add_bytes(name, w.bytes(), 0); }

long number(const char* text) { return ini_to_int(text); }

}  // namespace

// Writes the slot, the name padded to kMemberNameSize, the level and each switch. strnlen keeps
// the name inside its field even without a terminator. The .inf and .rec files go in only when
// readable; the result reports the .dat record alone.
int export_write_member(int slot) {
  if (slot < 0 || slot >= kMemberSlots) return 0;
  const MemberRecord& m = member_table[size_t(slot)];
  ItemWriter w;
  w.i16(slot);
  w.fixed(std::string_view(m.name, strnlen(m.name, sizeof m.name)), kMemberNameSize);
  w.i16(m.level);
  for (int16_t s : m.switches) w.i16(s);
  const std::string base = "temp/mem" + std::to_string(slot);
  const int added = add_item(base + ".dat", w);
  for (const auto& [from, to] : {std::pair{member_info_file(slot), base + ".inf"},
                                 std::pair{record_book_member_file(slot), base + ".rec"}})
    if (auto bytes = host::read_file(from, kJarMaxBytes)) jar_add_bytes(to, *bytes, 0);
  return added;
}

// Returns 0 for a venue without a REF, -1 when its record cannot be stored, and 1 otherwise. The
// values are, in order: Name, the Desc page, the Pegdir, Fish and Records files, the Tourn file,
// Creator and Date. All eight are written as strings after the REF and the peg count.
int export_write_venue(int venue) {
  const std::string ref = venue_get_key(venue, "REF", "<None>");
  if (none(ref)) return 0;
  ItemWriter w;
  w.fixed(ref, 14);
  w.i16(number(venue_get_key(venue, "Pegs", "0").c_str()));
  struct Key {
    const char* key;
    const char* fallback;
  };
  static constexpr Key kKeys[] = {{"Name", "Unknown name"}, {"Desc", "<None>"},    {"Pegdir", "<None>"},
                                  {"Fish", "<None>"},       {"Records", "<None>"}, {"Tourn", "<None>"},
                                  {"Creator", "Unknown"},   {"Date", "Unknown"}};
  std::string value[8];
  for (int k = 0; k < 8; ++k) value[k] = venue_get_key(venue, kKeys[k].key, kKeys[k].fallback);
  if (!none(value[1])) export_add_pages(value[1].c_str());
  for (int k : {2, 3, 4}) add(value[k]);
  if (!none(value[5])) {
    add(value[5]);
    // The count comes from the Tourn file's Header section and is held to 0-999.
    const int tournaments = std::clamp(ini_to_int(ini_read_string("Header", "tournaments", "0", value[5].c_str())), 0, 999);
    for (int t = 1; t <= tournaments; ++t) {
      const std::string desc = venue_get_tournament_key(venue, t, "DESC", "<None>");
      if (!none(desc)) export_add_pages(desc.c_str());
    }
  }
  for (const std::string& v : value) w.string(v);
  // The venue record is stored before any peg files; if storing it fails, the venue stops here
  // with -1.
  if (add_item("temp/ven" + std::to_string(venue) + ".dat", w) != 1) return -1;
  const int pegs = venue_peg_count(venue);
  for (int peg = 1; peg <= pegs; ++peg) {
    auto key = [&](const char* k) { return venue_get_peg_key(peg, venue, k, "<None>"); };
    if (const std::string desc = key("DESC"); !none(desc)) export_add_pages(desc.c_str());
    for (const char* k : {"PIC", "DATA", "RECORDS", "FISHPOP"}) add(key(k));
    if (const std::string sound = key("SOUND"); !none(sound)) {
      add(sound);
      // Sound files are numbered from 1 and read until the first placeholder, at most 999.
      for (int j = 1; j <= 999; ++j) {
        const std::string file = ini_read_numbered("Sound", "File", j, "<None>", sound.c_str());
        if (none(file)) break;
        // The sound loader takes the name as written ("sounds\songbird.wav"); a name
        // without its extension is the ".wav" file of that name.
        if (add(file) != 1 && jar_find(file.c_str()) != 1) add(file + ".wav");
      }
    }
    // "FISH": a folder and a mask such as "*.gaf" in its last five characters.
    if (const std::string fish = key("FISH"); !none(fish) && fish.size() >= 5) {
      const std::string folder = fish.substr(0, fish.size() - 5), mask = fish.substr(fish.size() - 5);
      if (mask[0] == '*' && mask[1] == '.')
        for (const std::string& name : host::list_dir(folder.empty() ? "." : folder))
          if (name.size() > 4 && host::iequals(std::string_view(name).substr(name.size() - 4), mask.substr(1)))
            add(folder + name);
    }
  }
  return 1;
}

namespace {

using NumberKey = std::pair<const char*, const char*>;  // key, default

// A float or a ledger: its numbers, then "Name", "Graphic" and "Desc"; its picture and
// pages go first. Nothing for an item without a name.
int write_tackle_item(const char* section, const char* file, int n, std::span<const NumberKey> numbers,
                      const char* item_prefix) {
  auto get = [&](const char* key, const char* fallback) {
    return std::string(ini_read_numbered(section, key, n, fallback, file));
  };
  const std::string name = get("Name", "<None>");
  if (none(name)) return 0;
  ItemWriter w;
  // Each figure is written as a 16-bit value in table order, with its default when the key is
  // missing; the table order is the record layout.
  for (const auto& [key, fallback] : numbers) w.i16(number(get(key, fallback).c_str()));
  const std::string graphic = get("Graphic", "<None>"), desc = get("Desc", "<None>");
  add(graphic);
  if (!none(desc)) export_add_pages(desc.c_str());
  w.string(name);
  w.string(graphic);
  w.string(desc);
  return add_item(std::string("temp/") + item_prefix + std::to_string(n) + ".dat", w);
}

}  // namespace

int export_write_float(int n) {
  static constexpr NumberKey kNumbers[] = {{"Weight", "1"}, {"Length", "2"},     {"Width", "1"},
                                           {"Bouyant", "50"}, {"Sens", "50"},    {"Shot", "1"},
                                           {"Topcol", "22528"}, {"Black", "1"}, {"Lumin", "0"}};
  return write_tackle_item("Float", FLOAT_CATALOGUE_FILE, n, kNumbers, "flt");
}

int export_write_ledger(int n) {
  static constexpr NumberKey kNumbers[] = {{"Option", "0"}, {"display", "2"}, {"Weight", "1"},
                                           {"splash", "50"}, {"Sens", "50"},  {"type", "1"}};
  return write_tackle_item("Ledger", LEDGER_CATALOGUE_FILE, n, kNumbers, "led");
}

// The REF takes 9 bytes and minsize alone is 32-bit. Both ref and Name are needed, and the result
// is 1 only when the record is stored.
int export_write_bait(int n) {
  auto get = [&](const char* key, const char* fallback) { return std::string(bait_ini_read(key, n, fallback)); };
  const std::string ref = get("ref", "<None>"), name = get("Name", "<None>");
  if (none(ref) || none(name)) return 0;
  ItemWriter w;
  w.fixed(ref, 9);
  w.i16(number(get("Hook X", "0").c_str()));
  w.i16(number(get("Hook Y", "0").c_str()));
  w.i16(number(get("Type", "1").c_str()));
  // 200 marks the long form; the bait flag itself is 0 or 1 (300 would read as the short form).
  w.i16((number(get("hbait", "1").c_str()) != 0 ? 1 : 0) + 200);
  static constexpr std::pair<const char*, const char*> kMiddle[] = {
      {"gbait", "1"}, {"weight", "1"}, {"smell", "50"}, {"sight", "50"}, {"move", "50"}, {"hksize", "20"}, {"art", "0"}};
  for (const auto& [key, fallback] : kMiddle) w.i16(number(get(key, fallback).c_str()));
  w.i32(number(get("minsize", "0").c_str()));
  static constexpr std::pair<const char*, const char*> kTail[] = {
      {"sinkspd", "0"},    {"reelf", "0"},      {"reels", "0"},     {"drop", "0"},       {"still", "0"},
      {"Flytype", "0"},    {"month1-3", "100"}, {"month4-6", "100"}, {"month7-9", "100"}, {"month10-12", "100"},
      {"hour0-5", "100"},  {"hour6-11", "100"}, {"hour12-17", "100"}, {"hour18-23", "100"}};
  for (const auto& [key, fallback] : kTail) w.i16(number(get(key, fallback).c_str()));
  const std::string graphic = get("Graphic", "<None>"), desc = get("Desc", "<None>");
  add(graphic);
  if (!none(desc)) export_add_pages(desc.c_str());
  w.string(name);
  w.string(graphic);
  w.string(desc);
  return add_item("temp/bait" + std::to_string(n) + ".dat", w) == 1 ? 1 : 0;
}

// The result tells only whether the species file itself went in.
int export_add_species(int position) {
  const SpeciesRecord* s = species_at_index(species_catalogue, position);
  if (!s) return 0;
  const int added = add(s->path);
  add(s->GRAPHIC);
  add(s->SMGRAPHIC);
  if (!none(s->DESC)) export_add_pages(s->DESC.c_str());
  return added;
}

// A missing records file gives 0.
int export_write_records() {
  auto bytes = host::read_file("data/records.dat", kJarMaxBytes);
  return bytes ? jar_add_bytes("temp/records.dat", *bytes, 0) : 0;
}

int export_add_fish_ai() {
  // Species chosen by themselves travel with rule 0 in their own step: left out here,
  // where the rule would keep them from a PC that lacks them.
  const ExportLayout l = export_layout();
  // Paths of the species chosen on their own, keyed like pages so case and slash style do not
  // matter.
  std::set<std::string> chosen;
  for (int k = 0; k < l.species; ++k)
    if (size_t(l.species_at() + k) < export_selections.size() && export_selections[size_t(l.species_at() + k)])
      if (const SpeciesRecord* s = species_at_index(species_catalogue, k)) chosen.insert(page_key(s->path));
  int added = 0;
  for (const std::string& name : host::list_dir("fish")) {
    if (name.size() < 4 || !host::iequals(std::string_view(name).substr(name.size() - 4), ".gsf")) continue;
    const std::string path = "fish/" + name;
    if (chosen.count(page_key(path))) continue;
    added += jar_add_file(path.c_str(), JAR_REPLACE_ONLY) == 1;
  }
  return added;
}

namespace {

// The progress page's trough: one column a step, bluer as it goes.
struct Progress {
  // steps must be nonzero, since each step divides by it.
  int steps = 1, done = 0;
  bool shown = false;
  void step() {
    if (shown) {
      const int k = done;
      // At 100 steps, step 50 draws at x = 182 + 276*50/100 = 320 in blue 31*50/100 = 15.
      const int x = 182 + 276 * k / steps;
      gfx_fill_rect(x, 208, x + 2, 220, gfx_rgb(0, 0, 31 * k / steps), DRAW_BACK);
      PointerHidden hidden;
      screen_present_rows(208, 220);
    }
    ++done;
  }
};

}  // namespace

int export_write_archive(const char* chosen) {
  if (!chosen) return 0;
  const std::string name = export_archive_name(chosen);
  // When the picked path was the host's chosen path, that path is updated to the .JAR name.
  if (host::chosen_path() == chosen) host::set_chosen_path(name);
  if (host::resolve_existing(name)) {
    SavedArea question(page_draw(0, 0, "gsn/ovrwrite.gsn", DRAW_BACK));
    if (question) {
      PointerHidden hidden;
      screen_present_rows(question->y, question->y + question->height - 1);
    }
    // Without the question page, the file is overwritten without asking.
    const bool yes = question ? hud_wait_yes_no() == 1 : true;
    if (question) {
      // The rows are taken before release() hands the saved area to screen_restore_rect, which
      // frees it.
      const int top = question->y, bottom = question->y + question->height - 1;
      PointerHidden hidden;
      screen_restore_rect(0, 0, question.release(), RESTORE_AT_SAVED | RESTORE_FREE, DRAW_BACK);
      screen_present_rows(top, bottom);
    }
    if (!yes) return 0;
  }
  if (jar_create(name.c_str()) != 1) return 0;
  cursor_set("busy");
  SavedArea page(page_draw(0, 0, "gsn/archprog.gsn", DRAW_BACK));
  if (page) {
    PointerHidden hidden;
    screen_present_rows(page->y, page->y + page->height - 1);
  }
  if (page && addon_progress_shown) addon_progress_shown();
  const ExportLayout l = export_layout();
  // Pads the flags to the layout size so chosen_at stays in range; new positions are unselected.
  export_selections.resize(size_t(l.size()), 0);
  auto chosen_at = [&](int at) { return export_selections[size_t(at)] != 0; };
  Progress progress{l.floats + l.baits + l.ledgers + l.species + l.venues + 25, 0, bool(page)};
  // Clears the page state so pages queued by an earlier export are not skipped.
  g_seen.clear();
  g_todo.clear();
  for (int slot = 0; slot < kMemberSlots; ++slot) {
    if (chosen_at(slot)) export_write_member(slot);
    progress.step();
  }
  // Records and fish AI share one progress step after the member slots.
  if (chosen_at(l.records_at())) export_write_records();
  if (chosen_at(l.fish_ai_at())) export_add_fish_ai();
  progress.step();
  for (int k = 0; k < l.floats; ++k) {
    if (chosen_at(l.float_at() + k)) export_write_float(k);
    progress.step();
  }
  for (int k = 0; k < l.baits; ++k) {
    // Bait positions are turned into section numbers before writing.
    if (chosen_at(l.bait_at() + k)) export_write_bait(export_bait_section(k));
    progress.step();
  }
  for (int k = 0; k < l.ledgers; ++k) {
    if (chosen_at(l.ledger_at() + k)) export_write_ledger(k);
    progress.step();
  }
  for (int k = 0; k < l.species; ++k) {
    if (chosen_at(l.species_at() + k)) export_add_species(k);
    progress.step();
  }
  for (int k = 0; k < l.venues; ++k) {
    if (chosen_at(l.venue_at() + k)) export_write_venue(k);
    progress.step();
  }
  // The archive is closed even when some items failed, and its result is what the caller gets.
  const int written = jar_close();
  if (page) {
    const int top = page->y, bottom = page->y + page->height - 1;
    PointerHidden hidden;
    screen_restore_rect(0, 0, page.release(), RESTORE_AT_SAVED | RESTORE_FREE, DRAW_BACK);
    screen_present_rows(top, bottom);
  }
  cursor_set("mscur1");
  return written;
}
