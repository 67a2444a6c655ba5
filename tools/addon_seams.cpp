// The add-on exchange's entries: the export choices and the archive's file selector.
#include "tools/addon_seams.h"

#include "host/files.h"
#include "lib/file_selector.h"
#include "lib/game_settings.h"
#include "session/float_catalogue.h"
#include "session/ledger_catalogue.h"
#include "world/bait.h"
#include "world/species.h"
#include "world/venue.h"

std::vector<uint8_t> export_selections;
const char* (*addon_choose_file_answer)(const char* title, const char* mask, bool save) = nullptr;
void (*addon_progress_shown)() = nullptr;
std::vector<std::string> import_last_lines;
int import_last_status = -1;
std::string import_last_reason;

void export_selections_reset() {
  const size_t bytes = size_t(kMemberSlots) + size_t(bait_count()) + size_t(species_count(species_catalogue)) +
                       size_t(float_count()) + size_t(ledger_count()) + size_t(venue_count()) + 2;
  export_selections.assign(bytes, 0);
}

const char* addon_choose_file(const char* title, const char* mask, bool save) {
  if (addon_choose_file_answer) return addon_choose_file_answer(title, mask, save);
  FileSelector* s = filesel_new();
  if (!s) return nullptr;
  s->masks = strlist_push(s->masks, mask);
  s->title = title;
  s->save = save ? 1 : 0;
  const char* path = filesel_run(s);
  filesel_free(s);
  return path;
}
