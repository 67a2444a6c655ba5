// Running sessionprobe from the end-to-end tests: the login first, then the test's
// script, on a copy of the game folder; and reading what a run printed and wrote.
#pragma once

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/game_run.h"

namespace probe {

// Escape asks whether to finish; YES ends the session.
inline const std::string kFinish = "key Escape\nwait 300\nclick 270 280\nwait 200\n";

// The legal float cast: the bale arm opened and the cast key, then 700 ms of sweep and
// 300 ms of power (a power step every 2 ticks: about 40).
inline const std::string kLegalCast = "wait 1000\nkey B\nwait 50\nkey C\n";
inline const std::string kSweepAndPower = "wait 700\ndown left\nwait 300\nup left\n";
// A bite struck in its hold and reeled in with the button held: with no line snaps the
// fixture fish is landed and its catch page is up after this.
inline const std::string kStrikeAndReel = "key Space\nwait 200\ndown left\nwait 10000\nup left\nwait 500\n";

// The venues' ambient sound files taken out of a game copy: its pegs then play no
// ambient sounds and draw no chances for them, so a run's sound file holds only the
// session's own effects and its random draws are those of the session alone.
inline void without_ambient_sounds(quill_test::GameCopy& game) {
  for (const char* venue : {"HERON", "TOLLGATE", "WENDLE"}) game.remove("venues/" + std::string(venue) + "/sounds.ini");
}

// The probe runs the program's start-up, login included: the script starts once the
// members list is left. The pegs play no ambient sounds (without_ambient_sounds).
inline quill_test::RunResult run_probe(quill_test::GameCopy& game, const std::string& script,
                                       std::vector<std::string> args) {
  without_ambient_sounds(game);
  return game.run({.program = "sessionprobe", .script = quill_test::login_script("fishing") + script, .seed = 1,
                   .extra_args = std::move(args)});
}

inline std::vector<std::string> with(std::vector<std::string> a, const std::vector<std::string>& more) {
  a.insert(a.end(), more.begin(), more.end());
  return a;
}

// The value after "key " in the summary line that starts with `line`, up to its comma.
inline std::string summary_value(const std::string& out, const std::string& line, const std::string& key) {
  for (const std::string& l : quill_test::lines_of(out)) {
    if (l.rfind(line, 0) != 0) continue;
    size_t at = l.find(key + " ");
    if (at == std::string::npos) return "";
    std::string rest = l.substr(at + key.size() + 1);
    return rest.substr(0, rest.find(','));
  }
  return "";
}

// A file the run wrote into its working folder (the WAV of --sound-wav).
inline std::optional<std::vector<uint8_t>> read_work_file(const quill_test::GameCopy& game, const char* name) {
  std::ifstream in(game.shot(name), std::ios::binary);
  if (!in) return std::nullopt;
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// The copy's fish are one species of tests/sessionprobe/fixtures/bite (its README has
// the timing budget of the bite runs) alone, welcome at Heron Mere, and the rod
// carries this line and hook: data/rod.set as the tackle screen saves it (36 bytes:
// float and ledger 0, swing tip, line at 6, hook at 7, 6 ft depth, maggots, no
// groundbait, float fishing). Kept off the venue's fish list (listed = false), the
// species bites only when the test-bite key asks for it. The pegs play no ambient
// sounds (without_ambient_sounds).
inline void use_bite_fixture(quill_test::GameCopy& game, const std::string& species, int line, int hook,
                             bool listed = true) {
  without_ambient_sounds(game);
  game.remove("fish");
  const std::string file = species + ".gsf";
  std::ifstream in(quill_test::source_dir() / "tests/sessionprobe/fixtures/bite" / file, std::ios::binary);
  game.write("fish/" + file, std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
  if (listed)
    for (const char* ref : {"TESTBITE", "TESTBIG"}) game.set_ini("Fish", ref, "Yes", "venues/HERON/fish.ini");
  std::array<char, 36> rod{};
  rod[5] = 1;
  rod[6] = char(line);
  rod[7] = char(hook);
  rod[8] = 72;
  for (int i = 0; i < 8; ++i) rod[11 + 2 * i] = rod[12 + 2 * i] = char(0xFF);
  game.write("data/rod.set", std::string_view(rod.data(), rod.size()));
}

// The record files a fish landed on Heron Mere's peg 1 by the guest is booked into.
inline const char* const kBiteRecordFiles[] = {"data/records.dat", "members/rec0.dat", "records/heron.rec",
                                               "records/heron01.rec"};

}  // namespace probe
