// What data/results.his must hold after the ten-minute single match at Heron Mere that
// the match runs play (match_runs.h), headless or in a window.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "tests/support/game_run.h"
#include "tests/support/record_bytes.h"

namespace match_runs {

inline int16_t i16_at(const std::vector<uint8_t>& b, size_t at) { return int16_t(uint16_t(b[at] | b[at + 1] << 8)); }
inline int32_t i32_at(const std::vector<uint8_t>& b, size_t at) {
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

inline std::vector<Entry> entries_of(const std::vector<uint8_t>& file) {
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
inline std::set<std::string> angler_names(const quill_test::GameCopy& game) {
  std::set<std::string> names;
  for (const std::string& line : quill_test::lines_of(game.read_text("inf/anglers.ini")))
    if (line.rfind("Name=", 0) == 0) names.insert(line.substr(5));
  return names;
}

// The fish and drams a peg's record file holds, over its species.
inline std::pair<int32_t, int32_t> recorded(const quill_test::GameCopy& game, int peg) {
  char name[32];
  std::snprintf(name, sizeof name, "records/heron%02d.rec", peg);
  const auto file = game.read(name);
  int32_t fish = 0, drams = 0;
  for (size_t i = 0; file; ++i) {
    const auto f = quill_test::record_fields_of(*file, i);
    if (!f) break;
    fish += f->number_caught;
    drams += f->weight_caught;
  }
  return {fish, drams};
}

// Everything the results file must hold: written on `date` (day, month, year low and
// high byte, weekday), and in a headless run (`two_catching`) with fish on two pegs.
inline void expect_results_file(const quill_test::GameCopy& game, const std::array<uint8_t, 5>& date, bool two_catching) {
  const auto file = game.read("data/results.his");
  ASSERT_TRUE(file);
  ASSERT_EQ(file->size(), 532u);
  std::vector<uint8_t> header = {0, 0, 0, 0, 0, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x04, 0x00, 0x0D,
                                 0x00, 0x0A, 0x00, 'B', 'A', 'R', 'B', 'E', 'L', 0, 0, 0, 0x08, 0x00};
  std::copy(date.begin(), date.end(), header.begin());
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
  if (two_catching) {
    EXPECT_GE(with_fish, 2) << "two competitors catch on this seed";
  }

  // The member's wins, seconds and thirds of a single match: bytes 92 to 103.
  const auto info = game.read("members/inf0.dat");
  ASSERT_TRUE(info);
  for (int place = 0; place < 3; ++place)
    EXPECT_EQ(i32_at(*info, 92 + 4 * size_t(place)), player_place == place ? 1 : 0) << "place " << place;
}

// Saturday 1 January 2000, the headless runs' day.
constexpr std::array<uint8_t, 5> kHeadlessDay = {0x01, 0x01, 0xD0, 0x07, 0x06};

}  // namespace match_runs
