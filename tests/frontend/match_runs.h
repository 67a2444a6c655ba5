// The script pieces of the runs that set a match up on the match settings screen, fish
// it to its end, look through its results and show them again from "Last results":
//
//   game.run({.script = quill_test::login_script() + match_runs::kTenMinuteSingleMatch +
//                       match_runs::kToTheEnd + match_runs::kCloseResults + match_runs::kExit});
#pragma once

#include <string>

#include "tests/frontend/fishing_runs.h"

namespace match_runs {

// The menu's "Match settings" and "Last results"; the settings' close box.
inline const std::string kMatchSettings = "click 220 205\nwait 1000\n";
inline const std::string kLastResults = "click 220 385\nwait 1000\n";
inline const std::string kCloseBox = "click 577 72\nwait 1000\n";
// The kind buttons along the bottom of the settings.
inline const std::string kSingle = "click 245 455\nwait 1000\n";
inline const std::string kSpecimen = "click 395 455\nwait 1000\n";
inline const std::string kTournament = "click 545 455\nwait 1000\n";
// The duration's "<<": ten minutes shorter.
inline const std::string kShorter = "click 265 310\nwait 300\n";

inline std::string times(const std::string& step, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += step;
  return s;
}

// A single match of ten minutes set up from the menu (the settings shown before it is
// chosen, and after), and the pre-session screen up.
inline const std::string kTenMinuteSingleMatch =
    kMatchSettings + kSingle + times(kShorter, 5) + kCloseBox + fishing_runs::kGoFishing;
// The draw sheet's Close (the results table's too), its "<", ">" and Multi-player.
inline const std::string kSheetClose = "click 320 360\nwait 1000\n";
inline const std::string kSheetBack = "click 490 360\nwait 500\n";
inline const std::string kSheetNext = "click 520 360\nwait 500\n";
inline const std::string kMultiPlayer = "click 155 360\nwait 500\n";
// "Go fishing", and the match fished until its ten minutes are up: its results table.
inline const std::string kToTheEnd = "click 537 395\nwait 48000\n";
// The table's first row's Fisherman: the angler's catch card; its first catch's notice,
// the fish rising; a click ends the notice; the card's Close.
inline const std::string kFirstFisherman = "click 330 148\nwait 1000\n";
inline const std::string kFirstCatch = "click 200 147\nwait 650\n";
inline const std::string kNoticeClick = "click 300 300\nwait 1000\n";
inline const std::string kCardClose = "click 320 370\nwait 500\n";
using fishing_runs::kExit;

}  // namespace match_runs
