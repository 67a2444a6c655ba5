// A player's tackle set-up from a first run, as the headless and the window runs play
// it on the tackle screen, and the first 28 bytes of data/rod.set it leaves: the quiver
// tip chosen, line and hook each seven clicks up (10 lb, size 10), float 2 at 168
// inches, nine helpings of maggots into the mix (the ninth refused) less slot 0, and
// pinkies on the hook.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tackle_runs {

struct SetUpStep {
  const char* clicks;  // "X Y" pairs, one click each
  int times;
  const char* name;    // the step's golden, tackle_<name>
  int x0, y0, x1, y1;  // the golden's part of the screen
};

inline const std::vector<SetUpStep> kSetUp = {
    {"83 188", 1, "quiver_tip", 0, 60, 320, 400},  // bite indicator kind 2
    {"138 252", 7, "line_up", 50, 225, 150, 285},
    {"138 322", 7, "hook_up", 60, 290, 150, 355},
    {"403 144", 1, "float_2", 186, 80, 470, 400},
    {"293 130", 1, "depth", 186, 80, 320, 400},
    {"543 406", 1, "target_mix", 528, 390, 586, 424},
    {"376 292", 9, "mix_full", 356, 380, 590, 430},
    {"374 408", 1, "mix_slot0_out", 356, 380, 590, 430},
    {"569 406", 1, "target_hook", 528, 390, 586, 424},
    {"426 292", 1, "hook_pinkie", 186, 80, 320, 400},
};

// The step's clicks, each followed by a wait of `wait_ms`.
inline std::string clicks(const SetUpStep& s, int wait_ms) {
  std::string out;
  for (int i = 0; i < s.times; ++i) out += std::string("click ") + s.clicks + "\nwait " + std::to_string(wait_ms) + "\n";
  return out;
}

inline const std::vector<uint8_t> kSetUpRodBytes = {0x02, 0x00, 0x00, 0x00, 0x00, 0x02, 0x0A, 0x0A, 0xA8, 0x00,
                                                   0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
                                                   0x00, 0x00, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0x00};

}  // namespace tackle_runs
