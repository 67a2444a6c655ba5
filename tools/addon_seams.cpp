// The add-on exchange's entries: filled by the import and export work.
#include "tools/addon_seams.h"

#include "lib/game_settings.h"
#include "session/float_catalogue.h"
#include "session/ledger_catalogue.h"
#include "world/bait.h"
#include "world/species.h"
#include "world/venue.h"

std::vector<uint8_t> export_selections;

void export_selections_reset() {
  const size_t bytes = size_t(kMemberSlots) + size_t(bait_count()) + size_t(species_count(species_catalogue)) +
                       size_t(float_count()) + size_t(ledger_count()) + size_t(venue_count()) + 2;
  export_selections.assign(bytes, 0);
}

// --- Export: filled by the export options screen.
void export_draw_options() {}

// --- Import: filled by the add-on import.
void import_run() {}
