/*
 * The tests run env_parse over a table of texts, each row giving the text, the count of
 * unrecognised words it should return, and the font and cursor folders it should leave set
 * (nullptr when unset). SetUp clears both folders before each row, so a row sees only what its own
 * text set. The rows cover keyword case, tabs and CRLF, END stopping the parse, comments, how
 * blanks end a value, a missing final newline, an embedded NUL and a long value. A last test reads
 * environ.inf from the game folder, getting -1 while the file is absent.
 */
#include <gtest/gtest.h>

#include <string>

#include "lib/environ.h"
#include "temp_game_dir.h"

namespace {

struct EnvCase {
  const char* name;
  std::string text;
  int unrecognised;
  const char* font_dir;    // nullptr: unset
  const char* cursor_dir;  // nullptr: unset
};

class EnvironTest : public ::testing::TestWithParam<EnvCase> {
 protected:
  void SetUp() override {
    env_set_font_dir(nullptr);
    env_set_cursor_dir(nullptr);
  }
};

void expect_dir(const char* got, const char* want) {
  if (!want) {
    EXPECT_EQ(got, nullptr);
  } else {
    ASSERT_NE(got, nullptr) << "expected " << want;
    EXPECT_STREQ(got, want);
  }
}

TEST_P(EnvironTest, ReadsFoldersAndCountsUnknownWords) {
  const EnvCase& c = GetParam();
  // The size is passed explicitly, so the row holding a NUL is parsed whole, with the X after it
  // counted as a word.
  EXPECT_EQ(env_parse(c.text.data(), c.text.size()), c.unrecognised);
  expect_dir(env_font_dir(), c.font_dir);
  expect_dir(env_cursor_dir(), c.cursor_dir);
}

const std::string k220(220, 'x');
const std::string k219(219, 'x');

// PrintTo makes gtest show the row's name instead of its bytes.
void PrintTo(const EnvCase& c, std::ostream* os) { *os << c.name; }

INSTANTIATE_TEST_SUITE_P(
    Table, EnvironTest,
    ::testing::Values(
        EnvCase{"shipped", "; library folders\nFONTDIR fonts/\nCURSORDIR cursors/\nEND\n", 0, "fonts/", "cursors/"},
        EnvCase{"case_and_crlf", "fontdir\tFonts/\r\nCursorDir  cur/\r\nend\r\nFONTDIR other/\n", 0, "Fonts/", "cur/"},
        EnvCase{"no_end_counts_words", "HELLO FONTDIR f/\nWORLD again", 3, "f/", nullptr},
        EnvCase{"stops_at_end", "FONTDIR a/\nEND\nFONTDIR b/\nJUNK\n", 0, "a/", nullptr},
        EnvCase{"trailing_blanks_cut", "FONTDIR my fonts/   \n", 0, "my fonts/", nullptr},
        EnvCase{"single_inner_blank_kept", "FONTDIR my fonts/\n", 0, "my fonts/", nullptr},
        EnvCase{"cut_at_first_double_blank", "FONTDIR a  b \n", 0, "a", nullptr},
        EnvCase{"comment_must_be_alone", ";x FONTDIR a/\n; FONTDIR b/\n", 1, "a/", nullptr},
        EnvCase{"keyword_at_end", "CURSORDIR", 0, nullptr, ""},
        EnvCase{"no_final_newline", "FONTDIR fonts/", 0, "fonts/", nullptr},
        EnvCase{"nul_ends_value", std::string("FONTDIR ab\0cd\nX", 16), 1, "ab", nullptr},
        EnvCase{"long_value_cut_to_219", "FONTDIR " + k220 + "\n", 0, k219.c_str(), nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EnvironFile, MissingFileIsMinusOneAndReadsThroughResolver) {
  TempGameDir dir;
  env_set_font_dir(nullptr);
  // -1 while environ.inf is missing; once written, BOGUS is the one unknown word and END stops the
  // parse.
  EXPECT_EQ(env_read_file(), -1);
  dir.write("environ.inf", "FONTDIR fonts/\nCURSORDIR cursors/\nBOGUS\nEND\n");
  EXPECT_EQ(env_read_file(), 1);
  EXPECT_STREQ(env_font_dir(), "fonts/");
  EXPECT_STREQ(env_prefix(nullptr), "");
}

}  // namespace
