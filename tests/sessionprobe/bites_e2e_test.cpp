// End-to-end runs of a fish from bite to keepnet through sessionprobe, headless on the
// virtual clock: Heron Mere peg 1, float fishing with maggots, seed 1, the float set
// at 320,300. The day's first bite is a perch of 520 drams about 10 s in; a strike
// while it holds the float under hooks it.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "tests/support/game_run.h"
#include "tests/support/png_image.h"

namespace qt = quill_test;

namespace {

// Escape asks whether to finish; YES ends the session.
const std::string kFinish = "key Escape\nwait 300\nclick 270 280\nwait 200\n";

const std::vector<std::string> kHeron = {"--venue", "0", "--peg", "1", "--kind", "0", "--rig", "320", "300"};

std::vector<std::string> with(std::vector<std::string> a, const std::vector<std::string>& more) {
  a.insert(a.end(), more.begin(), more.end());
  return a;
}

qt::RunResult run_probe(qt::GameCopy& game, const std::string& script, std::vector<std::string> args) {
  return game.run({.program = "sessionprobe", .script = qt::login_script("fishing") + script, .seed = 1,
                   .extra_args = std::move(args)});
}

int32_t word(const std::vector<uint8_t>& bytes, size_t at) {
  int32_t v = 0;
  if (at + 4 <= bytes.size()) std::memcpy(&v, &bytes[at], 4);
  return v;
}

std::string text_at(const std::vector<uint8_t>& bytes, size_t at, size_t n) {
  std::string s(reinterpret_cast<const char*>(&bytes[at]), n);
  return s.substr(0, s.find('\0'));
}

TEST(BiteRun, AStruckPerchIsPlayedNettedBookedAndShown) {
  qt::GameCopy game;
  // Strike in the hold, reel with the button held; the catch page waits for Continue.
  const qt::RunResult r = run_probe(game,
                                    "wait 9600\nkey Space\nwait 200\ndown left\nwait 30000\nshot page.png\nup left\n"
                                    "wait 500\nkey Space\nwait 3000\nshot after.png\n" + kFinish,
                                    with(kHeron, {"--switches", "no_snaps"}));
  ASSERT_EQ(r.status, 0) << r.describe();
  EXPECT_NE(r.out.find("fish: PERCH, 520 drams, outcome 1"), std::string::npos) << r.out;
  EXPECT_TRUE(qt::matches_golden(qt::crop(*qt::read_png(game.shot("page.png")), 199, 99, 520, 252), "sessionprobe",
                                 "catch_page"));
  EXPECT_TRUE(qt::matches_golden(qt::crop(*qt::read_png(game.shot("after.png")), 232, 3, 530, 36), "sessionprobe",
                                 "catch_lines"));

  // Every record file: count 1, the perch as the record with its totals, today being
  // Saturday 1 January 2000 headless.
  for (const char* file : {"data/records.dat", "members/rec0.dat", "records/heron.rec", "records/heron01.rec"}) {
    const auto bytes = game.read(file);
    ASSERT_TRUE(bytes) << file;
    ASSERT_EQ(bytes->size(), 2u + 139u) << file;
    EXPECT_EQ((*bytes)[0] | (*bytes)[1] << 8, 1) << file;
    const size_t e = 2;
    EXPECT_EQ(text_at(*bytes, e, 9), "PERCH") << file;
    EXPECT_EQ(word(*bytes, e + 9), 520) << file;
    EXPECT_EQ(text_at(*bytes, e + 13, 9), "HERON") << file;
    EXPECT_EQ((*bytes)[e + 22], 1) << file << ": peg";
    EXPECT_EQ(text_at(*bytes, e + 31, 30), "Maggots") << file;
    EXPECT_EQ(text_at(*bytes, e + 62, 30), "Drizzle") << file;
    EXPECT_EQ(text_at(*bytes, e + 92, 30), "Guest member") << file;
    EXPECT_EQ(word(*bytes, e + 122), 1) << file << ": number caught";
    EXPECT_EQ(word(*bytes, e + 126), 520) << file << ": weight caught";
    EXPECT_EQ((*bytes)[e + 130], 1) << file << ": day";
    EXPECT_EQ((*bytes)[e + 131], 1) << file << ": month";
    EXPECT_EQ((*bytes)[e + 132] | (*bytes)[e + 133] << 8, 2000) << file << ": year";
  }
  const auto info = game.read("members/inf0.dat");
  ASSERT_TRUE(info);
  EXPECT_EQ(word(*info, 4), 1) << "practice fish";
  EXPECT_EQ(word(*info, 8), 520);
  EXPECT_EQ(word(*info, 36), 1) << "float fish";
  EXPECT_EQ(word(*info, 320), 1) << "level 0 fish";
  EXPECT_EQ(word(*info, 24), 0) << "no missed bite";
}

TEST(BiteRun, ABiteLeftAloneIsAMissAndBooksNothing) {
  qt::GameCopy game;
  const qt::RunResult r = run_probe(game, "wait 14000\n" + kFinish, with(kHeron, {"--switches", "none"}));
  ASSERT_EQ(r.status, 0) << r.describe();
  EXPECT_NE(r.out.find("fish: PERCH, 520 drams, outcome 0"), std::string::npos) << r.out;
  const auto info = game.read("members/inf0.dat");
  ASSERT_TRUE(info);
  EXPECT_EQ(word(*info, 24), 1) << "one missed bite";
  EXPECT_EQ(word(*info, 4), 0);
  const auto all_time = game.read("data/records.dat");
  ASSERT_TRUE(all_time);
  EXPECT_EQ(all_time->size(), 2u) << "an empty list";
}

}  // namespace
