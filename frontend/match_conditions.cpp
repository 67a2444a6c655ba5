/*
 * Draws the random conditions of the current match kind once, guarded by that kind's
 * conditions_drawn flag. Single and specimen kinds get a peg and a field on their set venue, and
 * specimen also gets a species. The tournament kind draws venues until one lists tournaments,
 * picks one of them, and reads its month, start hour and length. A month or hour key of 0 is
 * replaced by a random value. Every kind then draws the day's weather.
 */
#include "frontend/match_conditions.h"

#include <algorithm>
#include <string>

#include "lib/game_settings.h"
#include "lib/ini.h"
#include "lib/report.h"
#include "lib/rnd.h"
#include "world/angler_match.h"
#include "world/species.h"
#include "world/venue.h"
#include "world/weather.h"

namespace {

// The kind's peg, from 1 to the venue's Pegs (a venue without pegs gives peg 1), and
// its competitors for that venue and peg in place of the kind's old list.
void draw_peg_and_field(int kind) {
  GameSettings& g = game_settings;
  const int venue = g.match_venue[kind];
  // A venue that reports 0 pegs still gives peg 1, so rnd_int gets at least the range 1..1.
  const int pegs = std::max(venue_peg_count(venue), 1);
  const int peg = rnd_int(1, pegs);
  g.match_peg[kind] = int16_t(peg);
  g.competitor_lists[kind] = angler_build_field(g.competitor_lists[kind], peg, venue);
}

// How many tournaments the venue's tournament file lists (its Header's "tournements").
int tournaments_of(int venue) {
  const std::string file = venue_get_key(venue, "tourn", "0");
  return ini_to_int(ini_read_string("Header", "tournements", "0", file.c_str()));
}

int tournament_number_key(int venue, int tournament, const char* key) {
  return ini_to_int(venue_get_tournament_key(venue, tournament, key, "0").c_str());
}

void draw_tournament() {
  GameSettings& g = game_settings;
  constexpr int k = MATCH_TOURNAMENT;
  const int venues = venue_count();
  int count = 0;
  // Stops as soon as a drawn venue lists one or more tournaments. Each draw also redraws the peg
  // and field for that venue.
  for (int draw = 0; draw < kTournamentDraws && count < 1; ++draw) {
    const int venue = rnd_int(0, std::max(venues, 1) - 1);
    g.match_venue[k] = int16_t(venue);
    draw_peg_and_field(k);
    count = tournaments_of(venue);
  }
  const int venue = g.match_venue[k];
  if (count < 1) {
    std::string what = "no venue lists a tournament after ";
    what += std::to_string(kTournamentDraws);
    what += " draws: the tournament match is fished without one";
    report_file_problem(VENUES_FILE, what);
    g.tournament_number = 0;
  } else {
    // Capped at 32767 so the number fits the int16_t field.
    g.tournament_number = int16_t(rnd_int(1, std::min(count, 32767)));
  }
  const int t = g.tournament_number;
  const int month = tournament_number_key(venue, t, "Month");
  // A key value of 0, such as under tournament 0 with its defaults, gives a random month 1..12 or
  // a random hour 0..23.
  g.match_month[k] = int16_t(month != 0 ? month : rnd_int(1, 12));
  const int hour = tournament_number_key(venue, t, "Time");
  g.match_start_hour[k] = int16_t(hour != 0 ? hour : rnd_int(0, 23));
  g.match_duration[k] = int16_t(venue_tournament_duration(tournament_number_key(venue, t, "Dur")));
}

}  // namespace

void matchset_draw_conditions() {
  GameSettings& g = game_settings;
  const int k = settings_checked_match_kind();
  // When the conditions are already drawn, nothing changes, not even the weather.
  if (g.conditions_drawn[k]) return;
  if (k == MATCH_SPECIMEN) {
    const int species = species_count(species_catalogue);
    g.specimen_species = int16_t(rnd_int(0, std::max(species, 1) - 1));
  }
  if (k == MATCH_SINGLE || k == MATCH_SPECIMEN) draw_peg_and_field(k);
  if (k == MATCH_TOURNAMENT) draw_tournament();
  weather_pick_day();
  g.conditions_drawn[k] = 1;
}
