// The Windows program's rods, reels and poles in-process: the files read into the
// records, the saved reference matched and stepped, the key table over the real
// tackle, the pole's sections and elastic, the reel's speed and drag steps, the rod's
// hook-set change and the near-miss page's size text.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "host/files.h"
#include "lib/edition.h"
#include "lib/game_settings.h"
#include "lib/rnd.h"
#include "session/cast_flight.h"
#include "session/landing_fight.h"
#include "session/rod.h"
#include "session/session_keys.h"
#include "session/session_state.h"
#include "session/tackle_records.h"
#include "session/windows_session_hooks.h"
#include "tests/support/scratch_folder.h"
#include "winadd/equipment.h"
#include "winadd/pole.h"
#include "winadd/pole_panel.h"
#include "winadd/rod_files.h"
#include "winadd/session_hooks.h"
#include "winadd/session_pages.h"

namespace {

// A tackle file as the game's files are written, each line ended by CR LF.
std::string tkl(const std::string& keys) {
  std::string out = "[TACKLE]\r\n";
  for (char c : keys) out += c == '\n' ? std::string("\r\n") : std::string(1, c);
  return out;
}

class TackleRecords : public ::testing::Test {
 protected:
  void SetUp() override {
    lib::set_edition(lib::Edition::Windows);
    host::set_game_dir(folder_.path());
    folder_.write("data/.keep", "");
    equipment_reset();
    current_reel = ReelRecord{};
    winadd_install_session_hooks();
    rnd_script_clear();
    tackle_selection.fishing_style = STYLE_FLOAT;
  }
  void TearDown() override {
    rnd_script_clear();
    equipment_reset();
    current_reel = ReelRecord{};
    windows_session_hooks = WindowsSessionHooks{};
    lib::set_edition(lib::Edition::Dos);
  }
  void rod(const char* file, const std::string& keys) { folder_.write(std::string("tackle/rods/") + file, tkl(keys)); }
  void reel(const char* file, const std::string& keys) {
    folder_.write(std::string("tackle/reels/") + file, tkl(keys));
  }
  static void draw(int a, int b, int v) { rnd_script_push(rnd_raw_for_int(a, b, v)); }
  static std::string saved_rod() { return std::string(saved_rod_ref, strnlen(saved_rod_ref, kRefSize)); }

  quill_test::ScratchFolder folder_;
};

// No files: every key its default (the colours as display pixels), the elastic and pole
// line and the reserved bytes untouched; a file's non-numbers read 0, STAGGER 0 reads
// as 1 and a long sound path is cut at 99 characters.
TEST_F(TackleRecords, KeysDefaultsAndBadValues) {
  current_rod.elastic_strength = 7;
  current_rod.pole_line_length = 3;
  rod_load_record();
  reel_load_record();
  EXPECT_EQ(current_rod.type, 1);
  EXPECT_EQ(current_rod.length, 200);
  EXPECT_EQ(current_rod.blocks, 10);
  EXPECT_FLOAT_EQ(current_rod.bend, 2.0f);
  EXPECT_EQ(current_rod.cast, 200);
  EXPECT_EQ(current_rod.col1, int16_t(pixel_from_555(10432)));
  EXPECT_EQ(current_rod.elastic_strength, 7);
  EXPECT_EQ(current_rod.pole_line_length, 3);
  EXPECT_EQ(current_rod.reserved16[0], 0x32);
  EXPECT_EQ(std::string(current_reel.reel_sound), "sounds/reel.wav");
  EXPECT_EQ(current_reel.speed_adjust, 10);

  rod("a.tkl", "REF=X\nLENGTH=long\nBEND=nan\nWHIP=12abc\n");
  reel("a.tkl", "REF=DEF\nSTAGGER=0\nSPDADJ=x\nRSOUND=" + std::string(150, 'w') + "\n");
  rod_load_record();
  reel_load_record();
  EXPECT_EQ(current_rod.length, 0);
  EXPECT_TRUE(current_rod.bend != current_rod.bend);
  EXPECT_EQ(current_rod.whip, 12);
  EXPECT_EQ(current_reel.stagger, 1);
  EXPECT_EQ(current_reel.speed_adjust, 0);
  EXPECT_EQ(std::string(current_reel.reel_sound), std::string(99, 'w'));
  EXPECT_EQ(rod_files, nullptr) << "the list is freed";
}

// The saved reference picks the entry (any case); none matching picks the first in name
// order; a 10-byte reference matches the 12-letter REF it was cut from, a shorter one
// only its own REF.
TEST_F(TackleRecords, SavedReferenceFindsTheEntry) {
  rod("b.tkl", "REF=barpole\nNAME=B\n");
  rod("a.tkl", "REF=ALPHA\n");
  rod("c.tkl", "REF=LONGERTHAN10\n");
  struct Case {
    const char* saved;
    int index;
  } cases[] = {{"BARPOLE", 1}, {"DEF", 0}, {"LONGERTHAN", 2}, {"BAR", 0}, {"alpha", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.saved);
    std::fill_n(saved_rod_ref, kRefSize, '\0');
    std::copy_n(c.saved, strlen(c.saved), saved_rod_ref);
    EXPECT_EQ(rod_scan_files(), 3);
    EXPECT_EQ(rod_find_current(), c.index);
    rod_free_lists();
  }
  // Stored from the 12-letter entry: cut to 10 bytes, and found again.
  rod_scan_files();
  rod_index = 2;
  rod_store_reference();
  EXPECT_EQ(saved_rod(), "LONGERTHAN");
  EXPECT_EQ(rod_find_current(), 2);
  rod_free_lists();
}

// Steps skip an entry whose REF repeats an earlier one (else the files after it could
// not be reached), and stop at both ends; one file or none gives no step.
TEST_F(TackleRecords, StepsSkipRepeatedReferences) {
  for (int files : {0, 1}) {
    SCOPED_TRACE(files);
    if (files) rod("a.tkl", "REF=ONE\n");
    rod_scan_files();
    EXPECT_EQ(tackle_next_distinct(rod_files, 0, 1), -1);
    EXPECT_EQ(tackle_next_distinct(rod_files, 0, -1), -1);
    rod_free_lists();
  }
  rod("b.tkl", "REF=one\n");
  rod("c.tkl", "REF=THREE\n");
  rod_scan_files();
  EXPECT_EQ(tackle_next_distinct(rod_files, 0, 1), 2);
  EXPECT_EQ(tackle_next_distinct(rod_files, 2, -1), 0);
  EXPECT_EQ(tackle_next_distinct(rod_files, 2, 1), -1);
  rod_free_lists();
}

// A pole's line and elastic are pulled into range at a record load (elastic 0 to 1, the
// line into max(MINLINE, 1)..MAXLINE); the panel's arrows stop at the ends.
TEST_F(TackleRecords, PoleRangesAndPanelSteps) {
  rod("p.tkl", "REF=P\nTYPE=2\nMINLINE=2\nMAXLINE=8\n");
  current_rod.pole_line_length = 12;
  rod_load_record();
  EXPECT_EQ(current_rod.pole_line_length, 8);
  EXPECT_EQ(current_rod.elastic_strength, 1);
  EXPECT_FALSE(pole_panel_step(PR_ELASTIC_DOWN));
  for (int i = 0; i < 20; ++i) pole_panel_step(PR_ELASTIC_UP);
  EXPECT_EQ(current_rod.elastic_strength, 16);
  EXPECT_FALSE(pole_panel_step(PR_LINE_UP));
  for (int i = 0; i < 20; ++i) pole_panel_step(PR_LINE_DOWN);
  EXPECT_EQ(current_rod.pole_line_length, 2);
  EXPECT_FALSE(pole_panel_step(PR_LINE_BOX));

  RodRecord odd;
  odd.min_line = 0;
  odd.max_line = 0;
  odd.pole_line_length = -4;
  odd.elastic_strength = 40;
  pole_keep_ranges(odd);
  EXPECT_EQ(odd.pole_line_length, 1);
  EXPECT_EQ(odd.elastic_strength, 16);
}

// Sections: 200..500 in 3 goes 100 a step and stops; 200..400 in 3 truncates after each
// step (and passes the end by the remainder); no sections, no step.
TEST_F(TackleRecords, PoleSections) {
  struct Case {
    int16_t max_length, sections;
    std::vector<int> out, in;
  } cases[] = {
      {500, 3, {300, 400, 500, 500}, {400, 300, 200, 200}},
      {400, 3, {266, 332, 398, 464, 464}, {397, 330, 263, 196, 196}},
      {500, 0, {200}, {200}},
      {500, -1, {200}, {200}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.max_length * 10 + c.sections);
    current_rod.type = TACKLE_POLE;
    current_rod.length = 200;
    current_rod.max_length = c.max_length;
    current_rod.sections = c.sections;
    pole_reach = 200;
    for (int want : c.out) {
      EXPECT_TRUE(tackle_speed_step_offered(true)) << "a pole's step is always offered";
      tackle_speed_step(true);
      EXPECT_EQ(pole_reach, want);
    }
    for (int want : c.in) {
      tackle_speed_step(false);
      EXPECT_EQ(pole_reach, want);
    }
  }
}

// The reel's speed: each step (SPDMAX - SPDMIN) / SPDADJ, the mark's row by the step;
// one step or none gives k 0.
TEST_F(TackleRecords, ReelSpeedStepsAndMarks) {
  current_reel.speed_adjust = 10;
  tackle_start_reach_and_speed();
  EXPECT_FLOAT_EQ(reel_speed, 0.75f);
  EXPECT_EQ(reel_speed_step, 9);
  EXPECT_FALSE(tackle_speed_step_offered(true)) << "at the top step";
  tackle_speed_step(false);
  tackle_speed_step(false);
  EXPECT_NEAR(reel_speed, 0.65f, 1e-6);
  EXPECT_EQ(reel_speed_step, 7);
  tackle_selection.fishing_style = STYLE_SPINNING;
  tackle_start_reach_and_speed();
  EXPECT_FLOAT_EQ(reel_speed, 0.25f);
  EXPECT_EQ(reel_speed_step, 0);
  EXPECT_FALSE(tackle_speed_step_offered(false));

  struct Case {
    int16_t adjust;
    int step, y;
  } marks[] = {{10, 9, 5}, {10, 0, 47}, {10, 8, 9}, {2, 0, 42 + 5}, {2, 1, 5}, {1, 0, 5}, {0, 0, 5}};
  for (const Case& c : marks) {
    current_reel.speed_adjust = c.adjust;
    EXPECT_EQ(reel_speed_mark_y(c.step), c.y) << c.adjust << " steps, step " << c.step;
  }
}

// Drag steps are worth DRAGMIN..DRAGMAX over DRAGADJ - 1 steps (fewer than 2 count as 2).
TEST_F(TackleRecords, DragWorth) {
  struct Case {
    int16_t min, max, adjust;
    int step, pounds;
  } cases[] = {{1, 10, 10, 0, 1}, {1, 10, 10, 9, 10}, {1, 10, 10, 5, 6}, {1, 10, 2, 1, 10},
               {1, 10, 1, 1, 10}, {1, 10, 0, 0, 1},  {8, 2, 7, 6, 2},    {8, 2, 7, 3, 5}};
  for (const Case& c : cases) {
    current_reel.drag_min = c.min;
    current_reel.drag_max = c.max;
    current_reel.drag_adjust = c.adjust;
    EXPECT_EQ(reel_drag_pounds(c.step), c.pounds) << c.min << ".." << c.max << " in " << c.adjust;
  }
}

// A pole's line under a 1024-dram fish: rest length at no tension, the stretch held to
// elastic x 10, the snap weight elastic x 5 + a draw only above tension 90.
TEST_F(TackleRecords, PoleLineOutStretchesTheElastic) {
  current_rod.type = TACKLE_POLE;
  current_rod.pole_line_length = 4;
  struct Case {
    float t;
    int16_t elastic;
    float line;
    int weight;
  } cases[] = {
      {0, 5, 96, 0},          {50, 1, 96 + 10, 0}, {50, 5, 96 + 25, 0},  {50, 16, 96 + 25, 0},
      {100, 1, 96 + 10, 5 + 4}, {100, 5, 96 + 50, 25 + 4}, {100, 16, 96 + 51, 80 + 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "t " << c.t << " elastic " << c.elastic);
    current_rod.elastic_strength = c.elastic;
    if (c.t > 0) {
      draw(0, 100, 50);
      draw(0, 100, 50);
      if (c.t > 90) draw(0, int(c.t / 10), 4);
    }
    EXPECT_EQ(landing_line_out(c.t, 1024), c.weight);
    EXPECT_FLOAT_EQ(session_state.line_out, c.line);
    EXPECT_EQ(rnd_script_pending(), 0);
  }
}

// The rod's whip adds WHIP / 20..WHIP / 5 to the hook-set chance; a pole's elastic takes
// elastic..4 x elastic off it.
TEST_F(TackleRecords, HookChanceByWhipAndElastic) {
  struct Case {
    int16_t whip, type, elastic;
    int whip_draw, elastic_draw, change;
  } cases[] = {
      {0, 1, 5, 0, -1, 0},    {50, 1, 5, 10, -1, 10},  {200, 1, 5, 40, -1, 40},   {50, 2, 1, 2, 4, -2},
      {50, 2, 5, 2, 5, -3},   {50, 2, 16, 10, 64, -54}, {200, 2, 16, 10, 16, -6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "whip " << c.whip << " type " << c.type << " elastic " << c.elastic);
    current_rod.whip = c.whip;
    current_rod.type = c.type;
    current_rod.elastic_strength = c.elastic;
    draw(c.whip / 20, c.whip / 5, c.whip_draw);
    if (c.elastic_draw >= 0) draw(c.elastic, 4 * c.elastic, c.elastic_draw);
    EXPECT_EQ(rod_hook_chance_change(), c.change);
    EXPECT_EQ(rnd_script_pending(), 0);
  }
}

// The key table over the real tackle: cursor up and down at both ends of the reel's
// steps, always with a pole; p and P pause, the character P (80) never steps; c casts
// only with a rod; + and - do nothing.
TEST_F(TackleRecords, KeyTableOverTheTackle) {
  const KeyStroke up{kVkUp, true}, down{kVkDown, true};
  current_reel.speed_adjust = 10;
  tackle_start_reach_and_speed();
  EXPECT_EQ(session_translate_windows_key(up), CMD_NONE);
  EXPECT_EQ(session_translate_windows_key(down), CMD_SPEED_DOWN);
  reel_speed_step = 0;
  EXPECT_EQ(session_translate_windows_key(up), CMD_SPEED_UP);
  EXPECT_EQ(session_translate_windows_key(down), CMD_NONE);
  EXPECT_EQ(session_translate_windows_key({'c', false}), CMD_CAST);
  EXPECT_EQ(session_translate_windows_key({'P', false}), CMD_PAUSE);
  EXPECT_EQ(session_translate_windows_key({'p', false}), CMD_PAUSE);
  EXPECT_EQ(session_translate_windows_key({'+', false}), CMD_NONE);
  EXPECT_EQ(session_translate_windows_key({'-', false}), CMD_NONE);

  current_rod.type = TACKLE_POLE;
  current_rod.sections = 3;
  current_rod.max_length = 500;
  pole_reach = current_rod.length;
  EXPECT_EQ(session_translate_windows_key(up), CMD_SPEED_UP);
  EXPECT_EQ(session_translate_windows_key(down), CMD_SPEED_DOWN);
  EXPECT_EQ(session_translate_windows_key({'c', false}), CMD_NONE) << "a pole is not cast";
  EXPECT_EQ(session_translate_windows_key({'C', false}), CMD_NONE);
}

// The depth gauge's mark: the surface end at level 0, the bottom end (48) once the rig
// lies at the water's depth (100.1), never past either end.
TEST_F(TackleRecords, DepthGaugeMark) {
  struct Case {
    float level;
    int y;
  } cases[] = {{0.0f, 10}, {50.0f, 29}, {100.1f, 48}, {400.0f, 48}, {-20.0f, 10}, {std::nanf(""), 10}};
  for (const Case& c : cases) EXPECT_EQ(depth_gauge_mark_y(c.level), c.y) << c.level;
  session_state.tackle_in_water = 0;
  EXPECT_EQ(depth_gauge_level_now(), 0.0f);
}

// The near-miss page's size: half pounds rounded up past 64 drams of a half.
TEST_F(TackleRecords, NearMissSizeText) {
  struct Case {
    int32_t drams;
    const char* text;
  } cases[] = {{100, "Pretty small"}, {192, "0.5 lbs"}, {200, "1 lb"}, {300, "1 lb"},
               {400, "1.5 lbs"},      {450, "2 lbs"},   {2560, "10 lbs"}, {0, "Pretty small"}};
  for (const Case& c : cases) EXPECT_EQ(near_miss_size_text(c.drams), c.text) << c.drams;
}

}  // namespace

// Without tackle files the Windows rod is drawn as the DOS program's fixed rod (the same
// shape, so the same pixels at any mouse); a rod's CAST adds to the flight's power, so
// two rods differing only in CAST 0 and 100 send the same cast farther out with 100.
TEST_F(TackleRecords, NoFilesDrawTheFixedRodAndCastCarriesFarther) {
  rod_load_record();
  reel_load_record();
  tackle_start_reach_and_speed();
  const RodShape windows = tackle_rod_shape();
  lib::set_edition(lib::Edition::Dos);
  const RodShape dos = tackle_rod_shape();
  lib::set_edition(lib::Edition::Windows);
  EXPECT_EQ(windows.reach, dos.reach);
  EXPECT_EQ(windows.oby, dos.oby);
  EXPECT_EQ(windows.segments, dos.segments);
  EXPECT_FLOAT_EQ(windows.bend_scale, dos.bend_scale);
  EXPECT_FALSE(windows.own_colours) << "the default colours are the fixed rod's";

  // Where a power-50 float cast straight out comes down, for a rod of that CAST.
  const auto landing_y = [&](int cast) {
    rod("a.tkl", "REF=CASTTEST\nCAST=" + std::to_string(cast) + "\n");
    rod_load_record();
    EXPECT_EQ(current_rod.cast, cast);
    CastFlight f = cast_flight_begin(320.0f, cast_flight_power(50), 0, 10, STYLE_FLOAT, 0, 0);
    while (!f.done()) f.step();
    return f.y;
  };
  const float plain = landing_y(0);
  const float carried = landing_y(100);
  EXPECT_LT(plain, 480.0f) << "the cast leaves the bank";
  EXPECT_LT(carried, plain) << "CAST 100 lands farther out (higher on the screen) than CAST 0";
}
