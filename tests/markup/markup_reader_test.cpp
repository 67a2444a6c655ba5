#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <string>
#include <vector>

#include "lib/markup_reader.h"

namespace {

// Reads every command of a page held in memory.
std::vector<PageCommand> read_all(const std::string& page, bool windows_words = false) {
  std::vector<PageCommand> out;
  FILE* f = fmemopen(const_cast<char*>(page.data()), page.size(), "r");
  if (page.empty()) f = std::tmpfile();
  while (true) {
    PageCommand cmd;
    page_read_command(f, windows_words, cmd);
    if (cmd.op == PAGE_OP_EOF) break;
    out.push_back(cmd);
  }
  std::fclose(f);
  return out;
}

TEST(MarkupReader, CommandsTakeTheirNumbersAndText) {
  auto cmds = read_all("ADD 10 20\nstring 5 6 7 2 Hello there\nSetCol 5 40 10 0\nEND\n");
  ASSERT_EQ(cmds.size(), 4u);
  EXPECT_EQ(cmds[0].op, PAGE_OP_ADD);
  EXPECT_EQ(cmds[0].n[0], 10);
  EXPECT_EQ(cmds[0].n[1], 20);
  EXPECT_EQ(cmds[1].op, PAGE_OP_STRING);
  EXPECT_EQ(cmds[1].n[3], 2);
  EXPECT_EQ(cmds[1].text, "Hello there");
  EXPECT_EQ(cmds[1].separator, ' ');
  EXPECT_EQ(cmds[2].op, PAGE_OP_SETCOL);
  EXPECT_EQ(cmds[2].n[1], 40);
  EXPECT_EQ(cmds[3].op, PAGE_OP_END);
}

TEST(MarkupReader, TextArgumentRules) {
  struct Case {
    const char* page;
    const char* text;
    const char* next_word;  // the command read after it
  };
  const Case cases[] = {
      // One separator character is skipped; a second blank belongs to the text.
      {"STRING 1 2 3 4  Two blanks\nEND", " Two blanks", "END"},
      // A CR before the line end is a control character: the text stops there.
      {"STRING 1 2 3 4 Carriage\r\nEND", "Carriage", "END"},
      // Text after a control character is dropped with the rest of its line.
      {"INDEX Title\tignored END\nREM", "Title", "REM"},
      // A command at the end of its line has no text: the next line is a command.
      {"CHANGEFONT\nEND", "", "END"},
      {"REM\nEND", "", "END"},
      // The numbers may run over line ends (they are read as free numbers).
      {"BUTTON 1 2\n3 4 5 6 7 [CLOSE]\nEND", "[CLOSE]", "END"},
  };
  for (const Case& c : cases) {
    auto cmds = read_all(c.page);
    ASSERT_EQ(cmds.size(), 2u) << c.page;
    EXPECT_EQ(cmds[0].text, c.text) << c.page;
    EXPECT_EQ(cmds[1].word, c.next_word) << c.page;
  }
  // At most 219 characters; the rest of the line is not read as commands.
  std::string long_line = "REM " + std::string(230, 'x') + " END\nPIXEL 1 2 3";
  auto cmds = read_all(long_line);
  ASSERT_EQ(cmds.size(), 2u);
  EXPECT_EQ(cmds[0].text.size(), 219u);
  EXPECT_EQ(cmds[1].op, PAGE_OP_PIXEL);
}

TEST(MarkupReader, UnknownAndLongWordsAreSkippedByThemselves) {
  auto cmds = read_all("FOO BAR 1 2\n" + std::string(45, 'A') + "END\nEND");
  ASSERT_EQ(cmds.size(), 6u);
  EXPECT_EQ(cmds[0].op, PAGE_OP_UNKNOWN);
  EXPECT_EQ(cmds[1].op, PAGE_OP_UNKNOWN);
  EXPECT_EQ(cmds[2].word, "1");
  // A 48-character word ending in END is read whole: it is not END.
  EXPECT_EQ(cmds[4].op, PAGE_OP_UNKNOWN);
  EXPECT_EQ(cmds[4].word.size(), size_t(kPageWordMax));
  EXPECT_EQ(cmds[5].op, PAGE_OP_END);
}

TEST(MarkupReader, NumbersAreForgiving) {
  auto cmds = read_all("BOX -10 +20 abc 99999999999 7\nPIXEL 12x 3\nLINE 1 2");
  ASSERT_EQ(cmds.size(), 3u);
  EXPECT_EQ(cmds[0].n[0], -10);
  EXPECT_EQ(cmds[0].n[1], 20);
  EXPECT_EQ(cmds[0].n[2], 0);  // a non-number reads 0 and is consumed
  EXPECT_EQ(cmds[0].n[3], 2147483647);
  EXPECT_EQ(cmds[0].n[4], 7);
  // "12x": the number stops at the x, which is then the next (non-)number.
  EXPECT_EQ(cmds[1].n[0], 12);
  EXPECT_EQ(cmds[1].n[1], 0);
  EXPECT_EQ(cmds[1].n[2], 3);
  // Numbers missing at the end of the file read 0.
  EXPECT_EQ(cmds[2].op, PAGE_OP_LINE);
  EXPECT_EQ(cmds[2].n[4], 0);
}

TEST(MarkupReader, WindowsWordsOnlyWhenAsked) {
  auto dos = read_all("NOUPDATE SOUND 1 a.wav");
  EXPECT_EQ(dos[0].op, PAGE_OP_UNKNOWN);
  EXPECT_EQ(dos[1].op, PAGE_OP_UNKNOWN);
  auto win = read_all("NOUPDATE SOUND 1 a.wav", true);
  ASSERT_EQ(win.size(), 2u);
  EXPECT_EQ(win[0].op, PAGE_OP_NOUPDATE);
  EXPECT_EQ(win[1].op, PAGE_OP_SOUND);
  EXPECT_EQ(win[1].text, "a.wav");
}

// Every command's name finds it in any letter case, and only a word of the same letters
// does: one letter cut, added or changed is no command (no name holds a Q).
TEST(MarkupReader, EveryCommandNameAndOnlyItFindsTheCommand) {
  for (int op = PAGE_OP_INDEX; op <= PAGE_OP_NOUPDATE; ++op) {
    const std::string name = page_op_info(PageOp(op)).name;
    ASSERT_FALSE(name.empty()) << op;
    std::string lower = name, mixed = name;
    for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
    mixed[0] = lower[0];
    for (const std::string& w : {name, lower, mixed}) EXPECT_EQ(page_lookup_word(w.c_str(), true), op) << w;
    std::string q_name = "Q", q_cut = "Q";
    q_name += name;
    q_cut += name.substr(1);
    for (const std::string& w : {name.substr(1), name + "Q", q_name, q_cut})
      EXPECT_EQ(page_lookup_word(w.c_str(), true), PAGE_OP_UNKNOWN) << w;
  }
}

TEST(MarkupReader, EmptyAndBinaryInput) {
  EXPECT_TRUE(read_all("").empty());
  std::string junk("\0\xff\x01 STRING\0 1", 14);
  auto cmds = read_all(junk);
  ASSERT_EQ(cmds.size(), 2u);
  EXPECT_EQ(cmds[0].op, PAGE_OP_UNKNOWN);
  EXPECT_EQ(cmds[1].n[0], 1);
}

}  // namespace
