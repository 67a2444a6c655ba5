// The members list's pieces in-process, on a copy of the game folder: what each point
// of the screen hits, the slot frames, creating and deleting members with the notice
// each refusal shows, the hidden code, and names too wide for their cell.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "frontend/members_screen.h"
#include "host/files.h"
#include "lib/dos/bios_keyboard.h"
#include "lib/dos/mouse_driver.h"
#include "lib/edit_mode.h"
#include "lib/edition.h"
#include "lib/gfx.h"
#include "lib/image.h"
#include "lib/markup_page.h"
#include "lib/member_table.h"
#include "tests/graphics/display_fixture.h"
#include "tests/support/scratch_folder.h"

namespace {

// Runs the members list's code in-process against a recursive copy of the game folder, so any
// files created or deleted land only in the scratch copy. SetUp fixes the edition, input and
// headless screen, then seeds the global member table with a guest in slot 0 and "Bob" in slot 2.
// It also points member_page_view at record_page, so notices are collected in g_shown instead of
// being drawn. TearDown puts page_view back and clears the table and edit-mode globals, so no
// state leaks into later tests. kGreen and kRed are the frame colours expected around a member's
// slot and an empty slot.
constexpr uint16_t kGreen = gfx_rgb(0, 24, 0), kRed = gfx_rgb(31, 0, 0);

// One recorded page request. The defaulted == lets a whole vector of them be compared in a single
// EXPECT_EQ.
struct Shown {
  int x, y;
  std::string page;
  bool operator==(const Shown&) const = default;
};
std::vector<Shown> g_shown;
// A plain function with no captures, so it can be stored in member_page_view. That is why its
// record is a global, cleared in SetUp and again before each case.
int record_page(int x, int y, const char* path, DrawTarget) {
  g_shown.push_back({x, y, path});
  return 0;
}

class MembersScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::copy(QUILL_GAME_DIR, folder_.path(), std::filesystem::copy_options::recursive);
    host::set_game_dir(folder_.path());
    lib::set_edition(lib::Edition::Dos);
    dos::mouse_driver_clear();
    dos::keyboard_reset();
    mouse_reset_for_test();
    graphics_test::headless_game_screen();
    // Every test starts from the headless screen's "mscur1" cursor, and stops here if it does not.
    ASSERT_STREQ(cursor_current_name(), "mscur1");
    member_table = {};
    member_table[0].in_use = 1;
    member_set_name(member_table[0], "Guest member");
    member_table[0].level = 4;
    for (int i = 0; i < 5; ++i) member_table[0].switches[i] = int16_t(10 + i);
    member_table[0].spare_settings[11] = 99;
    member_table[2].in_use = 1;
    member_set_name(member_table[2], "Bob");
    current_member = 0;
    edit_mode = 0;
    edit_mode_code = {};
    g_shown.clear();
    // Installed last, so nothing SetUp does is recorded as a shown page.
    member_page_view = record_page;
  }
  void TearDown() override {
    member_page_view = page_view;
    member_table = {};
    current_member = 0;
    edit_mode = 0;
    edit_mode_code = {};
    graphics_test::take_down_game_screen();
  }
  // Writes the script that replays input while the code under test waits for it. An empty script
  // queues no input.
  void play(const std::string& script) { graphics_test::play_script(folder_ / "script.txt", script); }
  quill_test::ScratchFolder folder_;
};

// Edges are exclusive. New member covers x 121..239 and y 401..429, so 120, 240, 400 and 430 hit
// nothing. Slot rows are 20 pixels high below y 110: (220,130) falls in row (130−110)/20 = 1,
// giving 101. Right-column slots start at 112.
TEST_F(MembersScreen, HitAreasHaveExclusiveEdges) {
  const struct {
    int x, y, hit;
  } cases[] = {
      {121, 401, 1}, {239, 429, 1}, {120, 415, 0}, {240, 415, 0}, {180, 400, 0}, {180, 430, 0},  // New member
      {261, 401, 2}, {379, 429, 2}, {401, 415, 3}, {519, 429, 3}, {520, 415, 0},                 // Delete, Continue
      {121, 51, 4},  {379, 79, 5},  {519, 51, 6},  {400, 65, 0},                                  // Information ..
      {141, 111, 100}, {299, 349, 111}, {341, 111, 112}, {499, 349, 123}, {220, 130, 101},       // slots
      {140, 200, 0}, {300, 200, 0}, {320, 200, 0}, {340, 200, 0}, {500, 200, 0}, {220, 110, 0}, {220, 350, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(member_hit_area(c.x, c.y), c.hit) << c.x << "," << c.y;
}

TEST_F(MembersScreen, SlotFramesShowWhatIsChosen) {
  // Samples the frame's left edge at mid-row. For slot 13 that is x 340 and y 110 + 20·1 + 10 =
  // 140.
  auto frame_at = [](int slot) { return screen_get_pixel(slot < 12 ? 140 : 340, 110 + 20 * (slot % 12) + 10, DRAW_SCREEN); };
  // A fill colour distinct from black, so an erased frame (0) differs from an untouched pixel.
  gfx_fill_rect(0, 0, 639, 479, 0x1234, DRAW_SCREEN);
  member_draw_slot_frame(1, 2, DRAW_SCREEN);
  member_draw_slot_frame(1, 13, DRAW_SCREEN);
  EXPECT_EQ(frame_at(2), kGreen) << "a member";
  EXPECT_EQ(frame_at(13), kRed) << "an empty slot";
  member_draw_slot_frame(-1, 2, DRAW_SCREEN);
  EXPECT_EQ(frame_at(2), 0) << "erased in the grid's black";

  // A click on another slot moves the frame; on the same slot it keeps it.
  current_member = 2;
  // With slot 2 chosen and framed, a click in slot 13 moves the choice there. The test checks that
  // the old frame is erased to black and the new one is red, because slot 13 is empty.
  member_draw_slot_frame(1, 2, DRAW_SCREEN);
  EXPECT_EQ(member_hit_test(420, 130), 113);
  EXPECT_EQ(current_member, 13);
  EXPECT_EQ(frame_at(2), 0);
  EXPECT_EQ(frame_at(13), kRed);
  EXPECT_EQ(member_hit_test(430, 135), 113);
  EXPECT_EQ(frame_at(13), kRed);

  // No member chosen: frames draw nothing; the next click chooses.
  current_member = -1;
  gfx_fill_rect(0, 0, 639, 479, 0x1234, DRAW_SCREEN);
  member_draw_slot_frame(1, current_member, DRAW_SCREEN);
  EXPECT_EQ(member_hit_test(220, 165), 102);
  EXPECT_EQ(frame_at(2), kGreen);
  // (140,100) lies above the grid, so the click painted nothing outside the frames.
  EXPECT_EQ(screen_get_pixel(140, 100, DRAW_SCREEN), 0x1234);
}

TEST_F(MembersScreen, CreatingAndDeletingShowTheirNoticesOrChangeTheTable) {
  folder_.write("members/rec2.dat", "r");
  folder_.write("members/inf2.dat", "i");
  const std::string no_name = "wait 100\nkey Enter\n", ann = "wait 100\ntype Ann\nkey Enter\n";
  const std::string yes = "wait 100\nclick 270 280\n", no = "wait 100\nclick 370 280\n";
  const struct {
    const char* what;
    bool create;
    int slot;
    std::string script;
    int result;
    std::vector<Shown> shown;
  } cases[] = {
      {"new on the guest", true, 0, "", 0, {{10, 10, "gsn/gsmember.gsn"}}},
      {"new on a member", true, 2, "", 0, {{0, 0, "gsn/ismember.gsn"}}},
      {"new without a name", true, 5, no_name, 0, {{0, 0, "gsn/flmember.gsn"}}},
      {"new out of range", true, 24, "", 0, {}},
      {"delete the guest", false, 0, "", 0, {{10, 10, "gsn/gsmember.gsn"}}},
      {"delete an empty slot", false, 5, "", 0, {{0, 0, "gsn/dlmember.gsn"}}},
      {"delete out of range", false, -1, "", 0, {}},
      {"delete, NO", false, 2, no, 0, {}},
  };
  // Every refusal must leave every record byte-identical to this snapshot.
  const auto table = member_table;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    g_shown.clear();
    play(c.script);
    // Each refusal returns 0. Out-of-range slots (24, -1) also show no notice.
    EXPECT_EQ(c.create ? member_create(c.slot) : member_delete(c.slot), c.result);
    EXPECT_EQ(g_shown, c.shown);
    for (int s = 0; s < kMemberSlots; ++s) ASSERT_EQ(member_record_bytes(member_table[s]), member_record_bytes(table[s]));
  }
  EXPECT_TRUE(host::resolve_existing("members/rec2.dat").has_value());

  play(ann);
  // Accepted only with a typed name. The new record is the guest's record with the name replaced.
  EXPECT_EQ(member_create(5), 1);
  MemberRecord want = member_table[0];
  member_set_name(want, "Ann");
  EXPECT_EQ(member_record_bytes(member_table[5]), member_record_bytes(want)) << "the guest's level and settings";

  play(yes);
  // Answering YES returns 1 and clears in_use. It also removes both of the slot's files without
  // showing any notice page.
  EXPECT_EQ(member_delete(2), 1);
  EXPECT_EQ(member_table[2].in_use, 0);
  EXPECT_STREQ(member_table[2].name, "Bob") << "the name stays in the record";
  EXPECT_FALSE(host::resolve_existing("members/rec2.dat").has_value());
  EXPECT_FALSE(host::resolve_existing("members/inf2.dat").has_value());
  EXPECT_TRUE(g_shown.empty());
}

// A code completes only on the fourth byte since the last reset key 8. One wrong byte blocks
// completion until the next 8, letters are case-sensitive, and a scan code counts as a byte.
// completed_at keeps only the first completing key.
TEST(EditModeCode, FourBytesSinceTheResetKey) {
  const struct {
    const char* what;
    std::vector<int> keys;
    int completed_at;  // the key (1-based) that completes the code, 0 for none
  } cases[] = {
      {"the code", {'w', 'e', 'i', 'r'}, 4},
      {"wrong, then right", {'w', 'e', 'i', 'x', 'w', 'e', 'i', 'r'}, 0},
      {"wrong, reset, right", {'x', 'y', 'z', 'q', 8, 'w', 'e', 'i', 'r'}, 9},
      {"reset midway", {'w', 'e', 8, 'w', 'e', 'i', 'r'}, 7},
      {"letter case counts", {'W', 'E', 'I', 'R'}, 0},
      {"an extended key's scan code", {'w', 'e', 75, 'i', 'r'}, 0},
      {"typed again after the code", {'w', 'e', 'i', 'r', 8, 'w', 'e', 'i', 'r'}, 4},
  };
  for (const auto& c : cases) {
    edit_mode_code = {};
    int completed_at = 0;
    for (size_t i = 0; i < c.keys.size(); ++i)
      if (edit_mode_key(c.keys[i]) && !completed_at) completed_at = int(i) + 1;
    EXPECT_EQ(completed_at, c.completed_at) << c.what;
  }
  // The count and the bytes outlive a visit of the list: two letters now, two later.
  edit_mode_code = {};
  edit_mode_key('w');
  edit_mode_key('e');
  EXPECT_FALSE(edit_mode_key('i'));
  EXPECT_TRUE(edit_mode_key('r'));
  edit_mode_code = {};
}

TEST_F(MembersScreen, TheListReadsAnExtendedKeyWhole) {
  // "wei", the Left arrow (its scan code), "r": four bytes, not the code, and no stray
  // second byte taken as a letter. Continue then leaves with the guest.
  play("wait 100\ntype wei\nkey Left\ntype r\nwait 100\nclick 460 415\n");
  // Continue at (460,415) is hit area 3, and the loop returns 1. The Left arrow is stored as the
  // single byte 75, so four bytes were read without completing the code.
  EXPECT_EQ(member_screen_loop(), 1);
  EXPECT_EQ(edit_mode, 0);
  EXPECT_EQ(edit_mode_code.count, 4);
  EXPECT_EQ(edit_mode_code.typed[3], 75);
}

// Slot 1 sits in the left column, whose cell line is at x 300, and slot 13 in the right column, at
// x 500. The 29-character names are wider than either cell.
TEST_F(MembersScreen, WideNamesStopAtTheirCellsRightLine) {
  for (int s : {1, 13}) {
    member_table[size_t(s)].in_use = 1;
    member_set_name(member_table[size_t(s)], std::string(29, 'W'));
  }
  member_draw_screen();
  for (int s : {1, 13}) {
    const int line = s < 12 ? 300 : 500, y = 110 + 20 * (s % 12);
    bool inked_near_line = false;
    // Scans from 12 pixels left of the cell line to 39 pixels right of it. Name ink must appear at
    // x ≤ line−2 and nowhere past it, which shows the text is clipped at the cell rather than
    // shortened early.
    for (int row = y + 1; row < y + 20; ++row)
      for (int x = line - 12; x < line + 40; ++x) {
        const uint16_t c = graphics_test::back(x, row);
        const bool ink = c == gfx_rgb(0, 0, 24) || c == gfx_rgb(0, 0, 8);
        if (x <= line - 2) inked_near_line |= ink;
        else ASSERT_FALSE(ink) << "slot " << s << " ink at " << x << "," << row;
      }
    EXPECT_TRUE(inked_near_line) << "slot " << s << " is drawn up to the line";
  }
}

}  // namespace
