// A computer angler's fish: counted, booked into the record lists, kept in its catches.
#include <algorithm>
#include <climits>
#include <cstring>
#include <string>

#include "host/files.h"
#include "lib/game_settings.h"
#include "lib/ini.h"
#include "lib/rnd.h"
#include "world/angler_conditions.h"
#include "world/angler_match.h"
#include "world/angler_work.h"
#include "world/bait.h"
#include "world/catch_list.h"
#include "world/records.h"
#include "world/species.h"
#include "world/venue.h"

namespace {

// The weather's name as records keep it, read once per weather type.
const char* weather_name(int type) {
  static int cached_type = INT_MIN;
  static std::string cached;
  if (type != cached_type) {
    cached_type = type;
    cached = ini_read_numbered("Weather", "name", type, "Unknown weather", "inf/weather.ini");
  }
  return cached.c_str();
}

// The venue's Ref as records keep it, read once per venue.
const char* venue_ref(int venue) {
  static int cached_venue = INT_MIN;
  static std::string cached;
  if (venue != cached_venue) {
    cached_venue = venue;
    cached = venue_get_key(venue, "ref", "Unknown");
  }
  return cached.c_str();
}

int32_t add_held(int32_t a, int32_t b) { return int32_t(std::clamp<int64_t>(int64_t(a) + b, INT32_MIN, INT32_MAX)); }

}  // namespace

bool match_catch_counts(const SpeciesRecord* s) {
  if (!s) return false;
  switch (settings_checked_match_kind()) {
    case MATCH_SPECIMEN: {
      const int n = species_count(species_catalogue);
      const SpeciesRecord* wanted =
          n > 0 ? species_at_index(species_catalogue, settings_checked_specimen_species(n)) : nullptr;
      return wanted && host::iequals(wanted->REF, s->REF);
    }
    case MATCH_TOURNAMENT:
      // The rules keep 8 characters of FISH: a longer REF is matched on as many.
      return host::iequals(tournament_rules.target_fish, "ALL") ||
             host::iequals(tournament_rules.target_fish, std::string_view(s->REF, strnlen(s->REF, 8)));
    default:
      return true;
  }
}

void angler_record_catch(PegAnglerState* c, SpeciesRecord* s, int32_t weight, int x, int y) {
  // A client's computer anglers are the server's: it keeps their fish as counters only.
  angler_book_catch(c, s, weight, x, y, angler_session.net_role != NET_ROLE_CLIENT);
}

void angler_book_catch(PegAnglerState* c, SpeciesRecord* s, int32_t weight, int x, int y, bool keep_catch) {
  if (!c || !s) return;
  if (x == -1 && y == -1) {
    const SwimSpot& spot = angler_current_spot(c);
    x = spot.x * 5 + rnd_int(0, 4);
    y = spot.y * 5 + rnd_int(0, 4);
  }
  c->fish_count = int16_t(std::min<int>(c->fish_count + 1, INT16_MAX));
  c->total_weight = add_held(c->total_weight, weight);
  const bool counts = match_catch_counts(s);
  if (counts) {
    c->match_fish = add_held(c->match_fish, 1);
    c->match_weight = add_held(c->match_weight, weight);
    c->best_fish = std::max(c->best_fish, weight);
  }

  uint8_t record = 0;
  if (angler_session.in_session) {
    const AnglerConditions k = angler_conditions();
    RecordCatch fish;
    fish.species_ref = s->REF;
    fish.weight = weight;
    fish.venue_ref = venue_ref(c->venue);
    fish.peg = c->peg;
    fish.x = x;
    fish.y = y;
    fish.month = k.month;
    fish.temperature = game_settings.todays_weather.temperature;
    fish.bait_name = c->bait ? c->bait->Name.c_str() : "";
    fish.weather_name = weather_name(k.weather_type);
    // Records keep 29 characters of a name.
    char name[30] = {};
    std::memcpy(name, c->name, strnlen(c->name, sizeof name - 1));
    fish.angler_name = name;
    const bool all_time = records_book_catch(&alltime_records, fish);
    const bool venue = records_book_catch(&venue_records, fish);
    const bool peg = records_book_catch(&c->peg_records, fish);
    record = all_time ? CATCH_ALL_TIME_RECORD : venue ? CATCH_VENUE_RECORD : peg ? CATCH_PEG_RECORD : 0;
  }

  if (!keep_catch) return;
  CatchNode* node = catch_push(c->catches);
  if (!node) return;  // memory is short: the fish stays counted, the node is left out
  c->catches = node;
  std::memcpy(node->ref, s->REF, strnlen(s->REF, sizeof node->ref - 1));
  node->weight = weight;
  node->x = int16_t(x);
  node->y = int16_t(y);
  node->flags = uint8_t(record | (counts ? CATCH_COUNTS_FOR_MATCH : 0));
}
