// The video start-up's fallback chain on differently built adapters: which mode is set,
// how it is reached, what the hardware test log says, and the video failure.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "frontend/startup_video.h"
#include "host/files.h"
#include "lib/dos/dpmi.h"
#include "lib/dos/vbe.h"
#include "lib/dos/vbe_adapter.h"
#include "lib/screen.h"
#include "tests/support/game_run.h"
#include "tests/support/scratch_folder.h"

namespace {

struct Row {
  const char* name;
  const char* profile;  // FISHING_VBE text
  const char* ini;      // extra [Fishing] lines
  // 1 when a mode was set and 0 on failure, as the rows show; only 1 runs the back-buffer and
  // shutdown checks.
  int result;
  int mode;             // the mode set (0: none)
  const char* mode_word;  // the 4F02h call expected in the trace
  int banked;           // vbe_banked afterwards
  std::vector<const char*> log;  // lines expected in hwtest.txt, in order (a subsequence)
};
// Test listings name the row, not its bytes.
void PrintTo(const Row& r, std::ostream* os) { *os << r.name; }

class StartupVideo : public ::testing::TestWithParam<Row> {
 protected:
  // The row's INI lines are written before anything reads them, and the back buffer, DPMI and
  // screen state are cleared so a mode left by the previous row cannot carry over; ASSERT_TRUE
  // stops the row when its profile text does not parse.
  void SetUp() override {
    folder_.write("inf/fishing.ini", std::string("[Fishing]\r\n") + GetParam().ini);
    host::set_game_dir(folder_.path());
    screen_free_back_buffer();
    dos::dpmi_reset();
    screen_state = ScreenState{};
    auto p = dos::vbe_parse_profile(GetParam().profile);
    ASSERT_TRUE(p);
    dos::vbe_adapter_install(*p);
  }
  void TearDown() override {
    // Runs even when a check failed part-way, so the next row's adapter starts from text mode.
    shutdown_video();
    vbe_log_enabled = 0;  // the hardware test turned the video log on
  }
  std::vector<std::string> log_lines() {
    auto bytes = folder_.read("hwtest.txt");
    return quill_test::lines_of(std::string(bytes.begin(), bytes.end()));
  }
  quill_test::ScratchFolder folder_;
};

TEST_P(StartupVideo, FallbackChain) {
  const Row& r = GetParam();
  // Seeded with 9, a value no row expects, so the comparison proves app_set_video_mode wrote the
  // flag on both success and failure.
  uint8_t banked = 9;
  // The first argument 1 turns the hardware test on, which is what makes hwtest.txt exist for
  // log_lines.
  EXPECT_EQ(app_set_video_mode(1, banked), r.result);
  EXPECT_EQ(vbe_current_mode(), r.mode);
  EXPECT_EQ(banked, r.banked);
  const auto& trace = dos::vbe_adapter_trace();
  // Failing rows have no mode_word: no particular 4F02h call is required of them.
  if (r.mode_word) {
    EXPECT_NE(std::find(trace.begin(), trace.end(), std::string(r.mode_word)), trace.end()) << r.mode_word;
  }
  auto lines = log_lines();
  // at carries over from one wanted line to the next, so the wanted lines must appear in order,
  // with other lines allowed between them. For log {A, X, C} and want {A, C}, at stops at 0 for A
  // and then at 2 for C; a missing line drives at to the end and fails every later want as well.
  size_t at = 0;
  for (const char* want : r.log) {
    while (at < lines.size() && lines[at] != want) ++at;
    EXPECT_LT(at, lines.size()) << "missing or out of order: " << want;
  }
  // Only a set mode can take a back buffer; shutting down must free it, zero the screen width and
  // return the adapter to text mode.
  if (r.result == 1) {
    EXPECT_EQ(startup_alloc_back_buffer(1), 1);
    EXPECT_TRUE(screen_has_back_buffer());
    shutdown_video();
    EXPECT_FALSE(screen_has_back_buffer());
    EXPECT_EQ(screen_width(), 0);
    EXPECT_TRUE(dos::vbe_adapter_text_mode());
  }
}

// The OEM line the virtual adapter reports, expected only in the linear row's log.
const char* kOem = "Installed video = Quillmere virtual VBE 2.0 adapter";

// The mode word's 0x4000 bit is the VBE request for a linear frame buffer. "linear" sets 4110 with
// banked 0, while "banked_by_choice" (VBE2.0=0) sets 0110 with banked 1. "no_linear_bit" and
// "mapping_fails" also fall back to 0110 but keep banked 0. Every failing row expects banked 1 and
// mode 0, and tests are named after their rows.
INSTANTIATE_TEST_SUITE_P(
    Adapters, StartupVideo,
    ::testing::Values(
        Row{"linear", "", "", 1, 0x110, "4F02 4110 -> 004F", 0,
            {"Loading default font TM20", "Attempting to set video mode", "Obtaining VESA info", kOem,
             "VBE Version = 512", "Video memory = 2048", "Getting mode info for mode 272", "Video mode set"}},
        Row{"banked_by_choice", "", "VBE2.0=0\r\n", 1, 0x110, "4F02 0110 -> 004F", 1, {"Video mode set"}},
        Row{"only_111h", "modes=111h", "", 1, 0x111, "4F02 4111 -> 004F", 0,
            {"Getting mode info for mode 272", "Setting of video mode1 failed on VBE 2.0 - trying vmode2",
             "Getting mode info for mode 273", "Video mode set", "In 65536 colour mode 273"}},
        Row{"vbe_1_2", "version=0x0102", "", 1, 0x110, "4F02 0110 -> 004F", 1,
            {"VBE Version = 258", "Setting of video mode1 failed on VBE 2.0 - trying vmode2",
             "Setting of video mode2 failed on VBE 2.0 - trying VBE 1.2", "Getting mode info for mode 272",
             "Video mode set"}},
        Row{"no_linear_bit", "linear=0", "", 1, 0x110, "4F02 0110 -> 004F", 0, {"Video mode set"}},
        Row{"mapping_fails", "map=fail", "", 1, 0x110, "4F02 0110 -> 004F", 0, {"Video mode set"}},
        Row{"no_vbe", "vbe=0", "", 0, 0, nullptr, 1,
            {"Obtaining VESA info", "Setting of video mode1 failed on VBE 2.0 - trying vmode2",
             "Setting of video mode2 failed on VBE 1.2 - exiting"}},
        Row{"vbe_1_1", "version=0x0101", "", 0, 0, nullptr, 1,
            {"ERROR - Old VESA VBE version", "Setting of video mode2 failed on VBE 1.2 - exiting"}},
        Row{"modes_out_of_range", "", "VMODE1=70000\r\nVMODE2=-1\r\n", 0, 0, nullptr, 1,
            {"Setting of video mode2 failed on VBE 1.2 - exiting"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
