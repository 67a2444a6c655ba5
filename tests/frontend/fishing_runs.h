// The game folder and the script pieces of the runs that play from the main menu into
// a fishing session and back, headless or in a window:
//
//   quill_test::GameCopy game;
//   fishing_runs::use_test_biter(game);
//   game.run({.script = quill_test::login_script() + fishing_runs::kGoFishing + fishing_runs::kStartSession +
//                       fishing_runs::kFinishSession + fishing_runs::kExit});
//
// The folder: fish/ holds only the fixture species TESTBITE
// (tests/sessionprobe/fixtures/bite/), welcome at Heron Mere, and members/members.dat
// holds the guest alone with "No line snaps" on (bytes 41-42 = 1).
#pragma once

#include <array>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/support/game_run.h"

namespace fishing_runs {

// The menu's "Go fishing !": the pre-session screen.
inline const std::string kGoFishing = "click 220 100\nwait 1000\n";
// The pre-session screen's buttons along the bottom.
inline const std::string kCancel = "click 97 395\nwait 500\n";
inline const std::string kTackle = "click 207 395\nwait 500\n";
inline const std::string kWeather = "click 317 395\nwait 500\n";
inline const std::string kViewDraw = "click 427 395\nwait 500\n";
// "Go fishing": the session is up and its first passes run after this.
inline const std::string kStartSession = "click 537 395\nwait 3000\n";
// Escape and YES on "Finish this fishing session ?": back on the menu after this.
inline const std::string kFinishSession = "key Escape\nwait 300\nclick 270 280\nwait 1500\n";
// The menu's Exit (fishing).
inline const std::string kExit = "click 430 390\nwait 500\n";

inline std::string file_text(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void use_test_biter(quill_test::GameCopy& game) {
  game.remove("fish");
  game.write("fish/testbite.gsf", file_text(quill_test::source_dir() / "tests/sessionprobe/fixtures/bite/testbite.gsf"));
  game.set_ini("Fish", "TESTBITE", "Yes", "venues/HERON/fish.ini");
  // 24 records of 73 bytes: level, in use, name (30), five switches, the display options.
  std::string members(24 * 73, '\0');
  members[2] = 1;
  const std::string name = "Guest member";
  members.replace(3, name.size(), name);
  members[41] = 1;  // NO_LINE_SNAPS
  game.write("members/members.dat", members);
}

}  // namespace fishing_runs
