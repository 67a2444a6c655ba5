// The match simulation: the settings and the day's weather, the field built, the
// all-time and venue record lists loaded, the competitors prepared; then passes on the
// emulated timer, one tick of every competitor a pass, until the match's time is up;
// then the competitors finished and the record lists saved. It prints the match as it
// goes and checks the acceptance rules of the kind of match.
#include "tests/worldprobe/matchsim.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "host/files.h"
#include "host/host.h"
#include "lib/game_settings.h"
#include "lib/gfx.h"
#include "lib/rnd.h"
#include "lib/screen.h"
#include "lib/timer.h"
#include "tests/screen_probe/screen_probe.h"
#include "world/angler_match.h"
#include "world/angler_work.h"
#include "world/bait.h"
#include "world/bitetest.h"
#include "world/match_results.h"
#include "world/records.h"
#include "world/species.h"
#include "world/venue.h"
#include "world/weather.h"

namespace {

// Defaults for a bare command line: venue 0, kind 1, peg 1, a 60-minute match, tournament 1. A
// month of 0 or an hour of -1 leaves the game settings' own month or start hour in place, as run
// only writes them when set.
struct Options {
  int venue = 0, kind = 1, peg = 1, minutes = 60, month = 0, hour = -1, tourn = 1;
  std::string specimen, shot;
  bool jinfo = false, results = false;
};

const char* kMethods[4] = {"float", "ledger", "spin", "fly"};

const char* method_name(int m) { return m >= 0 && m < 4 ? kMethods[m] : "?"; }

// Transitions run sees on one peg between ticks. A cast is fishing turning on, and a change or
// reel-in is fishing turning off. first_cast stays -1 until the first cast and is compared by
// check_end against the first 60 game seconds.
struct PegLog {
  int casts = 0, changes = 0, reelins = 0;
  int first_cast = -1;  // game seconds
};

// One landed fish. counts copies the catch's CATCH_COUNTS_FOR_MATCH flag so check_end can compare
// it with counts_for.
struct CatchLog {
  int peg;
  std::string ref;
  int weight;
  bool counts;
};

// One simulated match. fail prints a FAIL line and counts it, and run returns 1 when any were
// counted. pegs_ and catches_ are filled during run and read by check_end.
class Match {
 public:
  explicit Match(const Options& o) : o_(o) {}
  int run();

 private:
  void fail(const std::string& what) {
    std::printf("FAIL: %s\n", what.c_str());
    ++failures_;
  }
  bool counts_for(const std::string& ref) const;
  // The competitor list of the match kind. It is only set between its building in run and its
  // freeing at the end of run.
  PegAnglerState* field() const { return game_settings.competitor_lists[o_.kind]; }
  void print_plan(const char* label, const PegAnglerState& c);
  void check_plan(const PegAnglerState& c);
  void check_end(int competitors);
  void rank_and_save(int pegs);

  Options o_;
  int failures_ = 0;
  std::map<int, PegLog> pegs_;
  std::vector<CatchLog> catches_;
  std::string specimen_ref_;
};

// For a specimen match only the named species counts, compared ignoring case. A tournament counts
// every fish when its target is "ALL", else only that ref. Every other kind counts every fish.
bool Match::counts_for(const std::string& ref) const {
  if (o_.kind == MATCH_SPECIMEN) return host::iequals(ref, specimen_ref_);
  if (o_.kind == MATCH_TOURNAMENT)
    return host::iequals(tournament_rules.target_fish, "ALL") || host::iequals(tournament_rules.target_fish, ref);
  return true;
}

// A missing target or bait prints as "-".
void Match::print_plan(const char* label, const PegAnglerState& c) {
  std::printf("%s peg %d \"%s\" level %d target %s method %s bait %s depth %d\n", label, c.peg, c.name, c.level,
              c.target ? c.target->REF : "-", method_name(c.method), c.bait ? c.bait->Ref : "-", c.depth);
}

// What the rules ask of every plan.
void Match::check_plan(const PegAnglerState& c) {
  const std::string who = "peg " + std::to_string(c.peg);
  if (!c.bait) fail(who + " has no bait");
  if (o_.kind == MATCH_TOURNAMENT) {
    if (c.level > angler_level_cap()) fail(who + " fishes above the level cap");
    // Rules that forbid every method leave the game's choice as it falls back (float).
    const bool any_allowed = angler_style_allowed(STYLE_FLOAT) || angler_style_allowed(STYLE_LEDGER) ||
                             angler_style_allowed(STYLE_SPINNING) || angler_style_allowed(STYLE_FLY);
    // With some method allowed, the competitor's must be one of them: only ledger allowed fails a
    // float angler. With none allowed, anything but float fails.
    if (any_allowed ? !angler_style_allowed(c.method) : c.method != STYLE_FLOAT)
      fail(who + " fishes a method the rules forbid");
    const bool any = host::iequals(tournament_rules.target_fish, "ALL");
    // The target rule is only enforced when the competitor's own species list holds the
    // tournament's target.
    if (!any && species_find_by_ref(c.species, tournament_rules.target_fish) &&
        !(c.target && host::iequals(c.target->REF, tournament_rules.target_fish)))
      fail(who + " is not after " + tournament_rules.target_fish);
  }
  // A null target fails here too.
  if (o_.kind == MATCH_SPECIMEN && !(c.target && host::iequals(c.target->REF, specimen_ref_)))
    fail(who + " is not after the specimen " + specimen_ref_);
}

void Match::check_end(int competitors) {
  // pegs_ holds every seated peg, so one that never cast keeps first_cast -1 and fails. A match
  // under a minute skips this rule.
  for (const auto& [peg, log] : pegs_)
    if (o_.minutes >= 1 && (log.first_cast < 0 || log.first_cast >= 60))
      fail("peg " + std::to_string(peg) + " did not cast in the first game minute");
  // run zeroes this count before anything loads, so a nonzero value was raised during this match.
  if (bitetest_tone_count != 0) fail("a species lacks the day's weather entry");
  std::set<std::string> species;
  int counting = 0;
  std::map<int, int> fish_of;
  for (const CatchLog& k : catches_) {
    species.insert(k.ref);
    counting += k.counts;
    ++fish_of[k.peg];
    if (k.counts != counts_for(k.ref)) fail("a " + k.ref + " counts wrongly");
  }
  // Rate rules only for single matches of at least an hour. Example: 42 fish, 7 competitors, 180
  // minutes gives 42/7/3 = 2.0 per competitor-hour, inside 1 to 12. Of 7, at least 4 pegs must
  // catch, since 2*3 < 7 fails.
  if (o_.kind == MATCH_SINGLE && o_.minutes >= 60 && competitors > 0) {
    const double hours = o_.minutes / 60.0;
    const double mean = double(catches_.size()) / competitors / hours;
    std::printf("field: %.2f fish per competitor-hour, %zu of %d caught, %zu species\n", mean, fish_of.size(),
                competitors, species.size());
    if (mean < 1 || mean > 12) fail("the field catches " + std::to_string(mean) + " fish per competitor-hour");
    if (2 * int(fish_of.size()) < competitors) fail("fewer than half the competitors catch");
    if (species.size() < 3) fail("fewer than 3 species caught");
  }
  if (o_.kind == MATCH_TOURNAMENT && competitors > 0 && counting == 0) fail("no fish counted for the tournament");
}

// The results as the session's tear-down makes them, the player (who fished nothing)
// on his peg: ranked by the match's judging mode, data/results.his written, each row
// printed in its place.
void Match::rank_and_save(int pegs) {
  // Must run while the field list still exists, which is why run calls it before tearing the match
  // down. The list it builds is freed again at its end.
  const int k = o_.kind;
  const int mode = results_judging_mode(k, tournament_rules.judging_type);
  results_build_list(pegs, PlayerFigures{o_.peg, 0, 0, 0, 0, 0}, field());
  results_sort(mode);
  if (!results_save_history("Guest member", o_.peg, field())) fail("the results file was not written");
  std::printf("results mode %d\n", mode);
  for (const MatchResult& r : results_list)
    std::printf("result place %d peg %d weight %d fish %d biggest %d total %d %d average %.3f\n", r.place, r.peg,
                r.match_weight, r.match_fish, r.biggest_fish, r.total_fish, r.total_weight, double(r.average_weight));
  results_free_list();
}

int Match::run() {
  // Zeroed first so check_end judges only what this run raised.
  bitetest_tone_count = 0;
  bait_load_all();
  // Sorted by name; the specimen index found below is a position in this sorted catalogue.
  species_catalogue = species_sort_by_name(species_load_all());
  const int k = o_.kind;
  game_settings.match_kind = uint8_t(k);
  game_settings.match_venue[k] = int16_t(o_.venue);
  game_settings.match_peg[k] = int16_t(o_.peg);
  game_settings.match_duration[k] = int16_t(o_.minutes);
  if (o_.month > 0) game_settings.match_month[k] = int16_t(o_.month);
  if (o_.hour >= 0) game_settings.match_start_hour[k] = int16_t(o_.hour);
  // Each tournament key is read as a number with "0" as its default, so a missing or zero key
  // keeps what the options set. Month, hour and length thus override --month and --hour.
  if (k == MATCH_TOURNAMENT) {
    game_settings.tournament_number = int16_t(o_.tourn);
    auto key = [&](const char* name) {
      return std::atoi(venue_get_tournament_key(o_.venue, o_.tourn, name, "0").c_str());
    };
    if (key("Month") != 0) game_settings.match_month[k] = int16_t(key("Month"));
    if (key("Time") != 0) game_settings.match_start_hour[k] = int16_t(key("Time"));
    // As the match draw takes it: held to the length a match may have.
    if (key("Dur") != 0) game_settings.match_duration[k] = int16_t(venue_tournament_duration(key("Dur")));
  }
  if (k == MATCH_SPECIMEN) {
    // An unknown specimen returns 2 before the field or records are touched.
    const int index = species_index_of(species_catalogue, o_.specimen.c_str());
    if (index < 0) {
      std::fprintf(stderr, "matchsim: no species %s\n", o_.specimen.c_str());
      return 2;
    }
    game_settings.specimen_species = int16_t(index);
    specimen_ref_ = species_at_index(species_catalogue, index)->REF;
  }
  info_mode = o_.jinfo ? 1 : 0;
  // Read after the tournament overrides, so the loop and the printout use the effective length.
  const int minutes = game_settings.match_duration[k];
  std::printf("matchsim venue %d \"%s\" kind %d peg %d month %d hour %d minutes %d\n", o_.venue,
              venue_get_key(o_.venue, "name", "Unknown venue").c_str(), k, o_.peg, game_settings.match_month[k],
              game_settings.match_start_hour[k], minutes);

  weather_pick_day();
  const WeatherState& w = game_settings.todays_weather;
  std::printf("weather %d \"%s\" temperature %d cloud %d rain %d sun %d wind %d %d\n", w.type,
              weather_type_name(w.type).c_str(), w.temperature, w.cloud, w.rain, w.sun, w.wind_x, w.wind_y);

  // The field is built before angler_prepare_match reads it.
  game_settings.competitor_lists[k] = angler_build_field(nullptr, o_.peg, o_.venue);
  alltime_records = records_load_file("data/records.dat");
  const std::string venue_file = records_venue_file(o_.venue);
  venue_records = records_load_file(venue_file.c_str());
  angler_session = AnglerSessionFacts{};
  angler_session.in_session = 1;

  // The whole 640x480 screen is cleared so the --shot picture holds only what the preparation
  // draws.
  gfx_fill_rect(0, 0, 639, 479, 0, DRAW_BACK);
  // peg_count bounds the peg numbers ticked below and is handed to the results.
  const int peg_count = angler_prepare_match(k) - 1;
  if (!o_.shot.empty() && !host::get().write_screenshot(o_.shot)) std::fprintf(stderr, "cannot write %s\n", o_.shot.c_str());
  if (k == MATCH_TOURNAMENT) {
    const TournamentRules& r = tournament_rules;
    std::printf("rules level %d type %d fish %s float %d ledger %d spin %d fly %d\n", r.level_cap, r.judging_type,
                r.target_fish, r.float_allowed, r.ledger_allowed, r.spinning_allowed, r.fly_allowed);
  }
  // Sorted by peg so the printout does not depend on the list's order. Touching pegs_ creates an
  // empty log for each seated peg.
  std::vector<PegAnglerState*> seated;
  for (PegAnglerState* c = field(); c; c = c->next) seated.push_back(c);
  std::sort(seated.begin(), seated.end(), [](auto* a, auto* b) { return a->peg < b->peg; });
  for (PegAnglerState* c : seated) {
    print_plan("competitor", *c);
    check_plan(*c);
    pegs_[c->peg];
  }

  // Passes: each waits for the next timer interrupt, reads the game clock once and
  // gives every competitor one tick. The match starts as a game second begins, so that
  // each of its minutes is 60 x 18.2 passes.
  const int32_t turn = clock_read_ticks();
  // Busy-waits until the clock crosses into a new game second, so second 0 of the match starts on
  // a boundary.
  while (clock_seconds_between(turn, clock_read_ticks()) == 0) {
  }
  const int32_t start = clock_read_ticks();
  long passes = 0;
  // Each pass waits for the countdown to expire and restarts it at once, giving one pass per timer
  // interrupt.
  timer_countdown_start();
  while (true) {
    while (timer_countdown_expired(1) == 0) {
    }
    timer_countdown_start();
    const int32_t seconds = clock_seconds_between(start, clock_read_ticks());
    // With minutes 0 the first pass already ends the match.
    if (seconds >= minutes * 60) break;
    angler_session.seconds = seconds;
    ++passes;
    for (int peg = 1; peg <= peg_count; ++peg) {
      // The player's peg and numbers without a competitor are skipped.
      if (peg == o_.peg) continue;
      PegAnglerState* c = angler_find_by_peg(field(), peg);
      if (!c) continue;
      // Taken before the tick so casts and stops can be told apart from their states before and
      // after.
      const bool was_fishing = c->fishing;
      const int landed = angler_tick(peg);
      PegLog& log = pegs_[peg];
      if (landed) {
        // The head of the catch list is read as the fish just landed.
        const CatchNode* n = c->catches;
        const SpeciesRecord* s = n ? species_find_by_ref(c->species, n->ref) : nullptr;
        if (!n || !s) {
          fail("peg " + std::to_string(peg) + " landed a fish it did not keep");
          continue;
        }
        std::printf("catch %s peg %d %s %d dr at %d,%d flags %d\n", clock_format_hms(seconds), peg, n->ref,
                    n->weight, n->x, n->y, n->flags);
        catches_.push_back({peg, n->ref, n->weight, (n->flags & CATCH_COUNTS_FOR_MATCH) != 0});
        // The upper bound is the larger of MAXSIZE and 2*MINSIZE+5. For MINSIZE 10 and MAXSIZE 20
        // the range is 10 to 25 drams.
        if (n->weight < s->MINSIZE || n->weight > std::max<int>(s->MAXSIZE, 2 * s->MINSIZE + 5))
          fail("a " + std::string(n->ref) + " of " + std::to_string(n->weight) + " drams");
      } else if (!was_fishing && c->fishing) {
        // Only the first cast sets first_cast.
        if (log.casts++ == 0) log.first_cast = seconds;
      } else if (was_fishing && !c->fishing) {
        // Stopping with busy ticks left counts as a change, and the new plan is checked against
        // the rules again. Any other stop is a reel-in.
        if (c->busy_ticks > 0) {
          ++log.changes;
          check_plan(*c);
        } else {
          ++log.reelins;
        }
      }
    }
  }

  for (PegAnglerState* c : seated) {
    const PegLog& log = pegs_[c->peg];
    std::printf("peg %d casts %d changes %d reelins %d match %d fish %d dr best %d dr caught %d total %d dr\n", c->peg,
                log.casts, log.changes, log.reelins, c->match_fish, c->match_weight, c->best_fish, c->fish_count,
                c->total_weight);
  }
  std::printf("passes %ld\n", passes);
  // Given the seated count, so the rate and spread rules use competitors, not pegs.
  check_end(int(seated.size()));
  if (o_.results) rank_and_save(peg_count);

  // The tear-down saves both record lists, then frees and nulls every global this run set. A later
  // run therefore starts from nothing.
  angler_finish_match(k);
  records_save_file("data/records.dat", alltime_records);
  records_save_file(venue_file.c_str(), venue_records);
  for (RecordBookEntry** list : {&alltime_records, &venue_records}) {
    records_free_list(*list);
    *list = nullptr;
  }
  angler_free_list(game_settings.competitor_lists[k]);
  game_settings.competitor_lists[k] = nullptr;
  species_free_list(species_catalogue);
  species_catalogue = nullptr;
  angler_session = AnglerSessionFacts{};
  return failures_ ? 1 : 0;
}

// Status 2, the bad-command-line status.
int usage() {
  std::fprintf(stderr,
               "usage: worldprobe [--headless] [--seed N] [--game-dir DIR] matchsim V KIND [--peg P] [--minutes M]"
               " [--month N] [--hour H] [--tourn T] [--specimen REF] [--jinfo] [--shot FILE] [--results]\n");
  return 2;
}

}  // namespace

// The simulation's options may stand anywhere. A value option as the last argument has no value,
// so it passes through to the probe unchanged. Numbers are read with atoi, so text reads as 0.
int matchsim_probe(const std::vector<std::string>& args) {
  // The simulation's own options come out; the rest are the probes' usual ones.
  Options o;
  std::vector<std::string> rest;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    const bool has_value = i + 1 < args.size();
    auto number = [&](int& out) {
      out = std::atoi(args[++i].c_str());
      return true;
    };
    if (a == "--peg" && has_value) number(o.peg);
    else if (a == "--minutes" && has_value) number(o.minutes);
    else if (a == "--month" && has_value) number(o.month);
    else if (a == "--hour" && has_value) number(o.hour);
    else if (a == "--tourn" && has_value) number(o.tourn);
    else if (a == "--specimen" && has_value) o.specimen = args[++i];
    else if (a == "--shot" && has_value) o.shot = args[++i];
    else if (a == "--jinfo") o.jinfo = true;
    else if (a == "--results") o.results = true;
    else rest.push_back(a);
  }
  return screen_probe::run(rest, std::filesystem::current_path().string(), [&](const std::vector<std::string>& words) {
    // Exactly the word matchsim, a venue and a kind; anything else is a usage error.
    if (words.size() != 3 || words[0] != "matchsim") return usage();
    o.venue = std::atoi(words[1].c_str());
    o.kind = std::atoi(words[2].c_str());
    // Kinds outside practice to tournament and negative lengths are refused with status 2.
    if (o.kind < MATCH_PRACTICE || o.kind > MATCH_TOURNAMENT || o.minutes < 0) return usage();
    if (o.kind == MATCH_SPECIMEN && o.specimen.empty()) return usage();
    // The clock seeding comes after all checks, just before the match is built and fished.
    rnd_seed_clock();
    Match m(o);
    return m.run();
  });
}
