/*
 * Tests help titles on .gsn pages written into a temporary game folder. help_read_title takes the
 * first INDEX that starts a line before END and fails otherwise, including on missing files and
 * paths leaving the folder. help_scan_pages keeps only titled .gsn files and sorts them by title
 * without regard to case. help_scroll_maximum counts rows beyond fourteen.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "host/files.h"
#include "lib/help_titles.h"

namespace fs = std::filesystem;

namespace {

class HelpTitles : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("quill_help_" + std::to_string(::getpid()));
    fs::remove_all(root_);
    fs::create_directories(root_ / "gsn");
    host::set_game_dir(root_);
  }
  void TearDown() override { fs::remove_all(root_); }
  void page(const std::string& name, const std::string& text) { std::ofstream(root_ / "gsn" / name) << text; }
  fs::path root_;
};

TEST_F(HelpTitles, TitleIsTheFirstIndexBeforeEnd) {
  // The REM line holds INDEX only as its second word, so "How to play" is the title.
  page("a.gsn", "ADD 0 0\nREM INDEX not this\nINDEX How to play\nINDEX Second\nEND\n");
  page("late.gsn", "ADD 0 0\nEND\nINDEX Too late\n");
  page("inline.gsn", "ADD 0 0 INDEX Not first on its line\nEND\n");
  page("none.gsn", "ADD 0 0\n");
  std::string title;
  EXPECT_TRUE(help_read_title("gsn/a.gsn", title));
  EXPECT_EQ(title, "How to play");
  EXPECT_FALSE(help_read_title("gsn/late.gsn", title));
  EXPECT_FALSE(help_read_title("gsn/inline.gsn", title));
  EXPECT_FALSE(help_read_title("gsn/none.gsn", title));
  EXPECT_FALSE(help_read_title("gsn/missing.gsn", title));
  // A path leaving the game folder is refused.
  EXPECT_FALSE(help_read_title("../etc/passwd", title));
}

TEST_F(HelpTitles, ListIsSortedWithoutRegardToCase) {
  page("b.gsn", "INDEX zebra\n");
  page("C.GSN", "INDEX Apple\n");
  page("d.gsn", "INDEX apple\n");  // the same title in other case: a tie
  page("e.txt", "INDEX Not a page\n");
  page("f.gsn", "REM no title\n");
  // A folder named like a page is skipped, leaving b, C and d: the .txt file and the untitled page
  // are dropped.
  fs::create_directories(root_ / "gsn" / "sub.gsn");
  auto list = help_scan_pages();
  ASSERT_EQ(list.size(), 3u);
  // Files are read in name order and pushed to the front, so of two equal
  // titles the later file comes first.
  EXPECT_EQ(list[0].path, "gsn/d.gsn");
  EXPECT_EQ(list[1].path, "gsn/C.GSN");
  EXPECT_EQ(list[1].title, "Apple");
  EXPECT_EQ(list[2].title, "zebra");
}

TEST(HelpScroll, MaximumIsRowsBeyondFourteen) {
  EXPECT_EQ(help_scroll_maximum(0), 0);
  EXPECT_EQ(help_scroll_maximum(14), 0);
  EXPECT_EQ(help_scroll_maximum(15), 1);
  // 100 rows leave 86 beyond the 14 shown; 14 or fewer give 0.
  EXPECT_EQ(help_scroll_maximum(100), 86);
}

}  // namespace
