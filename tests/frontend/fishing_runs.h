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
// holds the guest alone with "No line snaps" on (bytes 41-42 = 1). The pegs play no
// ambient sounds (probe::without_ambient_sounds).
#pragma once

#include <array>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/sessionprobe/probe_run.h"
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
// The forecast's Continue, back on the pre-session screen.
inline const std::string kForecastContinue = "click 315 315\nwait 500\n";

// In the session (after kStartSession): the casting runs' float cast, landed in the
// water 1.5 s after the power's release, about 364,381 on Willow Bay.
inline const std::string kFloatCast = probe::kLegalCast + probe::kSweepAndPower + "wait 1500\n";
// TESTBITE bites at the first pass with the float in the water; its movements and
// pull-under take about 4.1 s, its hold at least 8.2 s more (the fixture's README): a
// strike 5.5 s after the landing is in the hold.
inline const std::string kInTheHold = "wait 5500\n";
// The bite runs' strike and reel, then the catch page's Continue.
inline const std::string kLandTheFish = kInTheHold + probe::kStrikeAndReel + "click 325 220\nwait 2000\n";

// The record book, from the menu's "Record book" (all time) or the members list's
// Records (the member's own); the pre-session screen's Peg and Venue records.
inline const std::string kRecordBook = "click 220 268\nwait 500\n";
inline const std::string kFishermen = "click 220 328\nwait 500\n";
inline const std::string kMemberRecords = "click 320 65\nwait 500\n";
inline const std::string kMembersContinue = "click 460 415\nwait 500\n";
inline const std::string kPegRecords = "click 165 233\nwait 500\n";
inline const std::string kVenueRecords = "click 475 233\nwait 500\n";
// In the book: the species of row `row` (from 0) opens its detail page; the page's
// View the record's notice, whose fish rises until a click; the page's "X"; Close.
inline std::string book_row(int row) { return "click 300 " + std::to_string(48 + 16 * row) + "\nwait 500\n"; }
inline const std::string kView = "click 420 350\nwait 500\n";
inline const std::string kNoticeClick = "click 300 300\nwait 500\n";
inline const std::string kDetailX = "click 502 102\nwait 300\n";
inline const std::string kBookClose = "click 310 460\nwait 500\n";

inline std::string file_text(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// members/members.dat with the guest alone, "No line snaps" on.
inline void use_guest_without_snaps(quill_test::GameCopy& game) {
  // 24 records of 73 bytes: level, in use, name (30), five switches, the display options.
  std::string members(24 * 73, '\0');
  members[2] = 1;
  const std::string name = "Guest member";
  members.replace(3, name.size(), name);
  members[41] = 1;  // NO_LINE_SNAPS
  game.write("members/members.dat", members);
}

inline void use_test_biter(quill_test::GameCopy& game) {
  game.remove("fish");
  game.write("fish/testbite.gsf", file_text(quill_test::source_dir() / "tests/sessionprobe/fixtures/bite/testbite.gsf"));
  probe::without_ambient_sounds(game);
  game.set_ini("Fish", "TESTBITE", "Yes", "venues/HERON/fish.ini");
  use_guest_without_snaps(game);
}

}  // namespace fishing_runs
