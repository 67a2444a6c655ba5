/*
 * Names realism levels and switches for display: a level's name comes from the INI file, falling
 * back to a built-in default, and a switch's caption comes from a fixed table.
 */
#include "lib/realism_names.h"

#include <cstdio>

#include "lib/ini.h"
#include "lib/startup_options.h"

namespace {

constexpr const char* kLevelDefaults[8] = {"Realistic", "Professional", "Good",     "Amateur",
                                           "Novice",    "Beginner",     "Fun",      "Loads of fish"};
constexpr const char* kSwitchCaptions[5] = {"Lose bait on missed bite", "Reel in before casting",
                                            "Audible bite warning", "Conditions effect tackle", "No line snaps"};

}  // namespace

std::string realism_level_name(int level) {
  if (level < 0 || level > 7) return "Unknown level";
  char key[8];
  // Level 3 gives key "L003"; the range check keeps the key within its eight bytes.
  std::snprintf(key, sizeof key, "L%03d", level);
  return ini_read_string("Levels", key, kLevelDefaults[level], FISHING_INI);
}

const char* realism_switch_name(int which) {
  return which >= 0 && which < 5 ? kSwitchCaptions[which] : "";
}
