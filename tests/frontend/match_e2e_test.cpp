// A match as a player plays it, headless: set up on the match settings screen, its draw
// looked at, fished to its end, its results, an angler's catch card and a catch's notice
// looked through, and shown again from "Last results" in this run and the next; the
// results file as the match leaves it; the settings' kinds and specimen arrows; and the
// Windows program's draw sheet.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "frontend/settings_files.h"
#include "lib/game_settings.h"
#include "tests/frontend/match_runs.h"
#include "tests/support/game_run.h"
#include "tests/support/png_image.h"
#include "tests/support/record_bytes.h"

namespace qt = quill_test;
namespace fr = fishing_runs;
namespace mr = match_runs;

namespace {

int16_t i16_at(const std::vector<uint8_t>& b, size_t at) { return int16_t(uint16_t(b[at] | b[at + 1] << 8)); }
int32_t i32_at(const std::vector<uint8_t>& b, size_t at) {
  int32_t v;
  std::memcpy(&v, &b[at], 4);
  return v;
}

// One entry of data/results.his as stored.
struct Entry {
  std::string name;
  int flag;
  uint32_t next;
  int32_t match_weight, match_fish, biggest, total_fish, total_weight;
  int peg, place;
};

std::vector<Entry> entries_of(const std::vector<uint8_t>& file) {
  std::vector<Entry> out;
  for (size_t at = 28; at + 63 <= file.size(); at += 63) {
    Entry e;
    e.name.assign(reinterpret_cast<const char*>(&file[at]), strnlen(reinterpret_cast<const char*>(&file[at]), 30));
    e.flag = file[at + 30];
    const size_t r = at + 31;
    e.next = uint32_t(i32_at(file, r));
    e.match_weight = i32_at(file, r + 4);
    e.match_fish = i32_at(file, r + 8);
    e.biggest = i32_at(file, r + 12);
    e.total_fish = i32_at(file, r + 16);
    e.total_weight = i32_at(file, r + 20);
    e.peg = i16_at(file, r + 28);
    e.place = i16_at(file, r + 30);
    out.push_back(e);
  }
  return out;
}

// The computer anglers' names of inf/anglers.ini.
std::set<std::string> angler_names(const qt::GameCopy& game) {
  std::set<std::string> names;
  for (const std::string& line : qt::lines_of(game.read_text("inf/anglers.ini")))
    if (line.rfind("Name=", 0) == 0) names.insert(line.substr(5));
  return names;
}

// The fish and drams a peg's record file holds, over its species.
std::pair<int32_t, int32_t> recorded(const qt::GameCopy& game, int peg) {
  char name[32];
  std::snprintf(name, sizeof name, "records/heron%02d.rec", peg);
  const auto file = game.read(name);
  int32_t fish = 0, drams = 0;
  for (size_t i = 0; file; ++i) {
    const auto f = qt::record_fields_of(*file, i);
    if (!f) break;
    fish += f->number_caught;
    drams += f->weight_caught;
  }
  return {fish, drams};
}

// Everything the results file of the ten-minute single match at Heron Mere must hold.
void expect_results_file(const qt::GameCopy& game) {
  const auto file = game.read("data/results.his");
  ASSERT_TRUE(file);
  ASSERT_EQ(file->size(), 532u);
  const std::vector<uint8_t> header = {0x01, 0x01, 0xD0, 0x07, 0x06, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x04, 0x00,
                                       0x0D, 0x00, 0x0A, 0x00, 'B',  'A',  'R',  'B',  'E',  'L',  0,    0,    0,
                                       0x08, 0x00};
  EXPECT_EQ(std::vector<uint8_t>(file->begin(), file->begin() + 28), header);
  const auto general = game.read("data/general.set");
  ASSERT_TRUE(general);
  ASSERT_EQ(general->size(), 85u);
  EXPECT_EQ((*general)[3], 1) << "the single match chosen";
  EXPECT_EQ(i16_at(*general, 30), 10) << "its ten minutes";

  const std::vector<Entry> entries = entries_of(*file);
  const std::set<std::string> anglers = angler_names(game);
  int players = 0, player_place = -1;
  std::set<int> pegs;
  for (size_t i = 0; i < entries.size(); ++i) {
    const Entry& e = entries[i];
    SCOPED_TRACE("entry " + std::to_string(i) + " (" + e.name + ")");
    EXPECT_EQ(e.next, 0u);
    EXPECT_EQ(e.place, e.total_fish == 0 ? 9999 : int(i));
    pegs.insert(e.peg);
    if (e.flag == 1) {
      ++players;
      player_place = e.place;
      EXPECT_EQ(e.name, "Guest member");
      EXPECT_EQ(e.peg, i16_at(*general, 14)) << "the kind's peg";
    } else {
      EXPECT_EQ(e.flag, 0);
      EXPECT_TRUE(anglers.count(e.name)) << "a computer angler";
      EXPECT_EQ(std::make_pair(e.total_fish, e.total_weight), recorded(game, e.peg)) << "as its peg's records";
    }
    if (i == 0) continue;
    // Ranked by weight, fish, all weight, all fish; the higher peg first when equal.
    const Entry& p = entries[i - 1];
    const auto key = [](const Entry& x) { return std::make_tuple(x.match_weight, x.match_fish, x.total_weight, x.total_fish); };
    EXPECT_TRUE(key(p) > key(e) || (key(p) == key(e) && p.peg > e.peg));
  }
  EXPECT_EQ(players, 1);
  EXPECT_EQ(pegs, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8}));
  int with_fish = 0;
  for (const Entry& e : entries) with_fish += e.flag == 0 && e.total_fish > 0;
  EXPECT_GE(with_fish, 2) << "two competitors catch on this seed";

  // The member's wins, seconds and thirds of a single match: bytes 92 to 103.
  const auto info = game.read("members/inf0.dat");
  ASSERT_TRUE(info);
  for (int place = 0; place < 3; ++place)
    EXPECT_EQ(i32_at(*info, 92 + 4 * size_t(place)), player_place == place ? 1 : 0) << "place " << place;
}

const std::string kMatchScript =
    qt::login_script() + mr::kMatchSettings + "shot settings.png\n" + mr::kSingle + "shot single.png\n" +
    mr::times(mr::kShorter, 5) + mr::kCloseBox + fr::kGoFishing + fr::kViewDraw + "shot draw.png\n" + mr::kSheetClose +
    mr::kToTheEnd + "shot results.png\n" + mr::kFirstFisherman + "shot card.png\n" + mr::kFirstCatch +
    "shot notice.png\n" + mr::kNoticeClick + mr::kCardClose + mr::kSheetClose + mr::kLastResults + "shot last.png\n" +
    mr::kSheetClose + mr::kExit;

void expect_same_outside_pointer(const std::filesystem::path& a, const std::filesystem::path& b) {
  const auto x = qt::read_png(a), y = qt::read_png(b);
  ASSERT_TRUE(x && y);
  EXPECT_LE(qt::differing_pixels(*x, *y), qt::kTwoPointers);
}

TEST(MatchRun, AMatchFromTheMenuToLastResults) {
  qt::GameCopy game;
  const qt::RunResult r = game.run({.script = kMatchScript});
  ASSERT_EQ(r.status, 0) << r.describe();
  EXPECT_TRUE(qt::matches_golden(game.shot("settings.png"), "frontend", "match_settings_practice"));
  EXPECT_TRUE(qt::matches_golden(game.shot("single.png"), "frontend", "match_settings_single"));
  EXPECT_TRUE(qt::matches_golden(game.shot("draw.png"), "frontend", "match_draw_single"));
  EXPECT_TRUE(qt::matches_golden(game.shot("results.png"), "frontend", "match_results_single"));
  EXPECT_TRUE(qt::matches_golden(game.shot("card.png"), "frontend", "match_results_card"));
  EXPECT_TRUE(qt::matches_golden(game.shot("notice.png"), "frontend", "match_results_notice"));
  EXPECT_TRUE(qt::matches_golden(game.shot("last.png"), "frontend", "last_results_single"));
  expect_results_file(game);

  // Kept: the next run shows the same sheet, its heading as the match's own.
  qt::GameCopy next(game.dir());
  const qt::RunResult n = next.run(
      {.script = qt::login_script() + mr::kLastResults + "shot last.png\n" + mr::kSheetClose + mr::kExit});
  ASSERT_EQ(n.status, 0) << n.describe();
  expect_same_outside_pointer(next.shot("last.png"), game.shot("last.png"));
  const auto band = qt::read_png(next.shot("last.png")), match = qt::read_png(game.shot("results.png"));
  ASSERT_TRUE(band && match);
  EXPECT_EQ(qt::crop(*band, 0, 0, 640, 91), qt::crop(*match, 0, 0, 640, 91));

  // Without the file "Last results" shows nothing: the menu stays.
  qt::GameCopy without(game.dir());
  without.remove("data/results.his");
  const qt::RunResult w = without.run({.script = qt::login_script() + "shot menu.png\n" + mr::kLastResults +
                                                 "shot after.png\n" + mr::kExit});
  ASSERT_EQ(w.status, 0) << w.describe();
  expect_same_outside_pointer(without.shot("menu.png"), without.shot("after.png"));
  EXPECT_FALSE(without.exists("data/results.his"));

  // A results file that cannot be written (a folder stands where its temporary file
  // goes): the next match's table still shows, the failure is said, the old file stays.
  qt::GameCopy blocked(game.dir());
  blocked.write("data/results.his.tmp~/blocked", "");
  const auto kept = blocked.read("data/results.his");
  const qt::RunResult b = blocked.run({.script = qt::login_script() + fr::kGoFishing + mr::kToTheEnd +
                                                 "shot results.png\n" + mr::kSheetClose + mr::kExit});
  ASSERT_EQ(b.status, 0) << b.describe();
  EXPECT_EQ(blocked.read("data/results.his"), kept);
  EXPECT_NE(b.err.find("data/results.his"), std::string::npos) << b.err;
  const auto table = qt::read_png(blocked.shot("results.png"));
  ASSERT_TRUE(table);
  EXPECT_EQ(qt::crop(*table, 0, 100, 640, 140), qt::crop(*match, 0, 100, 640, 140)) << "the table's titles";
}

// The kinds' buttons and the specimen's arrows: 14 presses of "<" reach the first
// species whatever was drawn, 14 of ">" the last; every kind drawn once; the
// tournament's own month, hour and length.
TEST(MatchRun, TheSettingsKindsAndTheSpecimensArrows) {
  qt::GameCopy game;
  const std::string back = mr::times("click 220 340\nwait 300\n", 14), on = mr::times("click 420 340\nwait 300\n", 14);
  const qt::RunResult r = game.run(
      {.script = qt::login_script() + mr::kMatchSettings + mr::kSpecimen + "shot specimen.png\n" + back +
                 "shot first.png\n" + on + "shot last.png\n" + mr::kTournament + "shot tournament.png\n" +
                 mr::kSingle + mr::kCloseBox + mr::kExit});
  ASSERT_EQ(r.status, 0) << r.describe();
  EXPECT_TRUE(qt::matches_golden(game.shot("specimen.png"), "frontend", "match_settings_specimen"));
  EXPECT_TRUE(qt::matches_golden(game.shot("tournament.png"), "frontend", "match_settings_tournament"));
  // The species' field after the arrows: Barbel, then Tench.
  const auto first = qt::read_png(game.shot("first.png")), last = qt::read_png(game.shot("last.png"));
  ASSERT_TRUE(first && last);
  EXPECT_TRUE(qt::matches_golden(qt::crop(*first, 240, 330, 402, 352), "frontend", "specimen_field_barbel"));
  EXPECT_TRUE(qt::matches_golden(qt::crop(*last, 240, 330, 402, 352), "frontend", "specimen_field_tench"));

  const auto g = game.read("data/general.set");
  ASSERT_TRUE(g);
  ASSERT_EQ(g->size(), 85u);
  EXPECT_EQ(std::vector<uint8_t>(g->begin() + 59, g->begin() + 63), (std::vector<uint8_t>{1, 1, 1, 1}));
  EXPECT_EQ(i16_at(*g, 57), 13) << "the last species";
  const int venue = i16_at(*g, 4 + 2 * 3), tournament = i16_at(*g, 55);
  const char* const kTournamentFiles[] = {"venues/HERON/tourn.ini", "venues/TOLLGATE/tourn.ini", "venues/WENDLE/tourn.ini"};
  ASSERT_TRUE(venue >= 0 && venue <= 2) << venue;
  const std::vector<std::string> lines = qt::lines_of(game.read_text(kTournamentFiles[venue]));
  EXPECT_TRUE(tournament >= 1 && tournament <= 2) << tournament;
  // The tournament's keys, as its section lists them.
  auto key = [&](const std::string& name) {
    bool in = false;
    for (const std::string& l : lines) {
      if (!l.empty() && l[0] == '[') in = l == "[tourn(" + std::to_string(tournament) + ")]";
      else if (in && l.rfind(name + "=", 0) == 0) return std::stoi(l.substr(name.size() + 1));
    }
    return 0;
  };
  const struct {
    const char* key;
    size_t at;
  } copied[] = {{"Month", 20 + 2 * 3}, {"Time", 36 + 2 * 3}, {"Dur", 28 + 2 * 3}};
  for (const auto& c : copied) {
    if (key(c.key) != 0) {
      EXPECT_EQ(i16_at(*g, c.at), key(c.key)) << c.key;
    }
  }
}

// The Windows program's draw sheet of a single match: eight pegs, so ">" turns no page;
// Multi-player shows its press and nothing else.
TEST(MatchRun, TheWindowsDrawSheet) {
  qt::GameCopy game;
  GameSettings single;
  single.match_kind = MATCH_SINGLE;
  const auto bytes = settings_general_bytes(single);
  game.write("data/general.set", std::string(bytes.begin(), bytes.end()));
  const qt::RunResult r = game.run(
      {.program = "vadedur",
       .script = qt::login_script("vadedur") + fr::kGoFishing + fr::kViewDraw + "shot draw.png\n" + mr::kSheetNext +
                 "shot next.png\n" + mr::kMultiPlayer + "shot multi.png\n" + mr::kSheetClose + fr::kCancel +
                 mr::kExit + "click 275 258\nwait 500\n"});
  ASSERT_EQ(r.status, 0) << r.describe();
  EXPECT_TRUE(qt::matches_golden(game.shot("draw.png"), "frontend", "match_draw_vadedur"));
  expect_same_outside_pointer(game.shot("next.png"), game.shot("draw.png"));
  expect_same_outside_pointer(game.shot("multi.png"), game.shot("draw.png"));
}

}  // namespace
