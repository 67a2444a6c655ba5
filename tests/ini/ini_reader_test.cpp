// The INI reader over small fixtures: its format rules and quirks, one table.
#include <gtest/gtest.h>

#include <climits>

#include "host/files.h"
#include "lib/ini.h"
#include "tests/support/scratch_folder.h"

namespace {

// Each test runs with the game folder set to a fresh scratch folder, so "inf/t.ini" names a file
// inside it, and put rewrites that one file.
class IniReader : public ::testing::Test {
 protected:
  void SetUp() override { host::set_game_dir(folder_.path()); }
  void put(const std::string& text) { folder_.write("inf/t.ini", text); }
  quill_test::ScratchFolder folder_;
};

// The tests compare this array's address, not only its text: a lookup that finds nothing hands
// back the very pointer it was given.
const char kDefault[] = "DEFAULT";

TEST_F(IniReader, Table) {
  // A section followed by a 10000-byte line with no equals sign, far past the 255-character line
  // limit shown below; the key after it must still be found.
  const std::string line10k = "[S]\r\n" + std::string(10000, 'q') + "\r\nz=9\r\n";
  struct Case {
    const char* what;
    std::string file;
    const char* section;
    const char* key;
    const char* expected;  // nullptr: the default comes back
  };
  const Case cases[] = {
      {"plain", "[Fishing]\r\nLog = 1\r\n", "Fishing", "Log", "1"},
      {"names ignore case, values do not", "[FISHING]\r\nlog=On\r\n", "fishing", "LOG", "On"},
      {"empty value", "[S]\r\nkey =\r\n", "S", "key", ""},
      {"blanks trimmed everywhere", "  [ \tMy Sec  ]\r\n \t my key \t=  a value \t\r\n", "My Sec", "my key", "a value"},
      {"more equals signs belong to the value", "[S]\r\na = b = c\r\n", "S", "a", "b = c"},
      {"key before any section", "k=1\r\n[S]\r\n", "S", "k", nullptr},
      {"key before any section, empty name", "k=1\r\n[S]\r\n", "", "k", nullptr},
      {"the empty section", "[]\r\nk=2\r\n", "", "k", "2"},
      {"section without bracket keeps the current one", "[A]\r\n[B\r\nk=1\r\n", "A", "k", "1"},
      {"section without bracket is no section", "[A]\r\n[B\r\nk=1\r\n", "B", "k", nullptr},
      {"section name up to the first bracket", "[A]B]\r\nk=1\r\n", "A", "k", "1"},
      {"key only in the second occurrence", "[S]\r\na=1\r\n[T]\r\nb=2\r\n[S]\r\nb=3\r\n", "S", "b", "3"},
      {"first occurrence wins", "[S]\r\nb=1\r\n[S]\r\nb=2\r\nb=3\r\n", "S", "b", "1"},
      {"a name back after another, any case", "[S]\r\na=1\r\n[T]\r\nc=2\r\n[s]\r\nc=3\r\n[T]\r\nd=4\r\n", "S", "c", "3"},
      {"the other name's keys stay its own", "[S]\r\na=1\r\n[T]\r\nc=2\r\n[s]\r\nc=3\r\n[T]\r\nd=4\r\n", "T", "d", "4"},
      {"a name first seen without keys", "[S]\r\n[T]\r\nk=1\r\n[S]\r\nk=2\r\n", "S", "k", "2"},
      {"last line without a line end", "[S]\r\nk=last", "S", "k", "last"},
      {"LF line ends drop the next line's first byte", "[S]\nkey=1\nkey=2\n", "S", "key", nullptr},
      {"LF line ends: what is left", "[S]\nkey=1\n", "S", "ey", "1"},
      {"CR line ends likewise", "[S]\rxkey=1\r", "S", "key", "1"},
      {"comment", "[S]\r\n; k=1\r\nk=2\r\n", "S", "k", "2"},
      {"no trailing comments", "[S]\r\nk=1 ; note\r\n", "S", "k", "1 ; note"},
      {"key line without equals is skipped", "[S]\r\nk\r\nk=5\r\n", "S", "k", "5"},
      {"10 kB line then a key", line10k, "S", "z", "9"},
      {"NUL bytes", std::string("[S]\r\nk=a\0b\r\nj=2\r\n", 18), "S", "j", "2"},
      {"empty file", "", "S", "k", nullptr},
      {"binary garbage", std::string("\x01\xFF[\x00=\r\r\n\n]]==", 14), "S", "k", nullptr},
  };
  for (const Case& c : cases) {
    put(c.file);
    // The cached lookup and a scan of the file agree.
    const std::string scanned = ini_scan_string(c.section, c.key, kDefault, "inf/t.ini");
    const char* got = ini_read_string(c.section, c.key, kDefault, "inf/t.ini");
    EXPECT_EQ(scanned, got) << c.what;
    // EXPECT_EQ on two const char* compares addresses, so a missed key must return kDefault
    // itself, not a copy of its text.
    if (!c.expected) {
      EXPECT_EQ(got, kDefault) << c.what << ": " << got;
    } else {
      EXPECT_STREQ(got, c.expected) << c.what;
      // A found value comes back in the shared ini_value buffer rather than as a pointer into the
      // file's text.
      EXPECT_EQ(got, ini_value) << c.what;
    }
  }
}

TEST_F(IniReader, LongLineSplitsAt255) {
  // 255 characters make one line; the remaining 45 ("m=" and 43 y) are read as the next.
  put("[S]\r\nk=" + std::string(253, 'x') + "m=" + std::string(43, 'y') + "\r\n");
  // Worked split: "k=" plus 253 x is exactly 255 characters, so k reads as the 253 x, and the next
  // 45 characters start a line of their own.
  EXPECT_EQ(std::string(ini_read_string("S", "k", kDefault, "inf/t.ini")), std::string(253, 'x'));
  // The line end after the split is dropped whole: "m=..." was not lost.
  EXPECT_EQ(std::string(ini_read_string("S", "m", kDefault, "inf/t.ini")), std::string(43, 'y'));

  FILE* f = std::fopen((folder_ / "inf/t.ini").c_str(), "rb");
  ASSERT_TRUE(f);
  // Each call returns how many characters it put in ini_line, with the line end not counted: 3 for
  // "[S]", then 255 and 45 for the two halves of the long line.
  EXPECT_EQ(ini_read_line(f, ini_line), 3);
  EXPECT_EQ(ini_read_line(f, ini_line), 255);
  EXPECT_EQ(ini_read_line(f, ini_line), 45);
  EXPECT_EQ(ini_read_line(f, ini_line), 1000);
  std::fclose(f);
}

TEST_F(IniReader, MissingFileGivesTheDefaultPointer) {
  EXPECT_EQ(ini_read_string("S", "k", kDefault, "inf/none.ini"), kDefault);
  // A file absent from the folder, the name "<None>" and a path climbing above the game folder all
  // give back the default pointer.
  EXPECT_EQ(ini_read_string("S", "k", kDefault, "<None>"), kDefault);
  EXPECT_EQ(ini_read_string("S", "k", kDefault, "../t.ini"), kDefault);
}

TEST_F(IniReader, NumberedSectionsAndKeyExists) {
  // Numbered lookups read the section named base(n), with the base compared ignoring case as any
  // section name is; -1 shows that a negative number is written with its sign.
  put("[venue(12)]\r\nName = Heron Mere\r\n[venue(-1)]\r\nx=1\r\n[S]\r\nodd = [xnonex]\r\n");
  EXPECT_STREQ(ini_read_numbered("venue", "name", 12, kDefault, "inf/t.ini"), "Heron Mere");
  EXPECT_STREQ(ini_read_numbered("VENUE", "x", -1, kDefault, "inf/t.ini"), "1");
  EXPECT_EQ(ini_read_numbered("venue", "name", 1, kDefault, "inf/t.ini"), kDefault);
  EXPECT_EQ(ini_key_exists("venue(12)", "NAME", "inf/t.ini"), 1);
  EXPECT_EQ(ini_key_exists("venue(12)", "Town", "inf/t.ini"), 0);
  EXPECT_EQ(ini_key_exists("S", "odd", "inf/t.ini"), 0) << "a value of [XNONEX] counts as absent";
  // A base name too long for a numbered section is cut, never overflows.
  std::string longbase(200, 'v');
  EXPECT_EQ(ini_read_numbered(longbase.c_str(), "x", 1, kDefault, "inf/t.ini"), kDefault);
  // The name is cut to 51 characters, the number's end too.
  const std::string v38(38, 'v'), v39(39, 'v'), v45(45, 'v');
  // Worked bounds: 45 v, "(" and "12345" make 51, so 123456 loses its last digit and the unclosed
  // section matches; 38 v, "(", "-2147483648" and ")" fit exactly; 39 v leaves room for everything
  // but the ")".
  put("[" + v45 + "(12345]\r\nx=cut\r\n[" + v38 + "(-2147483648)]\r\nx=whole\r\n[" + v39 +
      "(-2147483648]\r\nx=bracket cut\r\n");
  EXPECT_STREQ(ini_read_numbered(v45.c_str(), "x", 123456, kDefault, "inf/t.ini"), "cut");
  EXPECT_STREQ(ini_read_numbered(v38.c_str(), "x", INT_MIN, kDefault, "inf/t.ini"), "whole");
  EXPECT_STREQ(ini_read_numbered(v39.c_str(), "x", INT_MIN, kDefault, "inf/t.ini"), "bracket cut");
}

TEST_F(IniReader, LongNamesAreBounded) {
  std::string name(250, 's');
  put("[" + name + "]\r\n" + name + "=v\r\n");
  // Names are kept to 127 characters; nothing overflows and nothing matches the full name.
  EXPECT_EQ(ini_read_string(name.c_str(), name.c_str(), kDefault, "inf/t.ini"), kDefault);
}

TEST(IniNumber, ReadsLeadingDigitsAndHoldsAtTheEndsOfInt) {
  struct Case {
    const char* text;
    int value;
  };
  // Blanks are skipped and one sign is taken before the digits; reading stops at the first
  // non-digit, no digits gives 0, and "2147483648", one past INT_MAX, already holds at INT_MAX.
  const Case cases[] = {
      {"250", 250},
      {"-5", -5},
      {"+7", 7},
      {"  12", 12},
      {"12abc", 12},
      {"abc", 0},
      {"", 0},
      {"2147483648", INT_MAX},
      {"-2147483649", INT_MIN},
      {"99999999999999999999", INT_MAX},
      {"-99999999999999999999", INT_MIN},
  };
  // The text is quoted in the failure message so that the empty case and the blank-led case can be
  // told apart.
  for (const Case& c : cases) EXPECT_EQ(ini_to_int(c.text), c.value) << '"' << c.text << '"';
}

}  // namespace
