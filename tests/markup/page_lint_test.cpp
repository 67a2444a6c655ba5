// Runs the page lint on small folders of pages and reads what it reports.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/game_run.h"
#include "tests/support/scratch_folder.h"

namespace {

// Each test gets a fresh scratch folder as its game folder; pages are written under its gsn folder
// and the lint runs on that folder as a separate program.
class PageLint : public ::testing::Test {
 protected:
  void page(const std::string& name, const std::string& text) { root_.write("gsn/" + name, text); }
  // The lint's output; status receives its exit status.
  std::string lint(int& status) {
    // The lint program gets the folder as its one argument and runs inside it; the output and the
    // exit status come back from the run's result.
    quill_test::RunResult r = quill_test::run_command({QUILL_PAGE_LINT, root_.path().string()}, root_.path());
    status = r.status;
    return r.out;
  }
  quill_test::ScratchFolder root_;
};

// A notice that the lint passes: each colour is set before use, a font comes before any text, the
// CONTAINER is one pixel wider than the DIALOG (right edge 301 against 300), the [CLOSE] button
// has a label, and END closes it. Each broken case below changes one piece of this page.
const char* kGood =
    "ADD 0 0\nSETCOL 1 31 31 31\nSETCOL 2 0 0 0\nCONTAINER 100 100 301 200\n"
    "DIALOG 100 100 300 200 4 20 1 1 1 2\nCHANGEFONT sys16b\nSTRING 110 105 2 1 A notice\n"
    "BUTTON 200 170 260 190 1 1 2 [CLOSE]\nSTRING 210 172 2 1 OK\nEND\n";

TEST_F(PageLint, AGoodNoticePasses) {
  page("nosound.gsn", kGood);
  int status = -1;
  std::string out = lint(status);
  EXPECT_EQ(status, 0) << out;
}

TEST_F(PageLint, EachBrokenRuleIsReported) {
  struct Case {
    const char* name;
    std::string text;
    const char* fault;
  };
  std::string good = kGood;
  // Copies the good page and swaps the first occurrence of from. from must be in the page:
  // otherwise find gives npos and replace throws std::out_of_range.
  auto replace = [&](const std::string& from, const std::string& to) {
    std::string s = good;
    s.replace(s.find(from), from.size(), to);
    return s;
  };
  // Each case breaks one rule, either through its text or through a file name that has rules of
  // its own. The expected fault only has to appear somewhere in the output.
  const Case cases[] = {
      {"Upper.gsn", good, "lower-case 8.3"},
      {"a.gsn", "REM x\n" + good, "first command must be ADD 0 0"},
      {"a.gsn", replace("SETCOL 2 0 0 0\n", ""), "colour 2 used before its SETCOL"},
      {"a.gsn", replace("CHANGEFONT sys16b\n", ""), "text before any CHANGEFONT"},
      {"a.gsn", replace("CONTAINER 100 100 301 200", "CONTAINER 100 100 300 200"), "draws outside the CONTAINER"},
      {"a.gsn", replace("A notice", " A notice"), "blanks around the text"},
      {"a.gsn", replace("STRING 110 105 2 1 A", "STRING 110 105 2 1\tA"), "one blank must come before"},
      {"a.gsn", replace("STRING 210 172 2 1 OK\n", ""), "BUTTON without a label"},
      {"a.gsn", replace("[CLOSE]", "[BACK]"), "never [BACK]"},
      {"a.gsn", replace("[CLOSE]", "gsn/nothere.gsn"), "link to a missing page"},
      {"a.gsn", replace("END\n", ""), "no END"},
      {"a.gsn", replace("ADD 0 0\n", "ADD 0 0 INDEX Late title\n"), "INDEX must be the first word"},
      {"a.gsn", good + "INDEX After end\n", "INDEX after END"},
      {"a.gsn", replace("SETCOL 1 31", "SETCOLOUR 1 31"), "unknown word"},
      {"a.gsn", replace("SETCOL 1 31", "SETCOL 1 x1"), "not a number"},
      {"vbe1.gsn", replace("[CLOSE]", "[DISP]"), "no [CLOSE] button"},
      {"hplay.gsn", good, "help page without INDEX"},
      {"nomouse.gsn", good, "this page is closed by a key"},
      {"exitos.gsn", good, "no BUTTON YES at (250,249)-(300,267)"},
      {"nomember.gsn", replace("CONTAINER 100 100 301 200", "CONTAINER 100 100 635 200"), "runs off the screen where the page is shown (10,10)"},
      {"a.gsn", replace("CHANGEFONT", "PUTGRAPHIC 0 0 graphics/none.pcx\nCHANGEFONT"), "picture graphics/none.pcx not found"},
  };
  for (const Case& c : cases) {
    // Each case is linted on its own. Without this clearing, Upper.gsn from the first case would
    // stay in the folder and fail every later case by itself.
    std::filesystem::remove_all(root_ / "gsn");
    page(c.name, c.text);
    int status = -1;
    std::string out = lint(status);
    EXPECT_EQ(status, 1) << c.fault << "\n" << out;
    EXPECT_NE(out.find(c.fault), std::string::npos) << c.fault << "\n" << out;
  }
}

}  // namespace
