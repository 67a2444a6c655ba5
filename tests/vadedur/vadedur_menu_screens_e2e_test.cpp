// The Windows program's match settings (the venue and peg arrows that repeat while held,
// the month, hour, duration and species arrows, the kind buttons), its "Last results"
// browser paging through data/results.his, and the controls shown before the first
// session (data/imin.dat).
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tests/frontend/fishing_runs.h"
#include "tests/support/game_run.h"
#include "tests/support/png_image.h"
#include "tests/support/wav_effects.h"

namespace qt = quill_test;
namespace fr = fishing_runs;

namespace {

const std::string kLogin = qt::login_script("vadedur");
constexpr const char* kExitYes = "click 430 390\nwait 500\nclick 275 258\nwait 500\n";
constexpr const char* kMatchSettings = "click 220 207\nwait 1000\n";
constexpr const char* kLastResults = "click 220 387\nwait 1000\n";
constexpr const char* kLeaveMatchSettings = "click 562 72\nwait 1000\n";

std::string shot(const char* name) { return std::string("move 620 10\nwait 100\nshot ") + name + ".png\n"; }
std::string repeat(const std::string& step, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += step;
  return s;
}

std::optional<qt::Image> image(const qt::GameCopy& game, const char* name) {
  return qt::read_png(game.shot(std::string(name) + ".png"));
}

int i16_at(const std::vector<uint8_t>& b, size_t at) { return int16_t(b[at] | b[at + 1] << 8); }
void put_i16(std::vector<uint8_t>& b, size_t at, int v) {
  b[at] = uint8_t(v & 0xFF);
  b[at + 1] = uint8_t((v >> 8) & 0xFF);
}

// data/general.set's offsets: the kind, then four entries each of venue, peg, month,
// duration and hour; the specimen's species; the kinds' "conditions drawn".
constexpr size_t kKind = 3, kVenue = 4, kPeg = 12, kMonth = 20, kDuration = 28, kHour = 36, kSpecies = 57,
                 kDrawn = 59;

// The copy's own settings as a first run writes them, edited by `edit`.
void edit_general_set(qt::GameCopy& game, const std::function<void(std::vector<uint8_t>&)>& edit) {
  if (!game.exists("data/general.set")) {
    const qt::RunResult r = game.run({.program = "vadedur", .script = kLogin + kExitYes});
    ASSERT_EQ(r.status, 0) << r.describe();
  }
  auto b = game.read("data/general.set");
  ASSERT_TRUE(b && b->size() > kDrawn + 4);
  edit(*b);
  game.write("data/general.set", std::string(b->begin(), b->end()));
}

int species_in(const qt::GameCopy& game) {
  int n = 0;
  for (const auto& e : std::filesystem::directory_iterator(game.path("fish"))) {
    std::string ext = e.path().extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    if (ext == ".gsf") ++n;
  }
  return n;
}

}  // namespace

// Free practice: the screen as drawn; the venue arrow held half a second steps to
// Tollgate Canal and River Wendle and no further (the peg back at 1); the peg, hour and
// month arrows step and wrap; Close and Exit keep them.
TEST(VadedurMatchSettings, ArrowsStepRepeatAndWrap) {
  qt::GameCopy game;
  edit_general_set(game, [](std::vector<uint8_t>& b) {
    b[kKind] = 0;
    put_i16(b, kVenue, 0);
    put_i16(b, kPeg, 3);
    put_i16(b, kMonth, 9);
    put_i16(b, kHour, 12);
  });
  const std::string script = kLogin + kMatchSettings + shot("practice") +
                             "move 530 100\ndown left\nwait 500\nup left\nwait 500\n" +
                             repeat("click 530 140\nwait 200\n", 3) + repeat("click 530 310\nwait 150\n", 12) +
                             repeat("click 110 310\nwait 150\n", 9) + kLeaveMatchSettings + shot("menu") + kExitYes;
  const qt::RunResult r = game.run({.program = "vadedur", .script = script});
  ASSERT_EQ(r.status, 0) << r.describe();
  const auto practice = image(game, "practice");
  ASSERT_TRUE(practice);
  EXPECT_TRUE(qt::matches_golden(*practice, "vadedur", "match_settings_practice"));
  const auto b = game.read("data/general.set");
  ASSERT_TRUE(b);
  EXPECT_EQ(i16_at(*b, kVenue), 2) << "River Wendle, the last venue";
  EXPECT_EQ(i16_at(*b, kPeg), 4) << "peg 1 on the new venue, then three steps";
  EXPECT_EQ(i16_at(*b, kMonth), 12);
  EXPECT_EQ(i16_at(*b, kHour), 0);
}

// A specimen match: species "<" from the first gives the last; a single match: the
// duration stops at 10 and at 180.
TEST(VadedurMatchSettings, SpeciesWrapAndDurationStops) {
  qt::GameCopy game;
  edit_general_set(game, [](std::vector<uint8_t>& b) {
    b[kKind] = 0;
    put_i16(b, kSpecies, 0);
    b[kDrawn + 1] = 1;  // the single and specimen matches' draws stand as they are
    b[kDrawn + 2] = 1;
    put_i16(b, kDuration + 2, 60);
    put_i16(b, kDuration + 4, 60);
  });
  const std::string script = kLogin + kMatchSettings + "click 395 455\nwait 1000\nclick 220 340\nwait 300\n" +
                             "click 245 455\nwait 1000\n" + repeat("click 265 310\nwait 150\n", 10) +
                             shot("ten") + repeat("click 375 310\nwait 150\n", 20) + kLeaveMatchSettings + kExitYes;
  const qt::RunResult r = game.run({.program = "vadedur", .script = script});
  ASSERT_EQ(r.status, 0) << r.describe();
  const auto b = game.read("data/general.set");
  ASSERT_TRUE(b);
  EXPECT_EQ(i16_at(*b, kSpecies), species_in(game) - 1) << "the last species";
  EXPECT_EQ((*b)[kKind], 1);
  EXPECT_EQ(i16_at(*b, kDuration + 2), 180);
  EXPECT_EQ(i16_at(*b, kDuration + 4), 60) << "the specimen match's own duration untouched";
}

namespace {

// A results file of a single match on Heron Mere with `stored` entries (count `count`),
// cut to `size` bytes when given.
std::string results_file(int count, int stored, size_t size = std::string::npos) {
  std::vector<uint8_t> b(28 + size_t(stored) * 63, 0);
  b[0] = 16;
  b[1] = 12;
  put_i16(b, 2, 2026);
  put_i16(b, 5, 1);    // single match
  put_i16(b, 7, 0);    // Heron Mere
  put_i16(b, 11, 6);   // June
  put_i16(b, 13, 8);   // 8 o'clock
  put_i16(b, 15, 120);
  put_i16(b, 26, count);
  for (int i = 0; i < stored; ++i) {
    uint8_t* e = &b[28 + size_t(i) * 63];
    const std::string name = "Angler " + std::to_string(i + 1);
    std::copy(name.begin(), name.end(), e);
    e[30] = i == 0 ? 1 : 0;
    e[35] = uint8_t(200 - i);  // match weight, drams
    e[39] = uint8_t(3 + i % 4);  // fish
    e[59] = uint8_t(i % 8 + 1);  // peg
    e[61] = uint8_t(i);          // place
  }
  if (size < b.size()) b.resize(size);
  return std::string(b.begin(), b.end());
}

}  // namespace

// Eleven rows with Heron Mere at 11 pegs: ten on the first page, the eleventh alone on
// the second, ">" at the end does nothing, "<" the first page again, Close the menu.
TEST(VadedurLastResults, PagesThroughTheFile) {
  qt::GameCopy game;
  game.set_ini("venue(0)", "Pegs", "11", "inf/venues.ini");
  game.write("data/results.his", results_file(11, 11));
  const std::string script = kLogin + shot("menu") + kLastResults + shot("first") + "click 520 360\nwait 500\n" +
                             shot("second") + "click 520 360\nwait 500\n" + shot("second_again") +
                             "click 490 360\nwait 500\n" + shot("first_again") + "click 320 360\nwait 1000\n" +
                             shot("menu_again") + kExitYes;
  const qt::RunResult r = game.run({.program = "vadedur", .script = script});
  ASSERT_EQ(r.status, 0) << r.describe();
  const auto menu = image(game, "menu"), first = image(game, "first"), second = image(game, "second"),
             second_again = image(game, "second_again"), first_again = image(game, "first_again"),
             menu_again = image(game, "menu_again");
  ASSERT_TRUE(menu && first && second && second_again && first_again && menu_again);
  EXPECT_TRUE(qt::matches_golden(*first, "vadedur", "last_results_first_page"));
  EXPECT_TRUE(qt::matches_golden(*second, "vadedur", "last_results_second_page"));
  EXPECT_EQ(qt::differing_pixels(*second, *second_again), 0);
  EXPECT_EQ(qt::differing_pixels(*first, *first_again), 0);
  EXPECT_EQ(qt::differing_pixels(*menu, *menu_again), 0);
}

// Files the browser must survive: none (the menu stays, nothing is written), a negative
// count, a count far past what is stored, a file cut inside its header.
TEST(VadedurLastResults, ADamagedOrMissingFileShowsWhatIsThere) {
  struct Case {
    const char* what;
    std::optional<std::string> file;
    bool shown;
  } cases[] = {
      {"missing", std::nullopt, false},
      {"count -1", results_file(-1, 3), true},
      {"count 5000 with 2 entries", results_file(5000, 2), true},
      {"27 bytes", results_file(1, 1, 27), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    qt::GameCopy game;
    if (c.file) game.write("data/results.his", *c.file);
    const std::string script =
        kLogin + shot("menu") + kLastResults + shot("after") + (c.shown ? "click 320 360\nwait 1000\n" : "") + kExitYes;
    const qt::RunResult r = game.run({.program = "vadedur", .script = script});
    ASSERT_EQ(r.status, 0) << r.describe();
    const auto menu = image(game, "menu"), after = image(game, "after");
    ASSERT_TRUE(menu && after);
    EXPECT_EQ(qt::differing_pixels(*menu, *after) > 0, c.shown);
    EXPECT_EQ(game.exists("data/results.his"), c.file.has_value()) << "nothing written";
  }
}

// The first session: the title picture with its three lines and the key page over it;
// Escape gives the session; the marker is written. The next session shows neither (its
// Escape is the session's own finish question). A marker that cannot be written (a
// folder in its place) shows them every time.
TEST(VadedurIntroduction, ShownBeforeTheFirstSessionOnly) {
  const std::string to_session = fr::kGoFishing + "click 537 395\nwait 1500\n";
  const std::string first_script = kLogin + to_session + "move 620 10\nwait 100\nshot intro.png\nkey Escape\nwait 2000\n" +
                                   fr::kFinishSession + kExitYes;
  qt::GameCopy game;
  edit_general_set(game, [](std::vector<uint8_t>& b) { b[kKind] = 0; });
  game.remove("data/imin.dat");
  qt::RunResult r = game.run({.program = "vadedur", .script = first_script});
  ASSERT_EQ(r.status, 0) << r.describe();
  EXPECT_TRUE(qt::matches_golden(game.shot("intro.png"), "vadedur", "introduction"));
  EXPECT_EQ(game.read("data/imin.dat").value_or(std::vector<uint8_t>{}).size(), 4u);

  r = game.run({.program = "vadedur", .script = kLogin + to_session + "shot later.png\n" + fr::kFinishSession + kExitYes});
  ASSERT_EQ(r.status, 0) << r.describe();
  const auto intro = qt::read_png(game.shot("intro.png")), later = qt::read_png(game.shot("later.png"));
  ASSERT_TRUE(intro && later);
  EXPECT_GT(qt::differing_pixels(*intro, *later), 100000) << "the session itself, no page";

  // The failed save is reported in its box first (OK), then the introduction follows.
  qt::GameCopy blocked;
  edit_general_set(blocked, [](std::vector<uint8_t>& b) { b[kKind] = 0; });
  blocked.remove("data/imin.dat");
  blocked.write("data/imin.dat/keep", "");
  const std::string blocked_script = kLogin + fr::kGoFishing + "click 537 395\nwait 1000\nshot box.png\n" +
                                     "click 310 258\nwait 1000\nmove 620 10\nwait 100\nshot intro.png\nkey Escape\nwait 2000\n" +
                                     fr::kFinishSession + kExitYes;
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    r = blocked.run({.program = "vadedur", .script = blocked_script});
    ASSERT_EQ(r.status, 0) << r.describe();
    const auto shown = qt::read_png(blocked.shot("intro.png"));
    ASSERT_TRUE(shown);
    EXPECT_EQ(qt::differing_pixels(*intro, *shown), 0) << "the introduction again";
    EXPECT_NE(r.err.find("data/imin.dat"), std::string::npos) << r.err;
  }
}

// The peg's constant sound loops through the session while "Constant sounds" is on and
// stops with it; switched off, nothing sounds (the other sounds are off in both runs).
TEST(VadedurConstantSound, LoopsThroughTheSessionOnlyWhenSwitchedOn) {
  for (const bool on : {true, false}) {
    SCOPED_TRACE(on ? "on" : "off");
    qt::GameCopy game;
    fr::use_test_biter(game);
    edit_general_set(game, [](std::vector<uint8_t>& b) {
      b[kKind] = 0;
      put_i16(b, kVenue, 0);
      put_i16(b, kPeg, 1);
    });
    game.set_ini("peg(1)", "csound", "sounds/reel.wav", "venues/HERON/pegs.ini");
    game.set_ini("peg(1)", "csoundv", "80", "venues/HERON/pegs.ini");
    // Ambient, help and fishing sounds off; constant sounds as the case has them.
    game.write("data/sndsets.dat", std::string({0, char(on ? 1 : 0), 0, 1, 0, 5, 0, 0}));
    const qt::RunResult r =
        game.run({.program = "vadedur",
                  .script = kLogin + fr::kGoFishing + fr::kStartSession + "wait 2000\n" + fr::kFinishSession + kExitYes,
                  .extra_args = {"--sound-wav", "out.wav"}});
    ASSERT_EQ(r.status, 0) << r.describe();
    std::ifstream in(game.shot("out.wav"), std::ios::binary);
    const std::vector<uint8_t> wav((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::vector<int16_t> s = wav_effects::samples_of(wav);
    ASSERT_GT(s.size(), 2u * 44100 * 4);
    size_t sounding = 0;
    for (int16_t v : s) sounding += v != 0;
    if (on) {
      EXPECT_GT(sounding, 2u * 44100 * 2) << "the loop through the session's seconds";
      const size_t tail = 2 * 44100 / 2;  // the last half second: the menu's Exit question
      EXPECT_TRUE(std::all_of(s.end() - tail, s.end(), [](int16_t v) { return v == 0; })) << "stopped after the session";
    } else {
      EXPECT_EQ(sounding, 0u);
    }
  }
}
