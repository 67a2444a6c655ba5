// Preparing the competitors when a match session starts, and finishing them at its end.
#include <memory>
#include <string>

#include "lib/font.h"
#include "lib/game_settings.h"
#include "lib/gfx.h"
#include "lib/image.h"
#include "lib/pointer_hidden.h"
#include "lib/screen.h"
#include "world/angler_match.h"
#include "world/angler_work.h"
#include "world/catch_list.h"
#include "world/fishai.h"
#include "world/records.h"
#include "world/species.h"
#include "world/venue.h"

namespace {

constexpr int kBarX = 172, kBarY1 = 222, kBarY2 = 239, kBarWidth = 297;

// The box, on the back buffer, shown whole.
void draw_progress_box() {
  if (!screen_has_back_buffer()) return;
  gfx_draw_button_face(150, 175, 490, 270, 0x5AD6, 0x739C, 0x318C, DRAW_BACK);
  img_tile(152, 177, 489, 269, "graphics/marsh.pcx", DRAW_BACK);
  font_select("tm20");
  font_draw_title(169, 190, DRAW_BACK, "Preparing match - Please wait");
  gfx_draw_button_face(170, 220, 470, 240, 0x5294, 0, 0x5294, DRAW_BACK);
  img_tile(kBarX, kBarY1, 469, kBarY2, "graphics/brick.pcx", DRAW_BACK);
  PointerHidden hidden;
  screen_present();
}

// Peg d of p done: its share of the bar, shown by its rows.
void show_progress(int d, int pegs) {
  if (!screen_has_back_buffer()) return;
  const int w = int(double(kBarWidth) / pegs);
  gfx_fill_rect(kBarX + w * (d - 1), kBarY1, kBarX + w * d, kBarY2, 0x0100, DRAW_BACK);
  PointerHidden hidden;
  screen_present_rows(kBarY1, kBarY2);
}

bool runs_computer_anglers() { return angler_session.net_role != NET_ROLE_CLIENT; }

struct SpeciesListFree {
  void operator()(SpeciesRecord* head) const { species_free_list(head); }
};

}  // namespace

int angler_prepare_match(int kind) {
  if (kind < 0 || kind >= kMatchKinds) kind = MATCH_PRACTICE;
  if (kind == MATCH_TOURNAMENT) {
    angler_read_tournament_rules();
    // The pre-session screen told the player that every species counts.
    angler_settle_tournament_target();
  }
  draw_progress_box();
  angler_forget_bait_table();  // read afresh for this match
  const int venue = game_settings.match_venue[kind];
  const int player_peg = game_settings.match_peg[kind];
  const int pegs = venue_peg_count(venue);
  prepared_peg_count = int16_t(pegs);
  // The species files are read once for the whole field, at the first angler, and each
  // angler is given its own copy (its venue's updates change its list alone); the last
  // angler takes the list read.
  std::unique_ptr<SpeciesRecord, SpeciesListFree> species;
  bool species_read = false;
  int last_angler_peg = 0;
  for (int d = 1; d <= pegs; ++d)
    if (d != player_peg && angler_find_by_peg(game_settings.competitor_lists[kind], d)) last_angler_peg = d;
  for (int d = 1; d <= pegs; ++d) {
    if (d == player_peg) continue;
    if (PegAnglerState* c = angler_find_by_peg(game_settings.competitor_lists[kind], d)) {
      species_free_list(c->species);
      c->target = nullptr;
      c->species = nullptr;
      if (!species_read) {
        species.reset(species_load_all());
        species_read = true;
      }
      c->species = d == last_angler_peg ? species.release() : species_copy_list(species.get());
      c->busy_ticks = 0;
      if (runs_computer_anglers()) species_apply_venue_updates(c->species, venue, d);
      if (!c->human) angler_plan_tactics(c);
      angler_clear_catches(c);
      c->fishing = 0;
      c->ticks_since_cast = c->ticks_since_bite = 0;
      c->spot = 0;
      records_free_list(c->peg_records);
      c->peg_records = records_load_file(records_peg_file(venue, d).c_str());
    }
    show_progress(d, pegs);
  }
  return pegs + 1;
}

void angler_finish_match(int kind) {
  if (kind < 0 || kind >= kMatchKinds) kind = MATCH_PRACTICE;
  const int venue = game_settings.match_venue[kind];
  const int player_peg = game_settings.match_peg[kind];
  for (PegAnglerState* c = game_settings.competitor_lists[kind]; c; c = c->next) {
    if (c->peg == player_peg) continue;
    catch_free_list(c->catches);
    c->catches = nullptr;
    records_save_file(records_peg_file(venue, c->peg).c_str(), c->peg_records);
    records_free_list(c->peg_records);
    c->peg_records = nullptr;
    // Freed on every PC: a client's lists were loaded at preparation too.
    species_free_list(c->species);
    c->species = nullptr;
    c->target = nullptr;
  }
}
