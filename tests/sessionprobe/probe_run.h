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
#include "tests/support/wav_effects.h"

namespace probe {

// Escape asks whether to finish; YES ends the session.
inline const std::string kFinish = "key Escape\nwait 300\nclick 270 280\nwait 200\n";
// Under JDEBUG the eight diagnostic screens after the session wait for a key each.
inline const std::string kDiagnosticKeys = [] {
  std::string keys;
  for (int k = 0; k < 8; ++k) keys += "wait 300\nkey Space\n";
  return keys + "wait 300\n";
}();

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

// data/rod.set as the tackle screen saves it (36 bytes): the ledger and indicator, the
// line and hook, 6 ft depth, the hook bait, the groundbait mix (the rest -1) and the
// fishing style; float 0, no second ledger entry.
struct RodSet {
  int ledger = 0;
  int kind = 1;  // swing tip
  int line = 6, hook = 20;
  int bait = 0;  // maggots
  std::vector<int> mix;
  int style = 0;
};

inline void write_rod_set(quill_test::GameCopy& game, const RodSet& r) {
  std::array<char, 36> rod{};
  rod[2] = char(r.ledger & 0xFF);
  rod[3] = char(r.ledger >> 8);
  rod[5] = char(r.kind);
  rod[6] = char(r.line);
  rod[7] = char(r.hook);
  rod[8] = 72;
  rod[10] = char(r.bait);
  for (size_t i = 0; i < 8; ++i) {
    const int v = i < r.mix.size() ? r.mix[i] : -1;
    rod[11 + 2 * i] = char(v & 0xFF);
    rod[12 + 2 * i] = char((v >> 8) & 0xFF);
  }
  rod[27] = char(r.style);
  game.write("data/rod.set", std::string_view(rod.data(), rod.size()));
}

// The copy's fish are the one species of tests/sessionprobe/fixtures/bite (its README
// has the timing budget of the bite runs) alone, welcome at Heron Mere when listed.
// Kept off the venue's fish list, the species bites only when a test asks for it. The
// pegs play no ambient sounds (without_ambient_sounds).
inline void use_fixture_species(quill_test::GameCopy& game, const std::string& species, bool listed) {
  without_ambient_sounds(game);
  game.remove("fish");
  const std::string file = species + ".gsf";
  std::ifstream in(quill_test::source_dir() / "tests/sessionprobe/fixtures/bite" / file, std::ios::binary);
  game.write("fish/" + file, std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
  if (listed)
    for (const char* ref : {"TESTBITE", "TESTBIG", "TESTALL"}) game.set_ini("Fish", ref, "Yes", "venues/HERON/fish.ini");
}

// A fixture species and a float rod of maggots with this line and hook, no groundbait.
inline void use_bite_fixture(quill_test::GameCopy& game, const std::string& species, int line, int hook,
                             bool listed = true) {
  use_fixture_species(game, species, listed);
  write_rod_set(game, {.line = line, .hook = hook});
}

// An effect's wave as the game folder holds it.
inline std::vector<int16_t> effect(const quill_test::GameCopy& game, const char* name) {
  auto bytes = game.read(std::string("sounds/") + name + ".wav");
  return bytes ? wav_effects::samples_of(*bytes) : std::vector<int16_t>{};
}

// The effects in this order in the run's WAV, each found after the one before; the
// first missing one's name, or "".
inline std::string first_missing_effect(const quill_test::GameCopy& game, wav_effects::Mix& mix,
                                        const std::vector<std::string>& names, std::vector<size_t>* starts = nullptr) {
  size_t from = 0;
  for (const std::string& n : names) {
    const auto at = mix.take(effect(game, n.c_str()), from);
    if (!at) return n;
    if (starts) starts->push_back(*at);
    from = *at + 1;
  }
  return "";
}

// The record files a fish landed on Heron Mere's peg 1 by the guest is booked into.
inline const char* const kBiteRecordFiles[] = {"data/records.dat", "members/rec0.dat", "records/heron.rec",
                                               "records/heron01.rec"};

}  // namespace probe
