#include "tests/worldprobe/fightsim.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "host/host.h"
#include "lib/game_settings.h"
#include "lib/ini.h"
#include "lib/rnd.h"
#include "lib/timer.h"
#include "session/cast_flight.h"
#include "session/landing_fight.h"
#include "session/strike.h"
#include "session/tackle_setup.h"
#include "tests/screen_probe/session_host.h"
#include "world/species.h"
#include "world/venue.h"

namespace {

// The game timer's rate at its default setting: 1,193,181 / 4511 ticks a second.
constexpr double kTicksPerSecond = 1193181.0 / 4511.0;
constexpr double kLongestFight = 300.0;  // seconds
constexpr double kQuickest = 5.0, kSlowest = 60.0;
constexpr int kLine = 6;
constexpr int kCastPower = 50;
constexpr int kStrikeInTheRun = 7;  // a strike that always hooks

struct Fight {
  int outcome = 0;  // 1 landed, -1 snapped, -2 got off, 0 still on after 5 minutes
  double seconds = 0;
  double tired = 0;  // seconds from the strike until the fish tires
};

// The median of the species' size draws at level 0 with every size figure at its
// best: a size class from the SIZE table, then a weight up to the class's share of
// MAXSIZE.
int32_t median_size(const SpeciesRecord* s) {
  rnd_seed(1);
  std::vector<int32_t> w;
  for (int i = 0; i < 1001; ++i) {
    const int r = rnd_int(1, 250);
    int k = 0;
    for (int c = 9; c >= 0; --c)
      if (s->SIZE[c] >= r) {
        k = c;
        break;
      }
    const int top = std::max<int>(s->MINSIZE, (k + 1) * s->MAXSIZE / 10);
    w.push_back(rnd_int(s->MINSIZE, top));
  }
  std::nth_element(w.begin(), w.begin() + 500, w.end());
  return w[500];
}

struct Point {
  float x, y;
};

void heron_float_tackle(int32_t weight, Point at) {
  game_settings = GameSettings{};
  tackle_selection = TackleSelection{};
  tackle_selection.line_strength = kLine;
  tackle_selection.hook_size = uint8_t(strike_ideal_hook(strike_fish_band(weight)));
  session_float_on_heron_peg1(at.x, at.y);
}

// Where the float comes down on Heron Mere peg 1 from a straight cast at half power,
// as a player's first casts put it (the peg's Castadd and the rig's weight counted).
Point where_a_cast_lands(const std::filesystem::path& game_dir) {
  scripted_session_bring_up("", game_dir);
  heron_float_tackle(256, {320.0f, 220.0f});
  const int castadd = ini_to_int(venue_get_peg_key(1, 0, "Castadd", "0").c_str());
  CastFlight f = cast_flight_begin(320.0f, kCastPower, castadd, tackle_total_weight(), STYLE_FLOAT, 0, 0);
  while (!f.done()) f.step();
  timer_remove();
  return {f.x, f.y};
}

// One fight on a new host whose script holds the left button for 5 minutes, then
// lets go; the host ends the run 30 s after that. The fish takes the float where the
// cast put it and is struck in the hold, as the float's bite would: the rod upright
// and the line tight from the strike on.
Fight one_fight(const std::filesystem::path& game_dir, SpeciesRecord* species, int32_t weight, uint32_t seed,
                Point cast) {
  scripted_session_bring_up("down left\nwait " + std::to_string(int(kLongestFight * 1000)) + "\nup left\n", game_dir);
  rnd_seed(seed);
  heron_float_tackle(weight, cast);
  strike_resolve(kStrikeInTheRun, species, weight, true);
  Fight f;
  try {
    f.outcome = landing_play_fish(species, weight);
  } catch (const host::ScriptEnded&) {
    f.outcome = 0;
  }
  f.seconds = double(fight_frames) / kTicksPerSecond;
  f.tired = double(fight_tire_frames) / kTicksPerSecond;
  if (f.seconds > kLongestFight && f.outcome == 1) f.outcome = 0;
  timer_remove();
  return f;
}

// "REF" or "REF=F1,F2,F3,F4,F5": a species to play, with fight figures to try instead
// of its file's.
struct Choice {
  std::string ref;
  std::vector<int> figures;
};

Choice choice_of(const std::string& arg) {
  Choice c;
  const size_t eq = arg.find('=');
  c.ref = arg.substr(0, eq);
  if (eq == std::string::npos) return c;
  std::string rest = arg.substr(eq + 1);
  for (size_t at = 0; at <= rest.size();) {
    const size_t comma = std::min(rest.find(',', at), rest.size());
    c.figures.push_back(std::atoi(rest.substr(at, comma - at).c_str()));
    at = comma + 1;
  }
  return c;
}

}  // namespace

int fightsim_run(const std::filesystem::path& game_dir, int seeds, int top_seeds, const std::vector<std::string>& only) {
  host::set_game_dir(game_dir);
  SpeciesRecord* list = species_sort_by_name(species_load_all());
  species_normalise(list);
  std::vector<Choice> choices;
  for (const std::string& arg : only) choices.push_back(choice_of(arg));
  const Point cast = where_a_cast_lands(game_dir);
  std::printf("fightsim: the float lands at %.0f,%.0f\n", cast.x, cast.y);
  bool all_good = true;
  for (SpeciesRecord* s = list; s; s = s->next) {
    const auto chosen = std::find_if(choices.begin(), choices.end(), [&](const Choice& c) { return c.ref == s->REF; });
    if (!choices.empty() && chosen == choices.end()) continue;
    if (!choices.empty())
      for (size_t i = 0; i < chosen->figures.size() && i < 5; ++i) s->FIGHT[i] = int16_t(chosen->figures[i]);
    int16_t figures[5];  // a fight may correct them in memory: each starts from these
    std::copy(s->FIGHT, s->FIGHT + 5, figures);
    std::printf("%-8s FIGHT %d %d %d %d %d\n", s->REF, figures[0], figures[1], figures[2], figures[3], figures[4]);
    const int32_t sizes[2] = {median_size(s), s->MAXSIZE};
    int in_time = 0, over = 0;
    for (int which = 0; which < 2; ++which) {
      std::vector<double> secs, tired;
      int landed = 0, snapped = 0, off = 0;
      for (int seed = 1; seed <= (which == 0 ? seeds : top_seeds); ++seed) {
        std::copy(figures, figures + 5, s->FIGHT);
        const Fight f = one_fight(game_dir, s, sizes[which], uint32_t(seed), cast);
        secs.push_back(f.seconds);
        tired.push_back(f.tired);
        landed += f.outcome == 1;
        snapped += f.outcome == -1;
        off += f.outcome == -2;
        over += f.outcome == 0;
        if (which == 0 && f.outcome == 1 && f.seconds >= kQuickest && f.seconds <= kSlowest) ++in_time;
      }
      if (secs.empty()) continue;  // --top-seeds 0: the median fish only
      std::sort(secs.begin(), secs.end());
      std::sort(tired.begin(), tired.end());
      std::printf("%-8s %-6s %5d dr hook %2d: landed %2d snapped %2d off %2d, seconds median %6.1f max %6.1f, "
                  "tired after %5.1f s (median)\n",
                  s->REF, which == 0 ? "median" : "top", sizes[which], strike_ideal_hook(strike_fish_band(sizes[which])),
                  landed, snapped, off, secs[secs.size() / 2], secs.back(), tired[tired.size() / 2]);
    }
    const bool good = in_time * 10 >= seeds * 9 && over == 0;
    std::printf("%-8s %s: median fish in 5-60 s %d of %d, past 5 minutes %d\n", s->REF, good ? "ok" : "FAILS",
                in_time, seeds, over);
    all_good = all_good && good;
  }
  species_free_list(list);
  std::printf("fightsim: %s\n", all_good ? "every species passes" : "a species fails");
  std::fflush(stdout);
  return all_good ? 0 : 1;
}
