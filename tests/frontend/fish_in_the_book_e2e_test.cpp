// A fish caught in a session played from the menu and then found in the record book,
// headless: the first fish on a fresh folder (seed 1) with every screen of the book it
// reaches; a second fish on the folder the first left (seed 2); and the book read
// through every view, detail and notice on that folder by a run whose script runs out,
// which must leave the folder as it was.
//
// The folder is fishing_runs' (TESTBITE alone, the guest with no line snaps). The
// first run plays once for the test program; the others start from copies of the
// folder it left.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tests/frontend/fishing_runs.h"
#include "tests/sessionprobe/probe_run.h"
#include "tests/support/game_run.h"
#include "tests/support/png_image.h"
#include "tests/support/record_bytes.h"

namespace qt = quill_test;
namespace fr = fishing_runs;
namespace fs = std::filesystem;

namespace {

// The run: "Go fishing !", the forecast and back, "Go fishing", a float cast,
// the fish landed and its catch page answered, the session finished; then the book
// from the menu (a row's detail, View with the fish rising, the click that ends it),
// the member's own book, and the pre-session screen's peg and venue books.
std::string fish_and_read_the_book() {
  return qt::login_script() + fr::kGoFishing + "shot go_fishing.png\n" + fr::kWeather + fr::kForecastContinue +
         fr::kStartSession + fr::kFloatCast + fr::kLandTheFish + fr::kFinishSession +
         // Menu, "Record book".
         fr::kRecordBook + "shot book.png\n" + fr::book_row(0) + "shot detail.png\n" + fr::kView +
         "shot notice.png\n" + fr::kNoticeClick + "shot after_view.png\n" + fr::kDetailX + fr::kBookClose +
         // "Fishermen", Records.
         fr::kFishermen + fr::kMemberRecords + "shot personal.png\n" + fr::kBookClose + fr::kMembersContinue +
         // "Go fishing !", the peg's and the venue's books.
         fr::kGoFishing + fr::kPegRecords + "shot peg.png\n" + fr::kBookClose + fr::kVenueRecords +
         "shot venue.png\n" + fr::kBookClose + fr::kCancel + fr::kExit;
}

// Every file of a folder with its bytes, by path inside it.
std::map<std::string, std::string> folder_contents(const fs::path& dir) {
  std::map<std::string, std::string> all;
  for (const auto& e : fs::recursive_directory_iterator(dir)) {
    const std::string rel = fs::relative(e.path(), dir).string();
    all[rel] = e.is_regular_file() ? fr::file_text(e.path()) : std::string("<folder>");
  }
  return all;
}

// The four record files of a run: present, 141 bytes each and alike; the bytes of the
// first, or "" (with the failures said) when they are not.
std::string one_entry_everywhere(const qt::GameCopy& game) {
  std::string first;
  for (const char* file : probe::kBiteRecordFiles) {
    const std::string bytes = game.read_text(file);
    EXPECT_EQ(bytes.size(), 141u) << file;
    if (first.empty()) first = bytes;
    EXPECT_EQ(bytes, first) << file << " differs from " << probe::kBiteRecordFiles[0];
    if (bytes.size() != 141u || bytes != first) return "";
  }
  return first;
}

qt::RecordFields fields_of(const std::string& bytes) {
  return qt::record_fields_of(std::vector<uint8_t>(bytes.begin(), bytes.end())).value_or(qt::RecordFields{});
}

// The shot's rows y0..y1 against a golden of just those rows.
::testing::AssertionResult band_matches(const qt::GameCopy& game, const char* shot, int y0, int y1,
                                        const char* golden) {
  const auto img = qt::read_png(game.shot(shot));
  if (!img) return ::testing::AssertionFailure() << shot << " missing";
  return qt::matches_golden(qt::crop(*img, 0, y0, 640, y1), "frontend", golden);
}

class FishInTheBook : public ::testing::Test {
 protected:
  // The first fish's run on a fresh folder, once for the test program.
  static void SetUpTestSuite() {
    first_ = std::make_unique<qt::GameCopy>();
    fr::use_test_biter(*first_);
    first_run_ = first_->run({.script = fish_and_read_the_book(), .seed = 1});
  }
  static void TearDownTestSuite() { first_.reset(); }

  // The first run ended well and booked its fish: the record file's bytes.
  static std::string first_record() {
    EXPECT_EQ(first_run_.status, 0) << first_run_.describe();
    return one_entry_everywhere(*first_);
  }

  static inline std::unique_ptr<qt::GameCopy> first_;
  static inline qt::RunResult first_run_;
};

// Status 0; the four record files are one 141-byte file of the fish as the issue lists
// its fields, equal to the golden; every screen on the way as its golden shows it.
TEST_F(FishInTheBook, FirstFishIsBookedAndShownEverywhere) {
  const std::string record = first_record();
  ASSERT_FALSE(record.empty());
  const qt::RecordFields f = fields_of(record);
  EXPECT_EQ(record[0], 1) << "count";
  EXPECT_EQ(record[1], 0) << "count";
  EXPECT_EQ(f.species, "TESTBITE");
  EXPECT_EQ(f.venue, "HERON");
  EXPECT_EQ(f.peg, 1);
  EXPECT_EQ(f.month, 9);
  EXPECT_EQ(f.bait, "Maggots");
  // The day's weather at seed 1, as the forecast gave it.
  EXPECT_EQ(f.weather, "Sunny");
  EXPECT_EQ(f.temperature, 15);
  EXPECT_EQ(f.angler, "Guest member");
  EXPECT_EQ(f.number_caught, 1);
  EXPECT_GE(f.record_weight, 320) << "the fixture's weights";
  EXPECT_LE(f.record_weight, 380) << "the fixture's weights";
  EXPECT_EQ(f.weight_caught, f.record_weight);
  // Where the float was when the fish was hooked: in the water below the status panel.
  EXPECT_GE(f.y, 60) << "catch point";
  EXPECT_LT(f.y, 480) << "catch point";
  EXPECT_GE(f.x, 0) << "catch point";
  EXPECT_LT(f.x, 640) << "catch point";
  EXPECT_EQ(f.day, 1);
  EXPECT_EQ(f.date_month, 1);
  EXPECT_EQ(f.year, 2000);
  EXPECT_EQ(f.weekday, 6) << "Saturday";
  EXPECT_TRUE(f.clean) << "reserved bytes, next and text tails are zero";
  EXPECT_TRUE(qt::matches_text_golden(record, "frontend", "first_fish.rec"));

  const qt::GameCopy& game = *first_;
  EXPECT_TRUE(qt::matches_golden(game.shot("go_fishing.png"), "presession", "go_fishing"));
  EXPECT_TRUE(qt::matches_golden(game.shot("book.png"), "frontend", "first_fish_book"));
  EXPECT_TRUE(qt::matches_golden(game.shot("detail.png"), "frontend", "first_fish_detail"));
  EXPECT_TRUE(qt::matches_golden(game.shot("notice.png"), "frontend", "first_fish_notice"));
  // The click ends the notice and gives back the book and the page as they were.
  const auto detail = qt::read_png(game.shot("detail.png")), after = qt::read_png(game.shot("after_view.png"));
  ASSERT_TRUE(detail && after);
  EXPECT_LE(qt::differing_pixels(*detail, *after), qt::kTwoPointers) << "the pointer alone";
  // The member's, the peg's and the venue's books: their titles and the fish's row.
  EXPECT_TRUE(band_matches(game, "personal.png", 0, 60, "first_fish_personal_rows"));
  EXPECT_TRUE(band_matches(game, "peg.png", 0, 60, "first_fish_peg_rows"));
  EXPECT_TRUE(band_matches(game, "venue.png", 0, 60, "first_fish_venue_rows"));
}

// The same run on the folder the first left, another day: the files stay alike and add
// the second fish, w1 + w2 in the totals; the record is the heavier, and its other
// fields change only when the second fish beat the first.
TEST_F(FishInTheBook, SecondFishAddsToTheTotalsAndBeatsTheRecordOnlyWhenHeavier) {
  const std::string record1 = first_record();
  ASSERT_FALSE(record1.empty());
  qt::GameCopy game(first_->dir());
  const qt::RunResult r = game.run({.script = fish_and_read_the_book(), .seed = 2});
  ASSERT_EQ(r.status, 0) << r.describe();
  const std::string record2 = one_entry_everywhere(game);
  ASSERT_FALSE(record2.empty());

  const qt::RecordFields a = fields_of(record1), b = fields_of(record2);
  const int32_t w1 = a.record_weight, w2 = b.weight_caught - a.weight_caught;
  EXPECT_GE(w2, 320) << "the second fish's weight";
  EXPECT_LE(w2, 380) << "the second fish's weight";
  EXPECT_EQ(b.species, "TESTBITE");
  EXPECT_EQ(b.number_caught, 2);
  EXPECT_EQ(b.weight_caught, w1 + w2);
  EXPECT_EQ(b.record_weight, std::max(w1, w2));
  EXPECT_TRUE(b.clean);
  // The record's fields but the weight: the same bytes unless the second fish is the record.
  const std::string record_part1 = record1.substr(2 + 13, 122 - 13) + record1.substr(2 + 130, 5);
  const std::string record_part2 = record2.substr(2 + 13, 122 - 13) + record2.substr(2 + 130, 5);
  if (w2 > w1) {
    EXPECT_EQ(b.venue, "HERON");
    EXPECT_EQ(b.peg, 1);
    EXPECT_EQ(b.angler, "Guest member");
    EXPECT_EQ(b.day, 1);
    EXPECT_EQ(b.year, 2000);
  } else {
    EXPECT_EQ(record_part2, record_part1) << "w1 " << w1 << ", w2 " << w2;
  }
}

// On the folder the first fish left, every view, its detail page and its notice, in a
// run whose script runs out in the last notice: the record files keep their bytes and
// no file appears or changes anywhere in the folder.
TEST_F(FishInTheBook, TheBookReadsAndNeverWrites) {
  ASSERT_FALSE(first_record().empty());
  qt::GameCopy game(first_->dir());
  const auto before = folder_contents(game.dir());
  const std::string each_record = fr::book_row(0) + fr::kView + fr::kNoticeClick + fr::kDetailX;
  const std::string script = qt::login_script() + fr::kRecordBook + each_record + fr::kBookClose + fr::kFishermen +
                             fr::kMemberRecords + each_record + fr::kBookClose + fr::kMembersContinue +
                             fr::kGoFishing + fr::kPegRecords + each_record + fr::kBookClose + fr::kVenueRecords +
                             fr::book_row(0) + fr::kView + "shot last_notice.png\n";
  const qt::RunResult r = game.run({.script = script, .seed = 3});
  ASSERT_EQ(r.status, 3) << r.describe();
  // The venue's notice, where the script ran out.
  EXPECT_TRUE(band_matches(game, "last_notice.png", 440, 480, "first_fish_venue_notice_foot"));
  const auto after = folder_contents(game.dir());
  for (const auto& [file, bytes] : after) {
    const auto was = before.find(file);
    if (was == before.end())
      ADD_FAILURE() << file << " appeared";
    else
      EXPECT_TRUE(was->second == bytes) << file << " changed";
  }
  for (const auto& [file, bytes] : before) EXPECT_TRUE(after.count(file)) << file << " went";
}

}  // namespace
