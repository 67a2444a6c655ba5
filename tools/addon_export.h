// Export of add-ons: the chosen members, catalogue items, species, records and fish
// behaviour files, with every file they depend on, written into one archive. Catalogue
// items travel as item files (tools/addon_items.h) made in memory and stored under
// "temp/"; pictures, pages, peg files and sounds travel under their own names.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

// The choices of export_selections (tools/addon_seams.h), laid out by the catalogues:
// 24 member slots, then the baits (by section number), species (by name), floats,
// ledgers and venues, then the records and the fish behaviour choice.
struct ExportLayout {
  int baits = 0, species = 0, floats = 0, ledgers = 0, venues = 0;
  int bait_at() const;
  int species_at() const { return bait_at() + baits; }
  int float_at() const { return species_at() + species; }
  int ledger_at() const { return float_at() + floats; }
  int venue_at() const { return ledger_at() + ledgers; }
  int records_at() const { return venue_at() + venues; }
  int fish_ai_at() const { return records_at() + 1; }
  int size() const { return fish_ai_at() + 1; }
};
ExportLayout export_layout();
// The bait section numbers in selection order (ascending).
int export_bait_section(int position);
// Whether anything at all is chosen.
bool export_anything_selected();

// The name an archive is written under: none gets ".JAR", another extension "JAR"
// ("a" -> "a.JAR", "a.txt" -> "a.JAR", "a.Jar" kept).
std::string export_archive_name(std::string_view name);

// Writes the chosen things into an archive: 1 written; 0 when the player declined to
// write over an existing file, or the archive cannot be made or written.
int export_write_archive(const char* name);

// The item writers (each with the item's number) and the other steps.
int export_write_member(int slot);
int export_write_venue(int venue);
int export_write_float(int n);
int export_write_ledger(int n);
int export_write_bait(int n);
int export_add_species(int position);
int export_write_records();
int export_add_fish_ai();

// The page collector: a page and every page its buttons lead to, with their pictures.
void export_add_pages(const char* page);
int export_queue_page(const char* name);  // 1 queued, 0 stored, queued or seen already
int export_scan_page(FILE* page);         // one command: 2 at the page's end, else 1
