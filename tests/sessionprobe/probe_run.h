// Running sessionprobe from the end-to-end tests: the login first, then the test's
// script, on a copy of the game folder; and reading what a run printed and wrote.
#pragma once

#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/game_run.h"

namespace probe {

// Escape asks whether to finish; YES ends the session.
inline const std::string kFinish = "key Escape\nwait 300\nclick 270 280\nwait 200\n";

// The probe runs the program's start-up, login included: the script starts once the
// members list is left.
inline quill_test::RunResult run_probe(quill_test::GameCopy& game, const std::string& script,
                                       std::vector<std::string> args) {
  return game.run({.program = "sessionprobe", .script = quill_test::login_script("fishing") + script, .seed = 1,
                   .extra_args = std::move(args)});
}

inline std::vector<std::string> with(std::vector<std::string> a, const std::vector<std::string>& more) {
  a.insert(a.end(), more.begin(), more.end());
  return a;
}

// A file the run wrote into its working folder (the WAV of --sound-wav).
inline std::optional<std::vector<uint8_t>> read_work_file(const quill_test::GameCopy& game, const char* name) {
  std::ifstream in(game.shot(name), std::ios::binary);
  if (!in) return std::nullopt;
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

}  // namespace probe
