// The pre-session screen in-process with recording fakes in its table of calls: what
// each code of the match preparation panel leads to, the entry, a tournament's start
// (level cap, target fish, styles, the refusal box) and leaving a network game.
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "frontend/presession.h"
#include "host/files.h"
#include "host/host.h"
#include "lib/dos/mouse_driver.h"
#include "lib/edition.h"
#include "lib/font.h"
#include "lib/game_settings.h"
#include "lib/gfx.h"
#include "lib/member_table.h"
#include "lib/mouse.h"
#include "lib/startup_options.h"
#include "net/net_link.h"
#include "session/session_state.h"
#include "tests/graphics/display_fixture.h"
#include "tests/presession/free_lists.h"
#include "tests/support/scratch_folder.h"
#include "world/angler.h"
#include "world/angler_match.h"
#include "world/match_panel.h"
#include "world/species.h"

namespace {

using Calls = std::vector<std::string>;

// The fakes' record, and what they answer.
struct Fakes {
  Calls calls;
  int draws = 0;
  std::deque<int> codes;      // the panel's codes, pass by pass; PANEL_CANCEL when spent
  std::deque<int> answers;    // YES (1) / NO (0) of the leave questions
  bool page_missing = false;  // the leave question's page cannot be drawn
  int client_wait = 1;
  int level_in_session = -99;
  bool close_window_in_session = false;
  // What the draw's Multi-player button sets up: network flags.
  uint8_t net_active = 0, net_server = 0;
  uint32_t net_game = 0;
} g;

void note(const std::string& s) { g.calls.push_back(s); }

PreSessionLayers fakes() {
  PreSessionLayers l{};
  l.draw_screen = [] { ++g.draws; };
  l.panel_pass = [](int form) {
    EXPECT_EQ(form, PANEL_PRE_SESSION);
    if (g.codes.empty()) return int(PANEL_CANCEL);
    int c = g.codes.front();
    g.codes.pop_front();
    return c;
  };
  l.build_field = [](PegAnglerState* old, int peg, int venue) {
    note("build " + std::to_string(venue) + "," + std::to_string(peg));
    return angler_new(old);
  };
  l.draw_conditions = [] { note("conditions"); };
  l.session_run = [] {
    note("session");
    g.level_in_session = member_current().level;
    if (g.close_window_in_session) throw host::WindowClosed{};
  };
  l.tackle_show = [] { note("tackle"); };
  l.forecast_show = [] { note("forecast"); };
  l.view_draw = [] {
    note("draw");
    net_active_flag = g.net_active;
    net_server_flag = g.net_server;
    net_game_id = g.net_game;
  };
  l.page_view = [](int x, int y, const char* path, DrawTarget) {
    note(std::string("view ") + path + " " + std::to_string(x) + "," + std::to_string(y));
    return 0;
  };
  l.page_draw = [](int, int, const char* path, DrawTarget) -> ScreenBlock* {
    note(std::string("page ") + path);
    return g.page_missing ? nullptr : screen_save_rect(0, 0, 20, 20, DRAW_SCREEN);
  };
  l.wait_yes_no = [] {
    note("yes/no");
    int a = g.answers.empty() ? 1 : g.answers.front();
    if (!g.answers.empty()) g.answers.pop_front();
    return a;
  };
  l.tournament_box = [](int x, int y) { note("box " + std::to_string(x) + "," + std::to_string(y)); };
  l.net_send_server_closing = [] { note("server closing"); };
  l.net_send_client_closing = [] { note("client closing"); };
  l.net_client_wait_screen = [] {
    note("client wait");
    return g.client_wait;
  };
  l.ipx_close_socket = [](uint16_t socket) { note("close socket " + std::to_string(socket)); };
  return l;
}

// The tournaments of the fixture venue (venue 0): one per case.
const std::string kTournaments =
    "[Header]\r\ntournements=12\r\n"
    "[tourn(1)]\r\nLEVEL=5\r\n"
    "[tourn(2)]\r\nLEVEL=2\r\n"
    "[tourn(3)]\r\nLEVEL=-1\r\n"
    "[tourn(4)]\r\nLEVEL=9\r\n"
    "[tourn(5)]\r\nLEVEL=7\r\nFISH=all\r\n"
    "[tourn(6)]\r\nLEVEL=7\r\nFISH=carp\r\n"
    "[tourn(7)]\r\nLEVEL=7\r\nFISH=NESSIE\r\n"
    "[tourn(8)]\r\nLEVEL=7\r\nFLOAT=0\r\nLEDGER=1\r\nSPIN=yes\r\nFLY=2\r\n"
    "[tourn(9)]\r\nLEVEL=seven\r\n"
    "[tourn(10)]\r\nLEVEL=7\r\nFISH=CRUCIANCRUCIANCRUCIANCRUCIANCRUCIAN\r\n"
    "[tourn(11)]\r\nLEVEL=7\r\nRule1=" + std::string(300, 'W') + "\r\n";

class PreSession : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder_ = new quill_test::ScratchFolder;
    for (const char* d : {"inf", "venues", "fish", "fonts", "cursors", "graphics"})
      std::filesystem::copy(std::filesystem::path(QUILL_GAME_DIR) / d, folder_->path() / d,
                            std::filesystem::copy_options::recursive);
    std::filesystem::copy(std::filesystem::path(QUILL_GAME_DIR) / "ENVIRON.INF", folder_->path() / "ENVIRON.INF");
    folder_->write("venues/HERON/tourn.ini", kTournaments);
  }
  static void TearDownTestSuite() {
    delete folder_;
    folder_ = nullptr;
  }
  void SetUp() override {
    host::set_game_dir(folder_->path());
    lib::set_edition(lib::Edition::Dos);
    dos::mouse_driver_clear();
    mouse_reset_for_test();
    graphics_test::headless_game_screen();
    game_settings = {};
    tackle_selection = {};
    member_table = {};
    member_table[0].in_use = 1;
    current_member = 0;
    net_active_flag = net_server_flag = 0;
    net_game_id = 0;
    g = Fakes{};
    presession_layers() = fakes();
    species_catalogue = species_sort_by_name(species_load_all());
  }
  void TearDown() override {
    presession_layers() = real_presession_layers();
    free_competitor_lists();
    species_free_list(species_catalogue);
    species_catalogue = nullptr;
    game_settings = {};
    member_table = {};
    net_active_flag = net_server_flag = 0;
    net_game_id = 0;
    mouse_poll_hook = nullptr;
    graphics_test::take_down_game_screen();
  }
  void tournament(int number, int style = STYLE_FLOAT, int level = 0) {
    game_settings.match_kind = MATCH_TOURNAMENT;
    game_settings.match_venue[MATCH_TOURNAMENT] = 0;
    game_settings.tournament_number = int16_t(number);
    tackle_selection.fishing_style = uint8_t(style);
    member_table[0].level = int16_t(level);
  }
  static quill_test::ScratchFolder* folder_;
};
quill_test::ScratchFolder* PreSession::folder_ = nullptr;

TEST_F(PreSession, PanelCodesLeadToTheirScreensAndRedraws) {
  struct Case {
    int code;
    Calls calls;  // after the entry's conditions
    int draws;
    bool cancel_left;  // the closing Cancel is still waiting: the screen was left before it
  } cases[] = {
      {PANEL_REDRAW, {}, 2, false},
      {PANEL_CANCEL, {}, 1, true},
      {PANEL_TACKLE_BUTTON, {"tackle"}, 2, false},
      {PANEL_WEATHER, {"forecast"}, 2, false},
      {PANEL_VIEW_DRAW, {"draw"}, 2, false},
      {PANEL_GO_FISHING, {"session"}, 1, true},
      {PANEL_NOTHING, {}, 1, false},
      {PANEL_HANDLED, {}, 1, false},
      {PANEL_CLOSE, {}, 1, false},
  };
  for (const Case& c : cases) {
    g = Fakes{};
    g.codes = {c.code, PANEL_CANCEL};
    session_state.in_session = 1;
    app_run_match();
    Calls want{"conditions"};
    want.insert(want.end(), c.calls.begin(), c.calls.end());
    EXPECT_EQ(g.calls, want) << "code " << c.code;
    EXPECT_EQ(g.draws, c.draws) << "code " << c.code;
    EXPECT_EQ(g.codes.size(), c.cancel_left ? 1u : 0u) << "code " << c.code;
    EXPECT_EQ(session_state.in_session, 0) << "code " << c.code;
  }
}

TEST_F(PreSession, EntryBuildsAnEmptyMatchFieldAndDrawsConditionsOnce) {
  struct Case {
    int kind;
    bool has_list;
    Calls calls;
  } cases[] = {
      {MATCH_PRACTICE, false, {"conditions"}},
      {MATCH_SINGLE, false, {"build 2,5", "conditions"}},
      {MATCH_SINGLE, true, {"conditions"}},
      {MATCH_TOURNAMENT, false, {"build 2,5", "conditions"}},
  };
  for (const Case& c : cases) {
    g = Fakes{};
    free_competitor_lists();
    game_settings.match_kind = uint8_t(c.kind);
    game_settings.match_venue[c.kind] = 2;
    game_settings.match_peg[c.kind] = 5;
    PegAnglerState* kept = c.has_list ? angler_new(nullptr) : nullptr;
    game_settings.competitor_lists[c.kind] = kept;
    // Network flags a former game left are cleared (DOS); several redraws draw no conditions again.
    net_active_flag = 1;
    net_game_id = 9;
    net_match_started = 1;
    g.codes = {PANEL_REDRAW, PANEL_WEATHER, PANEL_CANCEL};
    app_run_match();
    Calls want = c.calls;
    want.push_back("forecast");
    EXPECT_EQ(g.calls, want) << "kind " << c.kind;
    EXPECT_EQ(g.draws, 3);
    if (c.has_list) {
      EXPECT_EQ(game_settings.competitor_lists[c.kind], kept);
    }
    EXPECT_EQ(game_settings.competitor_lists[c.kind] != nullptr, c.kind != MATCH_PRACTICE);
    EXPECT_EQ(net_active_flag, 0);
    EXPECT_EQ(net_game_id, 0u);
    EXPECT_EQ(net_match_started, 0);
  }
}

TEST_F(PreSession, TournamentStart) {
  struct Case {
    int tournament, style, level;
    Calls calls;  // from Go fishing on
    int level_in_session;
    const char* target;  // the rules' target fish the session sees
  } cases[] = {
      {1, STYLE_FLOAT, 3, {"session"}, 3, "ALL"},   // below the cap
      {1, STYLE_FLOAT, 5, {"session"}, 5, "ALL"},   // at the cap
      {2, STYLE_FLOAT, 6, {"session"}, 2, "ALL"},   // above: the cap for the session
      {3, STYLE_FLOAT, 3, {"session"}, 0, "ALL"},   // LEVEL -1 caps at 0
      {4, STYLE_FLOAT, 6, {"session"}, 6, "ALL"},   // LEVEL 9 caps at 7
      {9, STYLE_FLOAT, 4, {"session"}, 0, "ALL"},   // LEVEL not a number: 0
      {5, STYLE_FLOAT, 0, {"session"}, 0, "all"},   // "all" in any case
      {6, STYLE_FLOAT, 0, {"session"}, 0, "carp"},  // a loaded species
      {7, STYLE_FLOAT, 0, {"view gsn/tfishc.gsn 10,10", "session"}, 0, "ALL"},
      {10, STYLE_FLOAT, 0, {"view gsn/tfishc.gsn 10,10", "session"}, 0, "ALL"},  // cut to 8: unknown
      // FLOAT 0, LEDGER 1, SPIN not a number, FLY 2: only a flag of 1 allows.
      {8, STYLE_FLOAT, 0, {"box 170,160"}, -99, nullptr},
      {8, STYLE_LEDGER, 0, {"session"}, 0, "ALL"},
      {8, STYLE_SPINNING, 0, {"box 170,160"}, -99, nullptr},
      {8, STYLE_FLY, 0, {"box 170,160"}, -99, nullptr},
      {8, 9, 0, {"box 170,160"}, -99, nullptr},  // a damaged style fishes float
  };
  for (const Case& c : cases) {
    g = Fakes{};
    tournament(c.tournament, c.style, c.level);
    g.codes = {PANEL_GO_FISHING, PANEL_CANCEL};
    app_run_match();
    Calls want{"build 0,1", "conditions"};
    want.insert(want.end(), c.calls.begin(), c.calls.end());
    const std::string where = "tournament " + std::to_string(c.tournament) + " style " + std::to_string(c.style);
    EXPECT_EQ(g.calls, want) << where;
    EXPECT_EQ(g.level_in_session, c.level_in_session) << where;
    EXPECT_EQ(member_table[0].level, c.level) << where;  // put back after the session
    // A refusal draws the screen again and stays; a session leaves it.
    EXPECT_EQ(g.draws, c.target ? 1 : 2) << where;
    EXPECT_EQ(g.codes.size(), c.target ? 1u : 0u) << where;
    if (c.target) {
      EXPECT_STREQ(tournament_rules.target_fish, c.target) << where;
    }
    angler_free_list(game_settings.competitor_lists[MATCH_TOURNAMENT]);
    game_settings.competitor_lists[MATCH_TOURNAMENT] = nullptr;
  }
}

TEST_F(PreSession, LevelComesBackWhenTheWindowClosesInTheSession) {
  tournament(2, STYLE_FLOAT, 6);
  g.codes = {PANEL_GO_FISHING};
  g.close_window_in_session = true;
  EXPECT_THROW(app_run_match(), host::WindowClosed);
  EXPECT_EQ(g.level_in_session, 2);
  EXPECT_EQ(member_table[0].level, 6);
}

TEST_F(PreSession, LeavingANetworkGame) {
  struct Case {
    const char* what;
    uint8_t active, server;
    uint32_t game;
    std::deque<int> codes, answers;
    bool page_missing;
    int client_wait;
    Calls calls;  // after the entry and the draw
    int draws;
  } cases[] = {
      {"server YES", 1, 1, 5, {PANEL_CANCEL}, {1}, false, 1,
       {"page gsn/closesvr.gsn", "yes/no", "server closing", "close socket 34460"}, 2},
      {"server NO, then YES", 1, 1, 5, {PANEL_CANCEL, PANEL_CANCEL}, {0, 1}, false, 1,
       {"page gsn/closesvr.gsn", "yes/no", "page gsn/closesvr.gsn", "yes/no", "server closing", "close socket 34460"}, 3},
      {"client YES", 1, 0, 5, {PANEL_CANCEL}, {1}, false, 1,
       {"page gsn/netleave.gsn", "yes/no", "client closing", "close socket 34460"}, 2},
      {"client, page missing", 1, 0, 5, {PANEL_CANCEL}, {}, true, 1,
       {"page gsn/netleave.gsn", "client closing", "close socket 34460"}, 2},
      {"client gives up waiting", 1, 0, 5, {PANEL_GO_FISHING, PANEL_CANCEL}, {1}, false, 0,
       {"client wait", "page gsn/netleave.gsn", "yes/no", "client closing", "close socket 34460"}, 2},
      {"client's match starts", 1, 0, 5, {PANEL_GO_FISHING}, {}, false, 1, {"client wait", "session"}, 2},
      {"on, in no game", 1, 0, 0, {PANEL_CANCEL}, {}, false, 1, {"close socket 34460"}, 2},
  };
  for (const Case& c : cases) {
    g = Fakes{};
    g.net_active = c.active;
    g.net_server = c.server;
    g.net_game = c.game;
    g.codes = {PANEL_VIEW_DRAW};
    g.codes.insert(g.codes.end(), c.codes.begin(), c.codes.end());
    g.answers = c.answers;
    g.page_missing = c.page_missing;
    g.client_wait = c.client_wait;
    game_settings.match_kind = MATCH_SINGLE;
    mouse_poll_hook = [] {};
    app_run_match();
    Calls want{"build 0,1", "conditions", "draw"};
    want.insert(want.end(), c.calls.begin(), c.calls.end());
    EXPECT_EQ(g.calls, want) << c.what;
    EXPECT_EQ(g.draws, c.draws) << c.what;
    EXPECT_TRUE(g.codes.empty()) << c.what;
    const bool session = c.calls.back() == "session";
    // Leaving ends network play and lets the match's field go; a session keeps both.
    EXPECT_EQ(net_active_flag, session ? 1 : 0) << c.what;
    EXPECT_EQ(mouse_poll_hook == nullptr, !session) << c.what;
    EXPECT_EQ(game_settings.competitor_lists[MATCH_SINGLE] == nullptr, !session) << c.what;
    if (!session) {
      EXPECT_EQ(net_game_id, 0u) << c.what;
      EXPECT_EQ(net_server_flag, 0) << c.what;
    }
    net_active_flag = 0;
    angler_free_list(game_settings.competitor_lists[MATCH_SINGLE]);
    game_settings.competitor_lists[MATCH_SINGLE] = nullptr;
  }
}

TEST_F(PreSession, WindowsProgramLeavesWithoutNetworkSteps) {
  lib::set_edition(lib::Edition::Windows);
  g.net_active = 1;
  g.net_game = 5;
  g.codes = {PANEL_VIEW_DRAW, PANEL_CANCEL};
  app_run_match();
  EXPECT_EQ(g.calls, (Calls{"conditions", "draw"}));
  lib::set_edition(lib::Edition::Dos);
}

// A rule line wider than the screen is cut at both edges; the draw stays on the screen.
TEST_F(PreSession, LongRuleLineIsClippedAtTheScreenEdges) {
  tournament(11);
  presession_draw();
  auto white_in = [](int x0, int x1) {
    for (int y = 414; y < 430; ++y)
      for (int x = x0; x <= x1; ++x)
        if (screen_get_pixel(x, y, DRAW_BACK) == GFX_WHITE) return true;
    return false;
  };
  EXPECT_TRUE(white_in(0, 6));
  EXPECT_TRUE(white_in(633, 639));
}

std::vector<uint16_t> screen_pixels() {
  std::vector<uint16_t> p(640 * 480);
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) p[size_t(y) * 640 + x] = screen_get_pixel(x, y, DRAW_SCREEN);
  return p;
}

// What the screen showed while a box waited with the pointer parked at 100,100.
std::vector<uint16_t> g_shown;
void capture_once() {
  if (g_shown.empty() && mouse_x == 100 && mouse_y == 100) g_shown = screen_pixels();
}

// The refusal box names the style in red over black in hlv15 (the box's body font),
// waits for its Continue button and puts back what it covered.
TEST_F(PreSession, TournamentBoxNamesTheStyleAndPutsTheScreenBack) {
  const char* names[] = {"float fishing", "ledger fishing", "spinning", "fly fishing"};
  constexpr int x = kTournamentBoxX, y = kTournamentBoxY;
  constexpr uint16_t kBlank = gfx_rgb(0, 31, 0);
  for (int style = 0; style < 4; ++style) {
    tackle_selection.fishing_style = uint8_t(style);
    mouse_hide();
    gfx_fill_rect(0, 0, 640, 480, gfx_rgb(3, 9, 27), DRAW_SCREEN);
    const std::vector<uint16_t> before = screen_pixels();
    // A click outside the button first: the box stays until Continue.
    graphics_test::play_script_text("click 100 100\nwait 300\nclick 320 280\nwait 200\n");
    g_shown.clear();
    mouse_poll_hook = capture_once;
    msgbox_tournament_tackle(x, y);
    mouse_poll_hook = nullptr;
    EXPECT_EQ(screen_pixels(), before) << names[style];
    ASSERT_FALSE(g_shown.empty()) << names[style];
    // The style's name drawn alone, as the box draws it, on a blank back buffer.
    gfx_fill_rect(0, 0, 640, 480, kBlank, DRAW_BACK);
    font_select("hlv15");
    font_draw_shadowed(x + 48, y + 60, 0, gfx_rgb(24, 0, 0), 1, DRAW_BACK, names[style]);
    int ink = 0;
    for (int py = y + 55; py < y + 80; ++py)
      for (int px = x + 40; px < x + 298; ++px) {
        const uint16_t want = screen_get_pixel(px, py, DRAW_BACK);
        if (want == kBlank) continue;
        ++ink;
        ASSERT_EQ(g_shown[size_t(py) * 640 + px], want) << names[style] << " at " << px << "," << py;
      }
    EXPECT_GT(ink, 40) << names[style];
  }
}

}  // namespace
