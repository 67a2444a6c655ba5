// Building the match field, reading the tournament's rules and putting a computer
// angler back on a peg a network player left.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "host/files.h"
#include "lib/game_settings.h"
#include "lib/ini.h"
#include "lib/rnd.h"
#include "world/angler_match.h"
#include "world/angler_work.h"
#include "world/catch_list.h"
#include "world/fishai.h"
#include "world/records.h"
#include "world/species.h"
#include "world/venue.h"

TournamentRules tournament_rules;
int16_t prepared_peg_count = 0;

namespace {

// A competitor keeps its angler's section number in 16 bits: a count beyond that range
// would give several competitors one angler (or a negative number), so it is held there.
int anglers_in_file() {
  return std::clamp(ini_to_int(ini_read_string("Header", "Anglers", "0", ANGLERS_FILE)), 0, int(INT16_MAX));
}

bool index_taken(const PegAnglerState* head, int index) {
  for (const PegAnglerState* a = head; a; a = a->next)
    if (a->angler_index == index) return true;
  return false;
}

// Name and level from the angler's section; "Computer angler" at level 0 for none.
void take_angler(PegAnglerState* c, const char* none_name) {
  std::memset(c->name, 0, sizeof c->name);
  const char* name = none_name;
  std::string read;
  int level = 0;
  if (c->angler_index >= 0) {
    read = ini_read_numbered("Angler", "Name", c->angler_index, "Guest angler", ANGLERS_FILE);
    name = read.c_str();
    level = ini_to_int(ini_read_numbered("Angler", "Level", c->angler_index, "0", ANGLERS_FILE));
  }
  std::memcpy(c->name, name, strnlen(name, sizeof c->name - 1));
  c->level = uint8_t(std::clamp(level, 0, kAnglerMaxLevel));
}

// Everything a competitor holds besides its record.
void release_holdings(PegAnglerState* c) {
  species_free_list(c->species);
  c->species = nullptr;
  c->target = nullptr;
  catch_free_list(c->catches);
  c->catches = nullptr;
  records_free_list(c->peg_records);
  c->peg_records = nullptr;
}

int16_t rule_number(int venue, const char* key, const char* default_value) {
  const std::string v = venue_get_tournament_key(venue, game_settings.tournament_number, key, default_value);
  return int16_t(std::clamp(ini_to_int(v.c_str()), int(INT16_MIN), int(INT16_MAX)));
}

}  // namespace

PegAnglerState* angler_build_field(PegAnglerState* old, int player_peg, int venue) {
  // A list replaced before its session ended still holds species lists and catches.
  for (PegAnglerState* a = old; a; a = a->next) release_holdings(a);
  angler_free_list(old);

  const int pegs = venue_peg_count(venue);
  const int anglers = anglers_in_file();
  const int n = std::min(pegs - 1, anglers);
  PegAnglerState* head = nullptr;
  for (int i = 0; i < n; ++i) {
    PegAnglerState* c = angler_new(head);
    head = c;
    c->angler_index = -1;
    c->peg = -1;  // not yet seated: no peg of the venue is -1
    for (int draw = 0; draw < 5 * pegs; ++draw) {
      const int index = rnd_int(1, anglers);
      if (!index_taken(head, index)) {
        c->angler_index = int16_t(index);
        break;
      }
    }
    c->human = 0;
    std::memset(c->node, 0, sizeof c->node);
    int peg = -1;
    for (int draw = 0; draw < 5 * pegs; ++draw) {
      const int p = rnd_int(1, pegs);
      if (p != player_peg && !angler_find_by_peg(head, p)) {
        peg = p;
        break;
      }
    }
    for (int p = 1; peg < 0 && p <= pegs; ++p)
      if (p != player_peg && !angler_find_by_peg(head, p)) peg = p;
    c->peg = int16_t(peg);
    c->venue = int16_t(venue);
    take_angler(c, "Computer angler");
    angler_draw_swim_spots(c);
  }
  return head;
}

void angler_read_tournament_rules() {
  const int venue = game_settings.match_venue[settings_checked_match_kind()];
  TournamentRules r;
  r.level_cap = rule_number(venue, "LEVEL", "0");
  r.judging_type = rule_number(venue, "TYPE", "1");
  const std::string fish = venue_get_tournament_key(venue, game_settings.tournament_number, "FISH", "ALL");
  std::memset(r.target_fish, 0, sizeof r.target_fish);
  std::memcpy(r.target_fish, fish.c_str(), std::min<size_t>(fish.size(), sizeof r.target_fish - 1));
  r.float_allowed = rule_number(venue, "FLOAT", "1");
  r.ledger_allowed = rule_number(venue, "LEDGER", "1");
  r.spinning_allowed = rule_number(venue, "SPIN", "1");
  r.fly_allowed = rule_number(venue, "FLY", "1");
  tournament_rules = r;
}

bool angler_settle_tournament_target() {
  char* fish = tournament_rules.target_fish;
  if (host::iequals(fish, "ALL") || species_find_by_ref(species_catalogue, fish)) return false;
  std::memset(fish, 0, sizeof tournament_rules.target_fish);
  std::memcpy(fish, "ALL", 3);
  return true;
}

int angler_level_cap() { return std::clamp<int>(tournament_rules.level_cap, 0, kAnglerMaxLevel); }

bool angler_style_allowed(int style) {
  switch (style) {
    case STYLE_FLOAT: return tournament_rules.float_allowed == 1;
    case STYLE_LEDGER: return tournament_rules.ledger_allowed == 1;
    case STYLE_SPINNING: return tournament_rules.spinning_allowed == 1;
    case STYLE_FLY: return tournament_rules.fly_allowed == 1;
    default: return false;
  }
}

int angler_reset_to_computer(PegAnglerState* c) {
  if (!c) return 0;
  c->human = 0;
  std::memset(c->node, 0, sizeof c->node);
  const int kind = settings_checked_match_kind();
  const int anglers = anglers_in_file();
  c->angler_index = -1;
  for (int draw = 0; anglers > 0 && draw < 100; ++draw) {
    const int index = rnd_int(1, anglers);
    if (!index_taken(game_settings.competitor_lists[kind], index)) {
      c->angler_index = int16_t(index);
      break;
    }
  }
  // The angler and its spots come first, so the plan is made for them: planned with
  // the leaving player's level, a tournament's cap would be lost to the file's level.
  take_angler(c, "Guest angler");
  angler_draw_swim_spots(c);
  if (angler_session.in_session) {
    species_free_list(c->species);
    c->target = nullptr;
    c->species = species_load_all();
    c->busy_ticks = 0;
    species_apply_venue_updates(c->species, c->venue, c->peg);
    angler_plan_tactics(c);
  }
  angler_clear_catches(c);
  return 1;
}
