// The sheets in-process on the headless screen, with every string they draw watched:
// the catch card's texts and pages, the last results' paging, the draw sheet's names
// and colours, its paging and the network's redraw, and the match settings' kind
// buttons, specimen arrows and "Edit peg data".
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "frontend/match_draw.h"
#include "frontend/match_settings.h"
#include "frontend/results_sheet.h"
#include "host/files.h"
#include "host/host.h"
#include "lib/dos/mouse_driver.h"
#include "lib/edit_mode.h"
#include "lib/font.h"
#include "lib/game_settings.h"
#include "lib/gfx.h"
#include "lib/member_table.h"
#include "lib/mouse.h"
#include "lib/report.h"
#include "net/net_link.h"
#include "tests/graphics/display_fixture.h"
#include "tests/presession/free_lists.h"
#include "tests/support/scratch_folder.h"
#include "world/angler.h"
#include "world/catch_list.h"
#include "world/species.h"

namespace {

struct Drawn {
  std::string text;
  uint16_t colour;
  int x, y;
};
std::vector<Drawn> g_drawn;

bool watch(const FontTextDrawn& d) {
  g_drawn.push_back({d.text, d.colour, d.x, d.y});
  return true;
}

// How often a text was drawn (in any colour, shadows included).
int times_drawn(const std::string& text) {
  int n = 0;
  for (const Drawn& d : g_drawn) n += d.text == text;
  return n;
}
bool drawn_in(const std::string& text, uint16_t colour) {
  for (const Drawn& d : g_drawn)
    if (d.text == text && d.colour == colour) return true;
  return false;
}

class Sheets : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder_ = new quill_test::ScratchFolder;
    for (const char* d : {"inf", "venues", "fish", "fonts", "cursors", "graphics"})
      std::filesystem::copy(std::filesystem::path(QUILL_GAME_DIR) / d, folder_->path() / d,
                            std::filesystem::copy_options::recursive);
    std::filesystem::copy(std::filesystem::path(QUILL_GAME_DIR) / "ENVIRON.INF", folder_->path() / "ENVIRON.INF");
  }
  static void TearDownTestSuite() {
    delete folder_;
    folder_ = nullptr;
  }
  void SetUp() override {
    host::set_game_dir(folder_->path());
    report_quiet(true);
    dos::mouse_driver_clear();
    mouse_reset_for_test();
    graphics_test::headless_game_screen();
    game_settings = {};
    game_settings.menu_pictures = 0;
    tackle_selection = {};
    member_table = {};
    member_table[0].in_use = 1;
    member_set_name(member_table[0], "Guest member");
    current_member = 0;
    species_catalogue = species_sort_by_name(species_load_all());
    g_drawn.clear();
    font_text_watch = watch;
  }
  void TearDown() override {
    font_text_watch = nullptr;
    free_competitor_lists();
    results_free_list();
    catch_free_list(tackle_selection.player_catch_list);
    tackle_selection = {};
    species_free_list(species_catalogue);
    species_catalogue = nullptr;
    game_settings = {};
    member_table = {};
    edit_mode = 0;
    net_link_redraw = 0;
    report_quiet(false);
    graphics_test::take_down_game_screen();
  }
  // A single match at Heron Mere, the player on peg 7, computer anglers on pegs 1 and 2.
  static PegAnglerState* single_match() {
    game_settings.match_kind = MATCH_SINGLE;
    game_settings.match_peg[MATCH_SINGLE] = 7;
    PegAnglerState* list = angler_new(angler_new(nullptr));
    std::strcpy(list->name, "Abel Thorne");
    list->peg = 1;
    std::strcpy(list->next->name, "Bryony Haskett");
    list->next->peg = 2;
    game_settings.competitor_lists[MATCH_SINGLE] = list;
    return list;
  }
  // The script's clicks played into the loop `run`, which ends at the last click.
  static void run_clicks(const std::string& clicks, void (*run)()) {
    graphics_test::play_script_text(clicks);
    dos::mouse_driver_clear();
    mouse_init();
    try {
      run();
    } catch (const host::ScriptEnded&) {
      ADD_FAILURE() << "the loop did not end at the script's last click";
    }
  }
  static quill_test::ScratchFolder* folder_;
};
quill_test::ScratchFolder* Sheets::folder_ = nullptr;

// The card of the player and a competitor: style (with the float's depth), bait and
// level; the record texts of each catch; 12 catches a page.
TEST_F(Sheets, TheCatchCardTellsTheAnglerAndHisCatches) {
  single_match();
  struct Style {
    int style;
    const char* text;
    bool depth;
  } styles[] = {{0, "Float", true}, {1, "Ledger", false}, {2, "Spinning", false}, {3, "Fly", false}, {7, "", false}};
  MatchResult player;
  player.peg = 7;
  tackle_selection.float_depth = 30;
  for (const Style& s : styles) {
    SCOPED_TRACE(s.style);
    tackle_selection.fishing_style = uint8_t(s.style);
    g_drawn.clear();
    results_draw_angler(player);
    if (*s.text) {
      EXPECT_EQ(times_drawn(s.text), 2) << "with its shadow";
    }
    EXPECT_EQ(times_drawn("2' 6''"), s.depth ? 2 : 0);
    EXPECT_EQ(times_drawn("EMPTY KEEP NET - No fish caught this match"), 2);
  }

  // A competitor's catches, newest first in its list: 13 of them, flags by number.
  PegAnglerState* c = game_settings.competitor_lists[MATCH_SINGLE];
  c->level = 9;
  const uint8_t flags[13] = {9, 2, 6, 8, 0, 16, 16, 16, 16, 16, 16, 16, 16};
  for (int k = 0; k < 13; ++k) {  // each pushed is newer than the one before; k 0 shows first
    c->catches = catch_push(c->catches);
    std::strcpy(c->catches->ref, k == 12 ? "TENCH" : "ROACH");
    c->catches->weight = 100 + k;
    c->catches->flags = flags[k];
  }
  MatchResult competitor;
  competitor.peg = 1;
  g_drawn.clear();
  results_angler_page = 0;
  results_draw_angler(competitor);
  EXPECT_EQ(times_drawn("Unknown level"), 2);
  EXPECT_EQ(times_drawn("All time record & Personal record"), 1);
  EXPECT_EQ(times_drawn("Venue record "), 2) << "flags 2 and 6: the highest record only";
  EXPECT_EQ(times_drawn("Personal record"), 1);
  EXPECT_EQ(times_drawn("Roach"), 12);
  EXPECT_TRUE(drawn_in("0 lb, 6 oz, 4 dr", gfx_rgb(24, 0, 0))) << "the oldest, 100 drams, not counted";
  EXPECT_TRUE(drawn_in("0 lb, 6 oz, 9 dr", gfx_rgb(0, 0, 24))) << "105 drams, counted";
  g_drawn.clear();
  results_angler_page = 1;
  results_draw_angler(competitor);
  EXPECT_EQ(times_drawn("Tench"), 1);
  EXPECT_EQ(times_drawn("Roach"), 0);
  angler_clear_catches(c);

  EXPECT_EQ(results_record_text(0), "");
  EXPECT_EQ(results_record_text(CATCH_PEG_RECORD), "Peg record ");
}

// Last results of 11 entries at a venue of 11 pegs: ">" shows the eleventh alone, ">"
// at the end and "<" on the first page do nothing; Close ends it.
TEST_F(Sheets, LastResultsPageThroughTheEntries) {
  folder_->write("inf/venues.ini", "[venue(0)]\r\nName=Heron Mere\r\nPegs=11\r\npegdir=venues/HERON/pegs.ini\r\n");
  ResultsHistoryHeader h;
  h.match_kind = MATCH_SINGLE;
  std::vector<ResultsHistoryEntry> entries(11);
  for (int i = 0; i < 11; ++i) {
    entries[size_t(i)].name = "Angler " + std::to_string(i + 1);
    entries[size_t(i)].result.peg = int16_t(11 - i);
  }
  folder_->write(RESULTS_HISTORY_FILE, results_history_bytes(h, entries));
  run_clicks("click 520 360\nwait 50\nclick 520 360\nwait 50\nclick 490 360\nwait 50\nclick 490 360\nwait 50\n"
             "click 320 360\n",
             [] { EXPECT_EQ(results_show_history(), 1); });
  EXPECT_EQ(times_drawn("Peg name"), 2 * 3) << "drawn at the start, after > and after <, with its shadow";
  EXPECT_EQ(times_drawn("Angler 11"), 2) << "the second page, once";
  EXPECT_EQ(times_drawn("Angler 1"), 2 * 2);
  std::filesystem::remove(folder_->path() / RESULTS_HISTORY_FILE);
  std::filesystem::copy_file(std::filesystem::path(QUILL_GAME_DIR) / "inf/venues.ini", folder_->path() / "inf/venues.ini",
                             std::filesystem::copy_options::overwrite_existing);
  host::outside_moment();
  EXPECT_EQ(results_show_history(), 0) << "no file";
}

// Who the sheet names on each peg, in which colour.
TEST_F(Sheets, TheDrawSheetNamesEveryPegsFisherman) {
  PegAnglerState* list = single_match();
  list->next->human = 1;  // peg 2: a network player
  matchdraw_show(0);
  EXPECT_TRUE(drawn_in("Guest member", gfx_rgb(0, 0, 24)));
  EXPECT_TRUE(drawn_in("Boathouse", gfx_rgb(0, 0, 24))) << "the player's peg name in the player's blue";
  EXPECT_TRUE(drawn_in("Abel Thorne", GFX_WHITE));
  EXPECT_TRUE(drawn_in("Bryony Haskett", gfx_rgb(0, 16, 0)));
  EXPECT_EQ(times_drawn("Unknown angler"), 2 * 5) << "pegs 3 to 6 and 8";
  EXPECT_EQ(times_drawn("Draw for single match at Heron Mere"), 4);

  g_drawn.clear();
  game_settings.match_kind = MATCH_PRACTICE;
  matchdraw_show(0);
  EXPECT_EQ(times_drawn("Draw for  at Heron Mere"), 4);
  EXPECT_EQ(times_drawn("This match is open to all anglers, with the winner being the"), 4);
  EXPECT_EQ(times_drawn("Unknown angler"), 2 * 7);
}

// Pages of ten pegs: 10 pegs have one, 11 a second with peg 11 alone, no Pegs key none.
TEST_F(Sheets, TheDrawSheetPagesByTenAndRedrawsForTheNetworkOnce) {
  struct Case {
    const char* pegs;  // the Pegs line of the venue
    int pegs_on_second_page;  // -1: ">" does nothing
  } cases[] = {{"Pegs=10\r\n", -1}, {"Pegs=11\r\n", 1}, {"", -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pegs);
    folder_->write("inf/venues.ini", std::string("[venue(0)]\r\nName=Heron Mere\r\n") + c.pegs +
                                         "pegdir=venues/HERON/pegs.ini\r\n");
    g_drawn.clear();
    // ">" then Close.
    run_clicks("click 520 360\nwait 50\nclick 320 360\n", [] { matchdraw_show(1); });
    EXPECT_EQ(times_drawn("Peg name"), c.pegs_on_second_page < 0 ? 2 : 4);
    if (c.pegs_on_second_page > 0) {
      EXPECT_EQ(matchdraw_page, 1);
    }
    if (*c.pegs == 0) {
      EXPECT_EQ(times_drawn("Unknown angler"), 0) << "no list";
    }
  }
  // The network asks for the list again: drawn once more, the flag cleared.
  g_drawn.clear();
  net_link_redraw = 1;
  run_clicks("wait 100\nclick 320 360\n", [] { matchdraw_show(1); });
  EXPECT_EQ(times_drawn("Peg name"), 4);
  EXPECT_EQ(net_link_redraw, 0);
  std::filesystem::copy_file(std::filesystem::path(QUILL_GAME_DIR) / "inf/venues.ini", folder_->path() / "inf/venues.ini",
                             std::filesystem::copy_options::overwrite_existing);
  host::outside_moment();
}

// One click at x, y and the screen's pass over it.
int settings_pass_at(int x, int y, const std::string& then = "") {
  graphics_test::play_script_text("click " + std::to_string(x) + " " + std::to_string(y) + "\nwait 200\n" + then);
  dos::mouse_driver_clear();
  mouse_init();
  for (int i = 0; i < 1000; ++i) {
    mouse_poll();
    if (mouse_left_down) return matchset_pass();
  }
  ADD_FAILURE() << "the click never came";
  return -2;
}

TEST_F(Sheets, MatchSettingsKeepEachKindsDraw) {
  game_settings.match_kind = MATCH_SINGLE;
  matchset_draw(DRAW_BACK);
  const int16_t peg = game_settings.match_peg[MATCH_SINGLE];
  const PegAnglerState* field = game_settings.competitor_lists[MATCH_SINGLE];
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(settings_pass_at(395, 455), 1) << "Specimen match";
  EXPECT_EQ(game_settings.match_kind, MATCH_SPECIMEN);
  EXPECT_EQ(game_settings.conditions_drawn[MATCH_SPECIMEN], 1);
  EXPECT_EQ(settings_pass_at(395, 455), 0) << "the kind already chosen";
  EXPECT_EQ(settings_pass_at(245, 455), 1) << "Single match again";
  EXPECT_EQ(game_settings.match_peg[MATCH_SINGLE], peg);
  EXPECT_EQ(game_settings.competitor_lists[MATCH_SINGLE], field);

  // "Edit peg data" answers only in edit mode (the peg editor, closed at once), and the
  // screen is drawn again after it.
  EXPECT_EQ(settings_pass_at(300, 410), 0);
  edit_mode = 1;
  EXPECT_EQ(settings_pass_at(300, 410, "click 760 10\nwait 200\n"), 1);
  EXPECT_EQ(screen_width(), 640);
  EXPECT_EQ(settings_pass_at(577, 72), -1) << "the close box";
}

// The specimen's arrows step from the species shown: a stale number beyond the list
// counts as the first; neither end is passed.
TEST_F(Sheets, TheSpecimenArrowsStayInTheCatalogue) {
  game_settings.match_kind = MATCH_SPECIMEN;
  game_settings.conditions_drawn[MATCH_SPECIMEN] = 1;
  const int last = species_count(species_catalogue) - 1;
  struct Case {
    int from, x, to;
  } cases[] = {{500, 420, 1}, {0, 220, 0}, {3, 220, 2}, {last, 420, last}, {-4, 220, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from);
    game_settings.specimen_species = int16_t(c.from);
    EXPECT_EQ(settings_pass_at(c.x, 340), 0);
    EXPECT_EQ(game_settings.specimen_species, c.to);
  }
  // Not a specimen match: the arrows are not there.
  game_settings.match_kind = MATCH_SINGLE;
  game_settings.specimen_species = 2;
  settings_pass_at(420, 340);
  EXPECT_EQ(game_settings.specimen_species, 2);
}

}  // namespace
