#include "tests/worldprobe/fightsim.h"

#include <algorithm>
#include <cstdio>

#include "host/host.h"
#include "lib/game_settings.h"
#include "lib/rnd.h"
#include "lib/timer.h"
#include "session/landing_fight.h"
#include "session/strike.h"
#include "tests/screen_probe/session_host.h"
#include "world/species.h"

namespace {

// The game timer's rate at its default setting: 1,193,181 / 4511 ticks a second.
constexpr double kTicksPerSecond = 1193181.0 / 4511.0;
constexpr double kLongestFight = 300.0;  // seconds
constexpr double kQuickest = 5.0, kSlowest = 60.0;
constexpr int kLine = 6;

struct Fight {
  int outcome = 0;  // 1 landed, -1 snapped, -2 got off, 0 still on after 5 minutes
  double seconds = 0;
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

// One fight on a new host whose script holds the left button for 5 minutes, then
// lets go; the host ends the run 30 s after that.
Fight one_fight(const std::filesystem::path& game_dir, SpeciesRecord* species, int32_t weight, uint32_t seed) {
  scripted_session_bring_up("down left\nwait " + std::to_string(int(kLongestFight * 1000)) + "\nup left\n", game_dir);
  rnd_seed(seed);
  game_settings = GameSettings{};
  tackle_selection = TackleSelection{};
  tackle_selection.line_strength = kLine;
  tackle_selection.hook_size = uint8_t(strike_ideal_hook(strike_fish_band(weight)));
  session_float_on_heron_peg1();
  Fight f;
  try {
    f.outcome = landing_play_fish(species, weight);
  } catch (const host::ScriptEnded&) {
    f.outcome = 0;
  }
  f.seconds = double(fight_frames) / kTicksPerSecond;
  if (f.seconds > kLongestFight && f.outcome == 1) f.outcome = 0;
  timer_remove();
  return f;
}

}  // namespace

int fightsim_run(const std::filesystem::path& game_dir, int seeds, const std::vector<std::string>& only) {
  host::set_game_dir(game_dir);
  SpeciesRecord* list = species_sort_by_name(species_load_all());
  species_normalise(list);
  bool all_good = true;
  for (SpeciesRecord* s = list; s; s = s->next) {
    if (!only.empty() && std::find(only.begin(), only.end(), s->REF) == only.end()) continue;
    const int32_t sizes[2] = {median_size(s), s->MAXSIZE};
    int in_time = 0, over = 0;
    for (int which = 0; which < 2; ++which) {
      std::vector<double> secs;
      int landed = 0, snapped = 0, off = 0;
      for (int seed = 1; seed <= seeds; ++seed) {
        const Fight f = one_fight(game_dir, s, sizes[which], uint32_t(seed));
        secs.push_back(f.seconds);
        landed += f.outcome == 1;
        snapped += f.outcome == -1;
        off += f.outcome == -2;
        over += f.outcome == 0;
        if (which == 0 && f.outcome == 1 && f.seconds >= kQuickest && f.seconds <= kSlowest) ++in_time;
      }
      std::sort(secs.begin(), secs.end());
      std::printf("%-8s %-6s %5d dr hook %2d: landed %2d snapped %2d off %2d, seconds median %6.1f max %6.1f\n", s->REF,
                  which == 0 ? "median" : "top", sizes[which],
                  strike_ideal_hook(strike_fish_band(sizes[which])), landed, snapped, off,
                  secs[secs.size() / 2], secs.back());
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
