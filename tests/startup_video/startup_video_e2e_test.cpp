// The real program with the hardware test on, run headless on differently built video
// adapters (FISHING_VBE): exit status, what it prints, what it logs to hwtest.txt, the
// mode the adapter was asked to set, and the text screen shown again at the end.
#include <gtest/gtest.h>

#include "tests/support/game_run.h"
#include "tests/support/png_image.h"

namespace qt = quill_test;

namespace {

std::string joined(const std::vector<std::string>& lines) {
  std::string s;
  for (const auto& l : lines) s += l + "\n";
  return s;
}

const std::string kOem = "Installed video = Quillmere virtual VBE 2.0 adapter";
const std::vector<std::string> kVideoFailure = {
    "There was an error requesting information from video mode 640x480 true colour",
    "Sometimes SCITECH's DISPLAY DOCTOR (UNIVBE) can cure this problem.", "Exiting program"};

struct Row {
  const char* name;
  const char* profile;       // FISHING_VBE, without the trace item
  const char* vbe2;          // VBE2.0 in inf/fishing.ini, nullptr to leave the default
  const char* version_line;  // printed on standard output, nullptr when none
  std::vector<std::string> mode_sets;  // every 4F02h call in the adapter's trace, in order
  bool banked_notice;                  // vbe_banked is 1: the older-interface page comes up
  std::vector<std::string> log;        // hwtest.txt lines in this order
  bool green6 = false;                 // a 5:6:5 mode is set
};

// A picture with every channel cut to its top five bits.
qt::Image five_bit(qt::Image img) {
  for (auto& c : img.rgb) c = uint8_t(c >> 3);
  return img;
}

// key Enter answers the hardware-test notice; Escape closes the older-interface page
// (shot before the login); after the login the menu is shot and its Exit button leaves.
std::string script_for(const Row& row) {
  std::string s = "key Enter\n";
  if (row.banked_notice) s += "wait 3000\nshot screen.png\nkey Escape\nwait 1000\n";
  s += qt::login_script();
  if (!row.banked_notice) s += "shot screen.png\n";
  return s + "click 430 390\nwait 1000\n";
}

TEST(StartupVideoRun, HardwareTestOnEachAdapter) {
  const std::vector<Row> rows = {
      {"default", "", nullptr, "VESA version = 512", {"4F02 4110 -> 004F"}, false,
       {"Quillmere - started", "Loading default font TM20", "Attempting to set video mode", "Obtaining VESA info",
        kOem, "VBE Version = 512", "Video memory = 2048", "Getting mode info for mode 272", "Video mode set",
        "Init mouse", "Loading MSCUR1", "Allocating flip buffer", "Loading settings"}},
      {"banked_by_choice", "", "0", "VESA version = 258", {"4F02 0110 -> 004F"}, true,
       {"Attempting to set video mode", "Obtaining VESA info", "VBE Version = 512",
        "Getting mode info for mode 272", "Video mode set", "Init mouse"}},
      {"only_111h", "modes=111h", nullptr, "VESA version = 512", {"4F02 4111 -> 004F"}, false,
       {"Getting mode info for mode 272", "Setting of video mode1 failed on VBE 2.0 - trying vmode2",
        "Getting mode info for mode 273", "Video mode set", "In 65536 colour mode 273", "Init mouse"},
       true},
      {"vbe_1_2", "version=0x0102", nullptr, "VESA version = 258", {"4F02 0110 -> 004F"}, true,
       {"VBE Version = 258", "Setting of video mode1 failed on VBE 2.0 - trying vmode2", "VBE Version = 258",
        "Setting of video mode2 failed on VBE 2.0 - trying VBE 1.2", "Getting mode info for mode 272",
        "Video mode set", "Init mouse"}},
      {"no_linear_bit", "linear=0", nullptr, "VESA version = 512", {"4F02 0110 -> 004F"}, false,
       {"Getting mode info for mode 272", "Video mode set", "Init mouse"}},
      {"no_vbe", "vbe=0", nullptr, nullptr, {}, false,
       {"Attempting to set video mode", "Obtaining VESA info",
        "Setting of video mode1 failed on VBE 2.0 - trying vmode2",
        "Setting of video mode2 failed on VBE 2.0 - trying VBE 1.2",
        "Setting of video mode1 failed on VBE 1.2 - trying vmode2",
        "Setting of video mode2 failed on VBE 1.2 - exiting"}},
      {"vbe_1_1", "version=0x0101", nullptr, nullptr, {}, false,
       {"VBE Version = 257", "ERROR - Old VESA VBE version",
        "Setting of video mode1 failed on VBE 2.0 - trying vmode2",
        "Setting of video mode2 failed on VBE 1.2 - exiting"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    qt::GameCopy game;
    game.set_ini("Fishing", "hwtest", "1");
    if (row.vbe2) game.set_ini("Fishing", "VBE2.0", row.vbe2);
    std::string profile = std::string(row.profile) + (*row.profile ? "," : "") + "trace=vbe.trace";
    qt::RunResult r = game.run({.script = script_for(row), .env = {{"FISHING_VBE", profile}}});
    bool mode_set = !row.mode_sets.empty();
    // No video mode is a failed start: a failure status and a line saying so.
    ASSERT_EQ(r.status, mode_set ? 0 : 1) << r.describe();
    EXPECT_EQ(r.err.find("Quillmere cannot start: no 640x480 video mode") != std::string::npos, !mode_set) << r.err;

    auto out = qt::lines_of(r.out);
    if (row.version_line) {
      EXPECT_EQ(qt::first_missing_in_order(out, {row.version_line}), "") << r.out;
    } else {
      EXPECT_EQ(r.out.find("VESA version"), std::string::npos) << r.out;
    }
    EXPECT_EQ(qt::first_missing_in_order(out, kVideoFailure), mode_set ? kVideoFailure.front() : "") << r.out;

    auto log = qt::lines_of(game.read_text("hwtest.txt"));
    EXPECT_EQ(qt::first_missing_in_order(log, row.log), "") << joined(log);

    // The mode chosen: the adapter is asked for exactly these modes.
    auto trace = qt::lines_of(game.read_text("vbe.trace"));
    std::vector<std::string> sets;
    for (const auto& l : trace)
      if (l.rfind("4F02 ", 0) == 0) sets.push_back(l);
    EXPECT_EQ(sets, row.mode_sets) << joined(trace);

    if (mode_set) {
      // Back to the text screen at the end: BIOS mode 3 is the adapter's last call.
      ASSERT_FALSE(trace.empty());
      EXPECT_EQ(trace.back(), "0000 0003") << joined(trace);
      EXPECT_TRUE(game.exists("data/general.set")) << "a clean shutdown saves the settings";
      const char* golden = row.banked_notice ? "vbe1_notice" : "fishing_menu";
      if (row.green6) {
        // 5:6:5 decodes green a shade apart; the 5-bit colours must be the same.
        auto shot = qt::read_png(game.shot("screen.png"));
        auto want = qt::read_png(qt::source_dir() / "tests/frontend/golden" / (std::string(golden) + ".png"));
        ASSERT_TRUE(shot && want);
        EXPECT_EQ(five_bit(*shot), five_bit(*want));
      } else {
        EXPECT_TRUE(qt::matches_golden(game.shot("screen.png"), "frontend", golden));
      }
    } else {
      EXPECT_FALSE(game.exists("data/general.set"));
    }
  }
}

}  // namespace
