// The help as a player reaches it. Every page the menu's Help index lists, and every
// page their links lead to, is opened headless from the index as a player would (its
// title clicked, then the buttons on the way); each shot shows exactly what the page
// file draws, compared with the page drawn here by the same library. The session's
// help, the fishing tips (H), is opened from a session the same way. The key pages hold
// each key of the session beside its meaning. ("How to play" has its golden in the
// menu's run, menu_e2e_test.cpp.)
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "host/files.h"
#include "host/host.h"
#include "lib/gfx.h"
#include "lib/help_titles.h"
#include "lib/markup_page.h"
#include "lib/markup_reader.h"
#include "lib/mouse.h"
#include "lib/screen.h"
#include "tests/graphics/display_fixture.h"
#include "tests/support/game_run.h"
#include "tests/support/png_image.h"

namespace qt = quill_test;

namespace {

struct Rect {
  int x1 = 0, y1 = 0, x2 = -1, y2 = -1;
};

struct Link {
  Rect button;
  std::string target;  // "gsn/..."
};

struct Text {
  int x, y;
  std::string text;
};

// What the tests need of a page file: its container, its links and its texts.
struct PageFile {
  Rect container;
  std::vector<Link> links;
  std::vector<Text> texts;
};

PageFile read_page(const std::string& path) {
  PageFile page;
  FILE* f = host::open_file(path, "r");
  if (!f) return page;
  PageCommand c;
  for (page_read_command(f, false, c); c.op != PAGE_OP_EOF && c.op != PAGE_OP_END; page_read_command(f, false, c)) {
    if (c.op == PAGE_OP_CONTAINER) page.container = {c.n[0], c.n[1], c.n[2], c.n[3]};
    if (c.op == PAGE_OP_BUTTON && c.text.rfind("gsn/", 0) == 0)
      page.links.push_back({{c.n[0], c.n[1], c.n[2], c.n[3]}, c.text});
    if (c.op == PAGE_OP_STRING || c.op == PAGE_OP_SHADOW) page.texts.push_back({c.n[0], c.n[1], c.text});
  }
  std::fclose(f);
  return page;
}

// The way to a page from the help index: its title's row, then the links to click.
struct Route {
  int row = 0;
  std::vector<Rect> clicks;
};

// Every page the index lists and every page reached from those by links, each with the
// shortest way to it.
std::map<std::string, Route> reachable_pages(std::map<std::string, PageFile>& files) {
  std::vector<HelpEntry> index = help_scan_pages();
  help_sort_titles(index);
  std::map<std::string, Route> routes;
  std::vector<std::string> queue;
  for (size_t i = 0; i < index.size(); ++i) {
    routes[index[i].path] = {int(i), {}};
    queue.push_back(index[i].path);
  }
  for (size_t q = 0; q < queue.size(); ++q) {
    const std::string from = queue[q];
    if (!files.count(from)) files[from] = read_page(from);
    for (const Link& l : files[from].links) {
      if (routes.count(l.target)) continue;
      Route r = routes[from];
      r.clicks.push_back(l.button);
      routes[l.target] = r;
      queue.push_back(l.target);
    }
  }
  for (const auto& [path, route] : routes)
    if (!files.count(path)) files[path] = read_page(path);
  return routes;
}

std::string click_at(const Rect& r) {
  return "click " + std::to_string((r.x1 + r.x2) / 2) + " " + std::to_string((r.y1 + r.y2) / 2) + "\nwait 500\n";
}

// Parks the pointer where no page lies, then a shot.
std::string shot(const std::string& name) { return "move 620 470\nwait 200\nshot " + name + "\n"; }

std::string shot_name(const std::string& path) { return path.substr(4, path.size() - 8) + ".png"; }

// The page drawn here over black and over white: the pixels it draws are those the
// same in both. Then the shot must show each of them, outside the areas left to the
// screen that shows the page.
::testing::AssertionResult shows_page(const qt::Image& shot, const std::string& path, const PageFile& page,
                                      const std::vector<Rect>& left_to_the_screen = {}) {
  qt::Image drawn[2];
  for (int i = 0; i < 2; ++i) {
    gfx_fill_rect(0, 0, 639, 479, i == 0 ? 0 : 0x7FFF, DRAW_SCREEN);
    ScreenBlock* saved = page_draw(0, 0, path.c_str(), DRAW_SCREEN);
    if (!saved) return ::testing::AssertionFailure() << path << " cannot be drawn";
    screen_free_block(saved);
    const host::RgbImage rgb = host::render_display(host::get().display());
    drawn[i] = {rgb.width, rgb.height, rgb.rgb};
  }
  int compared = 0, wrong = 0;
  Rect where{9999, 9999, -1, -1};
  for (int y = page.container.y1; y <= page.container.y2; ++y)
    for (int x = page.container.x1; x <= page.container.x2; ++x) {
      bool skip = false;
      for (const Rect& r : left_to_the_screen) skip |= x >= r.x1 && x <= r.x2 && y >= r.y1 && y <= r.y2;
      if (skip || drawn[0].at(x, y) != drawn[1].at(x, y)) continue;
      ++compared;
      if (shot.at(x, y) == drawn[0].at(x, y)) continue;
      ++wrong;
      where = {std::min(where.x1, x), std::min(where.y1, y), std::max(where.x2, x), std::max(where.y2, y)};
    }
  if (compared < 1000) return ::testing::AssertionFailure() << path << " draws almost nothing";
  if (wrong > 0) return ::testing::AssertionFailure() << path << ": " << wrong << " of " << compared << " pixels differ, within ("
                                         << where.x1 << "," << where.y1 << ")-(" << where.x2 << "," << where.y2 << ")";
  return ::testing::AssertionSuccess();
}

class HelpPages : public ::testing::Test {
 protected:
  void SetUp() override {
    host::set_game_dir(qt::game_dir());
    graphics_test::headless_game_screen();
    mouse_set_position(620, 470);  // the pointer where the runs park it, off every page
  }
  void TearDown() override { graphics_test::take_down_game_screen(); }
};

TEST_F(HelpPages, EveryPageFromTheMenusHelpOpensAsItsFileDrawsIt) {
  std::map<std::string, PageFile> files;
  const std::map<std::string, Route> routes = reachable_pages(files);
  for (const char* must : {"gsn/hplay.gsn", "gsn/hcast.gsn", "gsn/hbite.gsn", "gsn/hfight.gsn", "gsn/hkeys.gsn",
                           "gsn/keys.gsn", "gsn/hmenu.gsn", "gsn/hview.gsn"})
    EXPECT_TRUE(routes.count(must)) << must << " is not reachable from the help index";
  std::string script = qt::login_script("fishing") + "click 430 330\nwait 500\n";
  // The index shows 14 rows. A title below them is reached with the list scrolled to its
  // end (a click on the down arrow steps while it is held, so it may go all the way; more
  // clicks there do nothing), where the last 14 titles show; the up arrow puts it back.
  constexpr int kVisibleRows = 14;
  int titles = 0;
  for (const auto& [path, route] : routes) titles = std::max(titles, route.row + 1);
  const int scroll_end = std::max(0, titles - kVisibleRows);
  for (const auto& [path, route] : routes) {
    const bool below = route.row >= kVisibleRows;
    for (int i = 0; below && i < scroll_end; ++i) script += "click 505 331\nwait 300\n";
    script += "click 300 " + std::to_string(154 + 13 * (below ? route.row - scroll_end : route.row) + 6) + "\nwait 500\n";
    for (const Rect& r : route.clicks) script += click_at(r);
    script += shot(shot_name(path)) + "key Escape\nwait 400\n";
    for (int i = 0; below && i < scroll_end; ++i) script += "click 505 159\nwait 300\n";
  }
  script += "click 485 355\nwait 500\nclick 430 390\nwait 500\n";
  qt::GameCopy game;
  qt::RunResult r = game.run({.program = "fishing", .script = script});
  ASSERT_EQ(r.status, 0) << r.describe();
  for (const auto& [path, route] : routes) {
    auto image = qt::read_png(game.shot(shot_name(path)));
    ASSERT_TRUE(image) << path;
    EXPECT_TRUE(shows_page(*image, path, files[path]));
  }
}

TEST_F(HelpPages, TheSessionsHelpOpensTheFishingTips) {
  // H in a free practice session: the tips page, its close, previous and next buttons
  // as the file draws them; the species' name and the bars (their faces' edges one
  // pixel past the boxes) are the session's own.
  const std::string script = qt::login_script("fishing") + "wait 1000\nkey H\nwait 500\n" + shot("tips.png") +
                             "click 435 315\nwait 500\nkey Escape\nwait 300\nclick 270 280\nwait 200\n";
  qt::GameCopy game;
  qt::RunResult r = game.run({.program = "sessionprobe", .script = script, .extra_args = {"--venue", "0", "--peg", "1"}});
  ASSERT_EQ(r.status, 0) << r.describe();
  auto image = qt::read_png(game.shot("tips.png"));
  ASSERT_TRUE(image);
  EXPECT_TRUE(shows_page(*image, "gsn/tips.gsn", read_page("gsn/tips.gsn"),
                         {{200, 305, 376, 326}, {280, 175, 450, 292}}));
}

// The rows of a page: its texts left to right, a row taking the texts that start
// within 3 pixels below its first (a key cap's label sits a little lower than the words).
std::vector<std::vector<std::string>> rows_of(const PageFile& page) {
  std::vector<Text> texts = page.texts;
  std::stable_sort(texts.begin(), texts.end(), [](const Text& a, const Text& b) { return a.y < b.y; });
  std::vector<std::vector<std::pair<int, std::string>>> rows;
  int row_y = -100;
  for (const Text& t : texts) {
    if (t.y > row_y + 3) {
      rows.emplace_back();
      row_y = t.y;
    }
    rows.back().push_back({t.x, t.text});
  }
  std::vector<std::vector<std::string>> out;
  for (auto& row : rows) {
    std::sort(row.begin(), row.end());
    out.emplace_back();
    for (auto& [x, text] : row) out.back().push_back(text);
  }
  return out;
}

// Whether a row starts with the keys (key caps, left to right) and goes on to say `meaning`.
bool says(const std::vector<std::vector<std::string>>& rows, const std::vector<std::string>& keys,
          const std::string& meaning) {
  for (const std::vector<std::string>& texts : rows) {
    if (texts.size() <= keys.size() || !std::equal(keys.begin(), keys.end(), texts.begin())) continue;
    std::string rest;
    for (size_t i = keys.size(); i < texts.size(); ++i) rest += texts[i] + " ";
    if (rest.find(meaning) != std::string::npos) return true;
  }
  return false;
}

TEST_F(HelpPages, TheKeyPagesSayWhatEachKeyDoes) {
  struct Want {
    std::vector<std::string> keys;
    const char* meaning;
  };
  const std::vector<Want> session = {
      {{"C"}, "Cast"},
      {{"Space"}, "Strike when a fish bites"},
      {{"B"}, "bale arm"},
      {{"M"}, "control panel"},
      {{"H"}, "Fishing tips"},
      {{"T"}, "Change your tackle"},
      {{"A"}, "Automatic retrieve"},
      {{"+", "-"}, "drag, while automatic retrieve is on"},
      {{"Escape"}, "Finish the session"},
      {{"Up", "Down"}, "Tighten or slacken the reel's drag"},
  };
  const auto dos_rows = rows_of(read_page("gsn/hkeys.gsn"));
  for (const Want& w : session) EXPECT_TRUE(says(dos_rows, w.keys, w.meaning)) << w.keys[0] << ": " << w.meaning;
  const std::vector<Want> windows = {
      {{"C"}, "Cast, with a rod and reel"},
      {{"Space"}, "no strike"},
      {{"B"}, "bale arm"},
      {{"G"}, "catapult"},
      {{"M"}, "control panel"},
      {{"H"}, "Fishing tips"},
      {{"T"}, "Change your tackle"},
      {{"P"}, "Pause"},
      {{"Escape"}, "Finish the session"},
      {{"Up", "Down"}, "Reel faster or slower"},
      {{"Right", "Left"}, "Tighten or slacken the drag"},
      {{"Escape"}, "Cut the line"},
      {{"F12"}, "End the program"},
  };
  const auto windows_rows = rows_of(read_page("gsn/keys.gsn"));
  for (const Want& w : windows) EXPECT_TRUE(says(windows_rows, w.keys, w.meaning)) << w.keys[0] << ": " << w.meaning;
  // "How to play" names the four steps by their keys.
  const auto play_rows = rows_of(read_page("gsn/hplay.gsn"));
  for (const Want& w : std::vector<Want>{{{"C"}, "Cast."}, {{"Space"}, "Strike."}, {{"Escape"}, "Finish."}})
    EXPECT_TRUE(says(play_rows, w.keys, w.meaning)) << w.keys[0];
}

}  // namespace
