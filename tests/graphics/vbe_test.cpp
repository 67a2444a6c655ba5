// Mode setting on the emulated adapter: result codes, banked and linear access,
// pixel layouts, conventional memory, the text mode and the adapter's profile text.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/graphics/display_fixture.h"

using namespace graphics_test;

namespace {

// Checks mode setting on an adapter configured by profile text: result codes, banked or linear
// access, reported version and the traced set-mode call; the bank window on the first banked
// pixel; that repeated mode sets and a return to text mode keep two conventional-memory blocks and
// leave no screen; pixel formats taken from mode information and their 5:5:5 round trip; and
// profile parsing. profile fails the current test on bad text but still returns a default profile,
// and traced looks for an exact line in the adapter trace.
dos::VbeProfile profile(const char* text) {
  auto p = dos::vbe_parse_profile(text);
  EXPECT_TRUE(p.has_value()) << text;
  return p.value_or(dos::VbeProfile{});
}

bool traced(const std::string& line) {
  const auto& t = dos::vbe_adapter_trace();
  return std::find(t.begin(), t.end(), line) != t.end();
}

struct ModeCase {
  const char* profile;
  int mode, banked;
  int code;
  bool linear;  // when set: the linear frame buffer is in use
};

TEST(VbeSetMode, ResultCodes) {
  // An empty profile is the default adapter; only unbanked requests on an adapter offering a
  // linear buffer get it, and map=fail still sets the mode but without linear access.
  const ModeCase cases[] = {
      {"", 0x110, 0, VBE_SET, true},
      {"", 0x110, 1, VBE_SET, false},
      {"vbe=0", 0x110, 0, VBE_NONE, false},
      {"", 0x112, 0, VBE_NO_MODE, false},
      {"modes=111h", 0x110, 0, VBE_NO_MODE, false},
      {"version=0x0101", 0x110, 1, VBE_TOO_OLD, false},
      {"version=0x0102", 0x110, 0, VBE_BANKED_ONLY, false},
      {"version=0x0102", 0x110, 1, VBE_SET, false},
      {"linear=0", 0x110, 0, VBE_SET, false},
      {"map=fail", 0x110, 0, VBE_SET, false},
      {"", 0x114, 0, VBE_SET, true},
  };
  for (const ModeCase& c : cases) {
    fresh_machine(profile(c.profile));
    EXPECT_EQ(vbe_set_mode(c.mode, c.banked), c.code) << c.profile << " " << std::hex << c.mode;
    // A failed set leaves no current mode.
    if (c.code != VBE_SET) {
      EXPECT_EQ(vbe_current_mode(), 0);
      continue;
    }
    EXPECT_EQ(!vbe_is_banked(), c.linear) << c.profile;
    EXPECT_EQ(vbe_version(), c.linear ? 0x0200 : 0x0102) << c.profile;
    // The mode word sent to the adapter carries bit 14 only for the linear buffer.
    char line[32];
    // For 0x110 linear this expects "4F02 4110 -> 004F", for banked "4F02 0110 -> 004F".
    std::snprintf(line, sizeof line, "4F02 %04X -> 004F", c.mode | (c.linear ? 0x4000 : 0));
    EXPECT_TRUE(traced(line)) << c.profile << " " << line;
    EXPECT_EQ(dos::vbe_adapter_mode(), c.mode);
  }
}

TEST(VbeSetMode, BankedDrawingUsesTheWindow) {
  ASSERT_TRUE(set_mode(0x110, true));
  EXPECT_EQ(screen_state.window_position, -1);  // unknown after a mode set: first access switches
  screen_put_pixel(5, 200, 0x7FFF, DRAW_SCREEN);  // byte 256010: bank 3
  // 256010 / 65536 is 3 remainder 59402, so at the default 64 KB granularity the window moves to
  // position 3.
  EXPECT_EQ(dos::vbe_adapter_window_position(), 3);
  EXPECT_EQ(vram(5, 200), 0x7FFF);
  EXPECT_EQ(screen_get_pixel(5, 200, DRAW_SCREEN), 0x7FFF);
}

// A hundred sets alternate 110h and 113h, banked every third time, each followed by text mode 3;
// the block count staying at two shows memory is not taken anew per set.
TEST(VbeSetMode, ManyModeSetsKeepTwoBlocks) {
  fresh_machine();
  for (int i = 0; i < 100; ++i) {
    ASSERT_EQ(vbe_set_mode(i % 2 ? 0x113 : 0x110, i % 3 == 0), VBE_SET);
    vbe_set_bios_mode(3);
  }
  EXPECT_EQ(dos::dpmi_dos_blocks_in_use(), 2);
  EXPECT_EQ(screen_width(), 0);
  EXPECT_EQ(screen_height(), 0);
  EXPECT_EQ(vbe_current_mode(), 0);
  EXPECT_TRUE(dos::vbe_adapter_text_mode());
  EXPECT_EQ(screen_put_pixel(0, 0, 1, DRAW_SCREEN), 0);
}

TEST(VbeSetMode, ModeSetClearsVideoMemory) {
  ASSERT_TRUE(set_mode(0x110, false));
  screen_hline(0, 0, 100, 0x7FFF, DRAW_SCREEN);
  ASSERT_EQ(vbe_set_mode(0x111, 0), VBE_SET);
  EXPECT_EQ(vram(0, 0), 0);
}

TEST(PixelFormat, FromModeInformation) {
  ASSERT_TRUE(set_mode(0x111, false));
  EXPECT_EQ(screen_state.format, COLOUR_GREEN6);
  EXPECT_EQ(screen_state.sixteen_bit, 1);
  // Red 31 lands at 0xF800, green 31 becomes 62 in six bits (0x07C0, low bit zero) and blue stays
  // 0x1F, giving 0xFFDF.
  EXPECT_EQ(pixel_from_555(0x7FFF), 0xFFDF);
  ASSERT_TRUE(set_mode(0x110, false, profile("bpp110=16")));
  EXPECT_EQ(screen_state.format, COLOUR_555);
  EXPECT_EQ(screen_state.sixteen_bit, 0);
  ASSERT_TRUE(set_mode(0x113, false));
  EXPECT_EQ(screen_state.format, COLOUR_555);
}

TEST(PixelFormat, EveryColourRoundTripsInEveryLayout) {
  struct Layout {
    ColourFormat format;
    uint8_t r, g, b;
  };
  const Layout layouts[] = {{COLOUR_555, 10, 5, 0}, {COLOUR_RED6, 10, 5, 0}, {COLOUR_GREEN6, 11, 5, 0},
                            {COLOUR_BLUE6, 11, 6, 0}};
  for (const Layout& l : layouts) {
    // Sets the shared screen state directly; the last line of this test restores the default so
    // later tests do not inherit a layout.
    screen_state.format = l.format;
    screen_state.red_pos = l.r;
    screen_state.green_pos = l.g;
    screen_state.blue_pos = l.b;
    int bad = 0;
    // Every one of the 32768 5:5:5 values must survive the trip out and back.
    for (int c = 0; c < 32768; ++c) bad += pixel_to_555(pixel_from_555(uint16_t(c))) != c;
    EXPECT_EQ(bad, 0) << int(l.format);
  }
  screen_state = ScreenState{};
}

TEST(Profile, ParsesTheEnvironmentList) {
  auto p = dos::vbe_parse_profile("version=0x0102, modes=110h/114h,linear=0,gran=4,bpp110=16,map=fail,trace=t.txt");
  ASSERT_TRUE(p);
  EXPECT_EQ(p->version, 0x0102);
  EXPECT_EQ(p->modes, (std::vector<uint16_t>{0x110, 0x114}));
  EXPECT_FALSE(p->linear);
  EXPECT_EQ(p->granularity_kb, 4);
  EXPECT_TRUE(p->mode110_16bpp);
  EXPECT_TRUE(p->map_fails);
  EXPECT_EQ(p->trace_file, "t.txt");
  EXPECT_FALSE(dos::vbe_parse_profile("vbe=0").value().present);
  for (const char* bad : {"gran=8", "colour=1", "version", "modes=zz", "version=70000"})
    EXPECT_FALSE(dos::vbe_parse_profile(bad)) << bad;
  // The mode list is copied into the adapter's ROM: 256 modes fit, one more is refused
  // (a long list ran past the end of the machine's first megabyte).
  std::string modes = "modes=100h";
  // 100h plus 255 copies of 101h make exactly 256 entries; adding 102h makes 257.
  for (int i = 1; i < 256; ++i) modes += "/101h";
  EXPECT_EQ(dos::vbe_parse_profile(modes).value().modes.size(), 256u);
  EXPECT_FALSE(dos::vbe_parse_profile(modes + "/102h"));
}

}  // namespace
