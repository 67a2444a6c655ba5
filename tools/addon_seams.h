// The add-on exchange's entries from the advanced options menu. No-ops until the import
// and export screens are built (their work replaces the bodies in addon_seams.cpp).
#pragma once

#include <cstdint>
#include <vector>

// The export choices, sized as the menu opens: 24 member bytes, then one byte per bait,
// species, float, ledger and venue of the catalogues, then the two export choices.
extern std::vector<uint8_t> export_selections;

// Clears the export choices and sizes them for the catalogues as they stand.
void export_selections_reset();
// The export options screen.
void export_draw_options();
// The import of an add-on archive.
void import_run();
