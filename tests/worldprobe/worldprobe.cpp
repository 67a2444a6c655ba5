// worldprobe: headless views of the world model over a game folder.
//
//   worldprobe [--game-dir DIR] species V P
//       the species catalogue adapted to venue V, peg P and normalised, as text
//   worldprobe [--game-dir DIR] bitesim FILE [--seed N]
//       the bite simulation: every scenario of FILE fished for 60 game minutes at
//       18.2 decisions a game second; prints the bites and checks the acceptance rules
//   worldprobe [--game-dir DIR] fightsim [--seeds N] [--top-seeds M] [REF[=F1,F2,F3,F4,F5]...]
//       the fight simulation: every species (or those named, with fight figures to try)
//       played to the net on seeds 1..N (20; the top-sized fish 1..M, N unless given);
//       prints the fights and checks the acceptance rules (fightsim.h)
//   worldprobe [--headless] [--script FILE] [--seed N] [--game-dir DIR] forecast
//       the weather forecast screen, until its "Continue" button is pressed
//   worldprobe [--headless] [--script FILE] [--game-dir DIR] depth V P
//       the peg depth view of venue V, peg P (see depth_probe.cpp)
//   worldprobe [--headless] [--seed N] [--game-dir DIR] [--sound-wav FILE] bite N
//       N bite decisions on the platform with its sound output (see bite_probe.h)
//   worldprobe [--game-dir DIR] stats peg|venue V P
//       the peg's or the venue's statistics as their page draws them: each caption, a
//       tab, its figures; nothing is written
//   worldprobe [--headless] [--seed N] [--game-dir DIR] matchsim V KIND [options]
//       a match of computer anglers fished on the emulated timer (see matchsim.h)
//
// Venues are numbered from 0, pegs from 1. A bad command line, venue or peg is
// reported with exit status 2.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "host/files.h"
#include "tests/worldprobe/bite_probe.h"
#include "tests/worldprobe/bitesim.h"
#include "tests/worldprobe/fightsim.h"
#include "tests/worldprobe/forecast_probe.h"
#include "tests/worldprobe/worldprobe.h"
#include "tests/worldprobe/depth_probe.h"
#include "tests/worldprobe/matchsim.h"
#include "world/fishai.h"
#include "world/peg_stats.h"
#include "world/species.h"
#include "world/venue.h"

namespace {

void print_row(const char* label, const int16_t* v, int n, int stride) {
  std::printf("  %-8s", label);
  for (int i = 0; i < n; ++i) std::printf(" %d", v[i * stride]);
  std::printf("\n");
}

int species_view(int venue, int peg) {
  if (!worldprobe_peg_exists(venue, peg)) return 2;
  SpeciesRecord* list = species_sort_by_name(species_load_all());
  int applied = species_apply_venue_updates(list, venue, peg);
  std::printf("venue %d peg %d: %d species, %d update files\n", venue, peg, species_count(list), applied);
  for (SpeciesRecord* s = list; s; s = s->next) {
    std::printf("%s \"%s\" size %d-%d general %d %d %d %d shoal %d\n", s->REF, s->NAME.c_str(), s->MINSIZE, s->MAXSIZE,
                s->GENERAL[0], s->GENERAL[1], s->GENERAL[2], s->GENERAL[3], s->SHOAL);
    print_row("SIZE", s->SIZE, 10, 1);
    print_row("MONTH", &s->MONTH[0][1], 12, 4);
    print_row("TIME", &s->TIME[0][1], 24, 4);
    print_row("TEMP", &s->TEMP[0][1], 12, 4);
    print_row("CLOUD", &s->CLOUD[0][1], 10, 4);
    print_row("SUN", &s->SUN[0][1], 10, 4);
    print_row("RAIN", &s->RAIN[0][1], 10, 4);
    print_row("DEPTH", &s->DEPTH[0][1], 10, 3);
    print_row("AREA", &s->AREA[0][1], AREA_COUNT, 3);
    std::printf("  STYLES   %d %d %d %d\n", s->FLOAT[1], s->LEDGER[1], s->SPIN[1], s->FLY[1]);
    std::printf("  WEATHER ");
    for (const auto& e : s->weather_entries) std::printf(" %s=%d", e.ref, e.figures[1]);
    std::printf("\n  BAIT    ");
    for (const auto& e : s->bait_entries) std::printf(" %s=%d", e.prefix, e.figures[1]);
    std::printf("\n");
  }
  species_free_list(list);
  return 0;
}

int stats_view(const std::string& page, int venue, int peg) {
  if ((page != "peg" && page != "venue") || !worldprobe_peg_exists(venue, peg)) return worldprobe_usage();
  for (const auto& [caption, figures] : page == "peg" ? stats_peg_lines(venue, peg) : stats_venue_lines(venue, peg))
    std::printf("%s\t%s\n", caption.c_str(), figures.c_str());
  return 0;
}

}  // namespace

int worldprobe_usage() {
  std::fprintf(stderr,
               "usage: worldprobe [--game-dir DIR] species V P\n"
               "       worldprobe [--game-dir DIR] bitesim FILE [--seed N]\n"
               "       worldprobe [--game-dir DIR] fightsim [--seeds N] [--top-seeds M (0: median fish only)] [REF[=F1,F2,F3,F4,F5]...]\n"
               "       worldprobe [--headless] [--script FILE] [--seed N] [--game-dir DIR] forecast\n"
               "       worldprobe [--headless] [--script FILE] [--game-dir DIR] depth V P\n"
               "       worldprobe [--headless] [--seed N] [--game-dir DIR] [--sound-wav FILE] bite N\n"
               "       worldprobe [--game-dir DIR] stats peg|venue V P\n"
               "       worldprobe [--headless] [--seed N] [--game-dir DIR] matchsim V KIND\n"
               "                  [--peg P] [--minutes M] [--month N] [--hour H] [--tourn T] [--specimen REF] [--jinfo] [--shot FILE]\n"
               "                  [--results]\n"
               "venues are numbered from 0, pegs from 1\n");
  return 2;
}

bool worldprobe_peg_exists(int venue, int peg) {
  const int venues = venue_count();
  if (venue < 0 || venue >= venues) {
    std::fprintf(stderr, "worldprobe: there is no venue %d (the venues are 0 to %d)\n", venue, venues - 1);
    return false;
  }
  const int pegs = venue_peg_count(venue);
  if (peg < 1 || peg > pegs) {
    std::fprintf(stderr, "worldprobe: venue %d has no peg %d (its pegs are 1 to %d)\n", venue, peg, pegs);
    return false;
  }
  return true;
}

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (std::find(args.begin(), args.end(), "forecast") != args.end()) return forecast_probe(args);
  if (std::find(args.begin(), args.end(), "depth") != args.end()) return depth_probe(args);
  if (std::find(args.begin(), args.end(), "bite") != args.end()) return bite_probe(args);
  if (std::find(args.begin(), args.end(), "matchsim") != args.end()) return matchsim_probe(args);
  std::filesystem::path game = std::filesystem::current_path();
  uint32_t seed = 1;
  int seeds = 20, top_seeds = -1;
  std::vector<std::string> rest;
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--game-dir" && i + 1 < args.size()) game = args[++i];
    else if (args[i] == "--seed" && i + 1 < args.size()) seed = uint32_t(std::strtoul(args[++i].c_str(), nullptr, 10));
    else if (args[i] == "--seeds" && i + 1 < args.size()) seeds = std::max(1, std::atoi(args[++i].c_str()));
    else if (args[i] == "--top-seeds" && i + 1 < args.size()) top_seeds = std::max(0, std::atoi(args[++i].c_str()));
    else rest.push_back(args[i]);
  }
  if (!rest.empty() && rest[0] == "fightsim")
    return fightsim_run(game, seeds, top_seeds < 0 ? seeds : top_seeds,
                        std::vector<std::string>(rest.begin() + 1, rest.end()));
  host::set_game_dir(game);
  if (rest.size() == 3 && rest[0] == "species") return species_view(std::atoi(rest[1].c_str()), std::atoi(rest[2].c_str()));
  if (rest.size() == 4 && rest[0] == "stats")
    return stats_view(rest[1], std::atoi(rest[2].c_str()), std::atoi(rest[3].c_str()));
  if (rest.size() == 2 && rest[0] == "bitesim") return bitesim_run(rest[1], seed);
  return worldprobe_usage();
}
