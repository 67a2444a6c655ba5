// The record book as a player reaches it, headless: from the menu's "Record book" (the
// all-time records) and the members list's Records (the member's own), a row's detail
// page, View with the fish rising at the record's place, and back; in both editions.
// The book reads the record files and never writes one.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "tests/frontend/fishing_runs.h"
#include "tests/support/game_run.h"
#include "tests/support/png_image.h"
#include "tests/support/record_bytes.h"

namespace qt = quill_test;
namespace fr = fishing_runs;

namespace {

// A roach of 1234 drams landed at 320,300 on peg 1 of Heron Mere in September, at -3
// degrees, on Saturday 1 January 2000.
std::string roach_record() { return qt::record_file_of({}); }

const char* const kFiles[] = {"data/records.dat", "members/rec0.dat"};

void write_records(qt::GameCopy& game) {
  for (const char* f : kFiles) game.write(f, roach_record());
}

// The record files keep their bytes, and no record file appears.
void expect_books_untouched(const qt::GameCopy& game) {
  for (const char* f : kFiles) EXPECT_EQ(game.read_text(f), roach_record()) << f;
  EXPECT_TRUE(std::filesystem::is_empty(game.path("records")));
  std::set<std::string> members;
  for (const auto& e : std::filesystem::directory_iterator(game.path("members"))) members.insert(e.path().filename());
  for (const std::string& name : members)
    EXPECT_TRUE(name == "rec0.dat" || name == "inf0.dat" || name == "members.dat") << name;
}

using fr::kBookClose;
using fr::kRecordBook;
using fr::kView;
constexpr const char* kRoachRow = "click 300 222\nwait 500\n";  // the twelfth species

TEST(RecordBookRun, FromTheMenuAndTheMembersList) {
  qt::GameCopy game;
  write_records(game);
  const std::string script = qt::login_script("fishing") + kRecordBook + "shot book.png\n" + kRoachRow +
                             "shot detail.png\n" + kView + "shot notice.png\nwait 550\nshot rising.png\n" +
                             fr::kNoticeClick + "shot back.png\n" + fr::kDetailX + kBookClose + fr::kFishermen +
                             fr::kMemberRecords + "shot member.png\n" + kBookClose + fr::kMembersContinue + fr::kExit;
  const qt::RunResult r = game.run({.program = "fishing", .script = script});
  ASSERT_EQ(r.status, 0) << r.describe();
  EXPECT_TRUE(qt::matches_golden(game.shot("book.png"), "frontend", "record_book_all_time"));
  EXPECT_TRUE(qt::matches_golden(game.shot("detail.png"), "frontend", "record_book_roach"));
  EXPECT_TRUE(qt::matches_golden(game.shot("notice.png"), "frontend", "record_notice"));
  EXPECT_TRUE(qt::matches_golden(game.shot("rising.png"), "frontend", "record_notice_rising"));
  EXPECT_TRUE(qt::matches_golden(game.shot("member.png"), "frontend", "record_book_personal"));
  // After the notice the book and the page are drawn again as they were.
  const auto detail = qt::read_png(game.shot("detail.png")), back = qt::read_png(game.shot("back.png"));
  ASSERT_TRUE(detail && back);
  EXPECT_LE(qt::differing_pixels(*detail, *back), qt::kTwoPointers) << "the pointer alone";
  expect_books_untouched(game);
}

// The Windows program's detail page closes by its "Close" button.
TEST(RecordBookRun, VadedurDetailClose) {
  qt::GameCopy game;
  write_records(game);
  const std::string script = qt::login_script("vadedur") + kRecordBook + kRoachRow + "shot detail.png\n"
                             "click 470 102\nwait 500\n" + kBookClose + "click 430 390\nwait 500\nclick 275 258\nwait 500\n";
  const qt::RunResult r = game.run({.program = "vadedur", .script = script});
  ASSERT_EQ(r.status, 0) << r.describe();
  EXPECT_TRUE(qt::matches_golden(game.shot("detail.png"), "frontend", "record_book_roach_vadedur"));
  expect_books_untouched(game);
}

// A run that stops in the notice, with the fish rising: nothing is written.
TEST(RecordBookRun, AStoppedRunLeavesTheBooksAsTheyWere) {
  qt::GameCopy game;
  write_records(game);
  const std::string script = qt::login_script("fishing") + kRecordBook + kRoachRow + kView + "wait 300\n";
  const qt::RunResult r = game.run({.program = "fishing", .script = script});
  ASSERT_EQ(r.status, 3) << r.describe();
  expect_books_untouched(game);
}

}  // namespace
