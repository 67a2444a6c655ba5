// The realism level names from inf/fishing.ini with their defaults, and the switch captions.
#include <gtest/gtest.h>

#include "host/files.h"
#include "lib/ini.h"
#include "lib/realism_names.h"
#include "tests/support/scratch_folder.h"

namespace {

TEST(RealismNames, LevelsFromTheFileOrTheirDefaults) {
  quill_test::ScratchFolder folder;
  host::set_game_dir(folder.path());
  folder.write("inf/fishing.ini", "[Levels]\r\nL000 = Hard as nails\r\nL006=\r\n");
  struct Case {
    int level;
    const char* name;
  } cases[] = {{-1, "Unknown level"}, {0, "Hard as nails"}, {1, "Professional"}, {5, "Beginner"},
               {6, ""},               {7, "Loads of fish"}, {8, "Unknown level"}};
  for (const Case& c : cases) EXPECT_EQ(realism_level_name(c.level), c.name) << c.level;

  // The name is the caller's own: a later INI read does not change it.
  std::string kept = realism_level_name(0);
  ini_read_string("Levels", "L001", "", "inf/fishing.ini");
  EXPECT_EQ(kept, "Hard as nails");
}

TEST(RealismNames, SwitchCaptions) {
  EXPECT_STREQ(realism_switch_name(0), "Lose bait on missed bite");
  EXPECT_STREQ(realism_switch_name(4), "No line snaps");
  EXPECT_STREQ(realism_switch_name(5), "");
  EXPECT_STREQ(realism_switch_name(-1), "");
}

}  // namespace
