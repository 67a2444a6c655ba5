// The add-on exchange's entries from the advanced options menu, and the one way its
// screens ask the player for an archive.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The export choices, sized as the menu opens: 24 member bytes, then one byte per bait,
// species, float, ledger and venue of the catalogues, then the two export choices
// (tools/addon_export.h lays them out).
extern std::vector<uint8_t> export_selections;

// Clears the export choices and sizes them for the catalogues as they stand.
void export_selections_reset();
// The export options screen.
void export_draw_options();
// The import of an add-on archive.
void import_run();

// Asks the file selector for an archive: the chosen path (valid until the next ask), or
// null when cancelled. The path may lie outside the game folder: the resolver lets the
// chosen one through (host::chosen_path).
const char* addon_choose_file(const char* title, const char* mask, bool save);
// Answers addon_choose_file instead of the selector when set (the add-on probe).
extern const char* (*addon_choose_file_answer)(const char* title, const char* mask, bool save);

// Called once a progress page ("gsn/archprog.gsn", "gsn/impprog.gsn") is shown, when
// set: the add-on probe holds it there for a screenshot.
extern void (*addon_progress_shown)();

// What the last import did: a line per file and item, and whether it was committed.
extern std::vector<std::string> import_last_lines;
extern int import_last_status;
extern std::string import_last_reason;  // why it was refused or failed
