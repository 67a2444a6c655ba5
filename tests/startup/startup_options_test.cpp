// inf/fishing.ini as start-up reads it: defaults, switches, clamps and bad values.
#include <gtest/gtest.h>

#include "frontend/fishing_ini.h"
#include "host/files.h"
#include "lib/gfx.h"
#include "lib/ini.h"
#include "lib/log.h"
#include "lib/mouse.h"
#include "lib/startup_options.h"
#include "lib/timer.h"
#include "tests/support/scratch_folder.h"

namespace {

// The options are globals shared by every test, so SetUp and TearDown reset startup_options, and
// TearDown also resets log_enabled and info_mode; SetUp points the game folder at a fresh scratch
// folder.
class StartupOptionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host::set_game_dir(folder_.path());
    startup_options = StartupOptions{};
  }
  void TearDown() override {
    log_enabled = 0;
    info_mode = 0;
    startup_options = StartupOptions{};
  }
  // Writes the [Fishing] heading with a CR LF end; callers supply their keys with their own CR LF.
  void ini(const std::string& fishing_lines) { folder_.write("inf/fishing.ini", "[Fishing]\r\n" + fishing_lines); }
  quill_test::ScratchFolder folder_;
};

TEST_F(StartupOptionsTest, MissingFileGivesEveryDefault) {
  // Non-default values set before the read show that a missing file resets them rather than
  // leaving them as they were.
  startup_options.line_quality = 4;
  log_enabled = 1;
  startup_read_options();
  EXPECT_EQ(log_enabled, 0);
  EXPECT_EQ(info_mode, 0);
  EXPECT_EQ(startup_options.session_debug, 0);
  EXPECT_EQ(mouse_poll_hook_interval, 5);
  EXPECT_EQ(startup_options.line_quality, 2);
  // The line quality read is copied into the drawing code's gfx_line_quality as well.
  EXPECT_EQ(gfx_line_quality, 2);
  EXPECT_EQ(ipx_socket_number, 34460);
  EXPECT_EQ(startup_options.flow_speed, 100);
  EXPECT_EQ(startup_options.net_debug_enabled, 0);
  EXPECT_EQ(rod_colour1, 10432);
  EXPECT_EQ(rod_colour2, 13569);
  EXPECT_EQ(startup_game_timer(), 3);
  EXPECT_EQ(startup_sound_timer(), 4);
  EXPECT_FALSE(startup_read_hwtest());
}

// Each case writes a one-line file, resets the options, reads them and looks at one value through
// a captureless lambda turned into a function pointer. Linequal is clamped to 1..5, and "abc"
// reads as 1 while "4x" keeps its leading 4. NETSPEED and GameTimer fall back to their defaults
// when not positive. Log is on for anything but "0", even when empty. Key names match in any case,
// and hwtest is on only for exactly 1 after spaces are trimmed.
TEST_F(StartupOptionsTest, Table) {
  struct Case {
    const char* line;
    int (*field)();
    int expected;
  };
  auto lq = [] { return int(startup_options.line_quality); };
  auto ns = [] { return int(mouse_poll_hook_interval); };
  auto lg = [] { return int(log_enabled); };
  auto ji = [] { return int(info_mode); };
  // Packs the two JDEBUG effects into one number: 11 means both session_debug and debug_screens
  // became 1.
  auto jd = [] { return startup_options.session_debug * 10 + startup_options.debug_screens; };
  auto nd = [] { return int(startup_options.net_debug_enabled); };
  auto hw = [] { return startup_read_hwtest() ? 1 : 0; };
  auto gt = [] { return startup_game_timer(); };
  auto st = [] { return startup_sound_timer(); };
  auto sock = [] { return int(ipx_socket_number); };
  auto flow = [] { return int(startup_options.flow_speed); };
  auto rod = [] { return int(rod_colour1); };
  const Case cases[] = {
      {"Linequal = 0", lq, 1},     {"Linequal = -4", lq, 1},   {"Linequal = 9", lq, 5},
      {"Linequal = 3", lq, 3},     {"Linequal = abc", lq, 1},  {"Linequal = 4x", lq, 4},
      {"NETSPEED = 0", ns, 5},     {"NETSPEED = -2", ns, 5},   {"NETSPEED = 12", ns, 12},
      {"NETSPEED = 3", ns, 3},
      {"Log = no", lg, 1},         {"Log = 0", lg, 0},         {"log = 1", lg, 1},
      {"Log =", lg, 1},            {"JINFO = 1", ji, 1},       {"JDEBUG = 1", jd, 11},
      {"NETDEBUG = 2", nd, 1},     {"hwtest = 1", hw, 1},      {"hwtest = yes", hw, 0},
      {"hwtest = 2", hw, 0},       {"HWTEST =   1  ", hw, 1},  {"hwtest = 10", hw, 0},
      {"GameTimer = 0", gt, 3},    {"GameTimer = -5", gt, 3},  {"GameTimer = 50", gt, 50},
      {"GameTimer = x", gt, 3},    {"SoundTimer = 0", st, 4},  {"SoundTimer = 1", st, 1},
      {"NETSOCKET = 34460", sock, 34460}, {"NETSOCKET = 65535", sock, 65535},
      {"FLOWSPEED = 250", flow, 250}, {"FLOWSPEED = 99999999999999999999", flow, 32767},
      {"Rodcolour1 = 31", rod, 31},
  };
  for (const Case& c : cases) {
    ini(std::string(c.line) + "\r\n");
    startup_options = StartupOptions{};
    startup_read_options();
    EXPECT_EQ(c.field(), c.expected) << c.line;
  }
}

// The Windows reader takes flowspeed in lower case, clamps Linequal 7 to 5 and honours JINFO.
// ipx_socket_number is set to its default first, so a read of NETSOCKET would show up as a change.
TEST_F(StartupOptionsTest, WindowsOrderReadsItsOwnKeys) {
  ini("flowspeed = 40\r\nLinequal = 7\r\nNETSPEED = 9\r\nNETSOCKET = 1\r\nJINFO = 1\r\n");
  ipx_socket_number = 34460;
  startup_read_windows_options();
  EXPECT_EQ(startup_options.flow_speed, 40);
  EXPECT_EQ(startup_options.line_quality, 5);
  EXPECT_EQ(info_mode, 1);
  EXPECT_EQ(mouse_poll_hook_interval, 5) << "NETSPEED is a DOS key";
  EXPECT_EQ(ipx_socket_number, 34460) << "NETSOCKET is a DOS key";
}

TEST_F(StartupOptionsTest, DamagedFilesGiveDefaults) {
  // A binary file with a broken heading, a key name buried after 10000 extra letters, and LF-only
  // line ends each leave Linequal at its default of 2.
  for (std::string text : {std::string("\0\0\0[Fishing\x01]\n\n", 16), std::string(10000, 'L') + "inequal=4\r\n",
                           std::string("[Fishing]\nLinequal = 4\n")}) {
    folder_.write("inf/fishing.ini", text);
    startup_options = StartupOptions{};
    startup_read_options();
    EXPECT_EQ(startup_options.line_quality, 2) << "LF-only lines lose their first character";
  }
}

}  // namespace

namespace {

// The shipped inf/fishing.ini: every key with its default, CR LF line ends only.
TEST(FishingIniContent, EveryKeyWithItsDefault) {
  // Reads the real game folder's file, not a scratch copy.
  host::set_game_dir(QUILL_GAME_DIR);
  struct Key {
    const char* section;
    const char* key;
    const char* value;
  };
  const Key keys[] = {
      {"Fishing", "hwtest", "0"},         {"Fishing", "Log", "0"},           {"Fishing", "JINFO", "0"},
      {"Fishing", "JDEBUG", "0"},         {"Fishing", "NETSPEED", "5"},      {"Fishing", "Linequal", "2"},
      {"Fishing", "NETSOCKET", "34460"},  {"Fishing", "FLOWSPEED", "100"},   {"Fishing", "NETDEBUG", "0"},
      {"Fishing", "Rodcolour1", "10432"}, {"Fishing", "Rodcolour2", "13569"}, {"Fishing", "GameTimer", "3"},
      {"Fishing", "SoundTimer", "4"},     {"Fishing", "VBE2.0", "1"},        {"Fishing", "VMODE1", "272"},
      {"Fishing", "VMODE2", "273"},       {"Fishing", "MickeyX", "128"},     {"Fishing", "MickeyY", "128"},
      {"Fishing", "MickeyA", "10000"},    {"Fishing", "TESTFISH", "<None>"}, {"Fishing", "TESTSIZE", "1"},
      {"Fishing", "NETDELAY", "100"},     {"Levels", "L000", "Realistic"},   {"Levels", "L001", "Professional"},
      {"Levels", "L002", "Good"},         {"Levels", "L003", "Amateur"},     {"Levels", "L004", "Novice"},
      {"Levels", "L005", "Beginner"},     {"Levels", "L006", "Fun"},         {"Levels", "L007", "Loads of fish"},
  };
  for (const Key& k : keys) {
    // The key must exist and hold exactly the shipped text; the empty default means a missing key
    // also fails the string check.
    EXPECT_EQ(ini_key_exists(k.section, k.key, FISHING_INI), 1) << k.key;
    EXPECT_STREQ(ini_read_string(k.section, k.key, "", FISHING_INI), k.value) << k.key;
  }
  auto bytes = host::read_file(FISHING_INI);
  ASSERT_TRUE(bytes);
  // Every LF must follow a CR and every CR must precede an LF; the final check also requires the
  // file to end with a line end.
  for (size_t i = 0; i < bytes->size(); ++i) {
    if ((*bytes)[i] == '\n') {
      ASSERT_TRUE(i > 0 && (*bytes)[i - 1] == '\r') << "bare LF at " << i;
    }
    if ((*bytes)[i] == '\r') {
      ASSERT_TRUE(i + 1 < bytes->size() && (*bytes)[i + 1] == '\n') << "bare CR at " << i;
    }
  }
  EXPECT_EQ(bytes->back(), '\n');
}

}  // namespace
