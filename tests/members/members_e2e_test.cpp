// The members list as a player meets it: the login at start-up, new and deleted
// members, the notices, the menu's "Fishermen" and the hidden edit-mode code, headless
// on a copy of the game folder.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/game_run.h"
#include "tests/support/png_image.h"

namespace qt = quill_test;

namespace {

// A member record is 73 bytes and the table holds 24 of them: a level word at 0, an in-use byte at
// 2, a 30-byte name from 3 and 16-bit words from 33.
constexpr size_t kRecord = 73, kTableSize = 24 * kRecord;

// The places the scripts click.
const std::string kWelcomeContinue = "click 320 280\nwait 300\n";
// The buttons under the list: New, Delete and Continue at x 180, 320 and 460.
const std::string kNew = "click 180 415\nwait 300\n", kDelete = "click 320 415\nwait 300\n";
const std::string kContinue = "click 460 415\nwait 500\n";
// Yes and No belong to a question box; a notice's single OK button lies at 320,286.
const std::string kYes = "click 270 280\nwait 300\n", kNo = "click 370 280\nwait 300\n";
const std::string kNoticeOk = "click 320 286\nwait 300\n";
const std::string kMenuExit = "click 430 390\nwait 500\n", kMenuFishermen = "click 220 330\nwait 500\n";
// Slots 0 to 11 sit in the left column at x 220 and slots 12 to 23 in the right column at x 420,
// 20 pixels apart from y 120. Slot 17, for example, is clicked at 420,220.
std::string slot(int s) {
  return "click " + std::to_string(s < 12 ? 220 : 420) + " " + std::to_string(120 + 20 * (s % 12)) + "\nwait 200\n";
}

using Bytes = std::vector<uint8_t>;

// Writes the low byte first, the order the table keeps its words in.
void put16(Bytes& b, size_t at, int v) {
  b[at] = uint8_t(v);
  b[at + 1] = uint8_t(v >> 8);
}
// Zeroes the whole 30-byte name field before copying, so a name never keeps the tail of the longer
// name it replaces.
void put_name(Bytes& b, int s, const std::string& name) {
  std::fill(b.begin() + long(s * kRecord + 3), b.begin() + long(s * kRecord + 33), 0);
  std::copy(name.begin(), name.end(), b.begin() + long(s * kRecord + 3));
}
Bytes record(const Bytes& table, int s) {
  return Bytes(table.begin() + long(s * kRecord), table.begin() + long((s + 1) * kRecord));
}
// The member last chosen, read as a signed little-endian word at bytes 83 and 84 of the 85-byte
// settings file. It is -1 when the file is absent or has another size.
int saved_member(const qt::GameCopy& game) {
  auto g = game.read("data/general.set");
  return g && g->size() == 85 ? int16_t((*g)[83] | (*g)[84] << 8) : -1;
}

// The guest "Old" at level 5 with words of its own; "Bob" in slot 2 with his files.
Bytes fixture_table() {
  Bytes t(kTableSize, 0);
  put16(t, 0, 5);
  t[2] = 1;
  put_name(t, 0, "Old");
  // Twenty words run from byte 33 to byte 72, each with its own value (0x0101, 0x0202, ...), so
  // any word that is dropped or copied to the wrong place shows in the comparison.
  for (int i = 0; i < 20; ++i) put16(t, 33 + 2 * size_t(i), 0x0101 * (i + 1));  // switches, options, spare words
  // Bob: level 2, in use, every word 7. These differ from the guest's values, so a copy from the
  // wrong record would show.
  put16(t, 2 * kRecord, 2);
  t[2 * kRecord + 2] = 1;
  put_name(t, 2, "Bob");
  for (int i = 0; i < 20; ++i) put16(t, 2 * kRecord + 33 + 2 * size_t(i), 7);
  return t;
}
// What the login makes of the fixture when nothing else changes: the guest's name.
Bytes fixture_after_login() {
  // Only the guest's name changes; the level, the in-use byte and the words are kept.
  Bytes t = fixture_table();
  put_name(t, 0, "Guest member");
  return t;
}

void write_fixture(qt::GameCopy& game) {
  Bytes t = fixture_table();
  game.write("members/members.dat", std::string(t.begin(), t.end()));
  // Bob's records and statistics. inf2.dat is all 1 bytes, so a rewrite to zeros or a deletion can
  // be seen.
  game.write("members/rec2.dat", std::string(4, '\0'));
  game.write("members/inf2.dat", std::string(384, '\x01'));
}

// Runs fishing unless another program, such as vadedur, is named.
qt::RunResult run(qt::GameCopy& game, const std::string& script, const char* program = "fishing") {
  return game.run({.program = program, .script = script});
}

TEST(MembersRun, FirstRunLogsTheGuestIn) {
  qt::GameCopy game;
  // With hwtest set, the run writes the hwtest.txt log that is checked below.
  game.set_ini("Fishing", "hwtest", "1");
  ASSERT_FALSE(game.exists("members/members.dat"));
  qt::RunResult r = run(game, "key Enter\nwait 2000\nshot welcome.png\n" + kWelcomeContinue + "shot list.png\n" +
                                  kContinue + kMenuExit);
  ASSERT_EQ(r.status, 0) << r.describe();
  EXPECT_TRUE(qt::matches_golden(game.shot("welcome.png"), "members", "welcome"));
  EXPECT_TRUE(qt::matches_golden(game.shot("list.png"), "members", "list_first_run"));

  auto table = game.read("members/members.dat");
  ASSERT_TRUE(table);
  // A new table holds only the guest: level 0, in use, its name, and every word zero.
  Bytes want(kTableSize, 0);
  want[2] = 1;
  put_name(want, 0, "Guest member");
  EXPECT_EQ(*table, want);
  auto log = qt::lines_of(game.read_text("hwtest.txt"));
  // An empty result means both lines were found, in this order.
  EXPECT_EQ(qt::first_missing_in_order(log, {"Loading baits", "Going to login"}), "");
  EXPECT_EQ(saved_member(game), 0);
  EXPECT_FALSE(game.exists("members/inf0.dat")) << "the login only reads statistics";
}

TEST(MembersRun, ANewMemberTakesTheGuestsSettings) {
  qt::GameCopy game;
  write_fixture(game);
  qt::RunResult r = run(game, "wait 2000\n" + kWelcomeContinue + slot(1) + kNew + "type Ann Angler\nwait 200\n" +
                                  "shot application.png\nkey Enter\nwait 300\n" + kContinue + kMenuExit);
  ASSERT_EQ(r.status, 0) << r.describe();
  EXPECT_TRUE(qt::matches_golden(game.shot("application.png"), "members", "application"));
  auto table = game.read("members/members.dat");
  ASSERT_TRUE(table);
  // Ann in slot 1 is the guest's record after the login, level and words included, with only her
  // name put in place of the guest's.
  Bytes want = fixture_after_login();
  Bytes ann = record(want, 0);
  ann[2] = 1;
  std::fill(ann.begin() + 3, ann.begin() + 33, 0);
  std::string name = "Ann Angler";
  std::copy(name.begin(), name.end(), ann.begin() + 3);
  std::copy(ann.begin(), ann.end(), want.begin() + long(kRecord));
  EXPECT_EQ(*table, want);
  EXPECT_EQ(saved_member(game), 1);
}

TEST(MembersRun, DeletingAMemberTakesTheirFilesAndFreesTheSlot) {
  qt::GameCopy game;
  write_fixture(game);
  // After the deletion slot 2 is empty, so Continue shows the no-member notice until slot 0 is
  // chosen.
  qt::RunResult r = run(game, "wait 2000\n" + kWelcomeContinue + slot(2) + kDelete + "shot terminate.png\n" + kYes +
                                  kContinue + "shot nomember.png\n" + kNoticeOk + slot(0) + kContinue + kMenuExit);
  ASSERT_EQ(r.status, 0) << r.describe();
  EXPECT_TRUE(qt::matches_golden(game.shot("terminate.png"), "members", "terminate"));
  EXPECT_TRUE(qt::matches_golden(game.shot("nomember.png"), "members", "nomember"));
  EXPECT_FALSE(game.exists("members/rec2.dat"));
  EXPECT_FALSE(game.exists("members/inf2.dat"));
  Bytes want = fixture_after_login();
  want[2 * kRecord + 2] = 0;  // free; the name and settings stay
  EXPECT_EQ(*game.read("members/members.dat"), want);
  // Slot 0 was chosen before Continue, so the guest is the member saved.
  EXPECT_EQ(saved_member(game), 0);
}

// The window closed on the list: the members made and deleted there are saved as
// leaving the list saves them, and the game ends as the menu's Exit ends it.
TEST(MembersRun, ClosingTheWindowOnTheListKeepsItsChanges) {
  qt::GameCopy game;
  write_fixture(game);
  // The list is left by closing the window rather than by Continue. Slot 1 was chosen last, so Ann
  // is the member saved.
  qt::RunResult r = run(game, "wait 2000\n" + kWelcomeContinue + slot(1) + kNew + "type Ann\nkey Enter\nwait 300\n" +
                                  slot(2) + kDelete + kYes + slot(1) + "close\n");
  ASSERT_EQ(r.status, 0) << r.describe();
  Bytes want = fixture_after_login();
  Bytes ann = record(want, 0);
  ann[2] = 1;
  std::fill(ann.begin() + 3, ann.begin() + 33, 0);
  ann[3] = 'A', ann[4] = 'n', ann[5] = 'n';
  std::copy(ann.begin(), ann.end(), want.begin() + long(kRecord));
  want[2 * kRecord + 2] = 0;
  EXPECT_EQ(*game.read("members/members.dat"), want);
  EXPECT_FALSE(game.exists("members/inf2.dat"));
  EXPECT_EQ(saved_member(game), 1);
}

// The list is saved as soon as a deletion is confirmed, before the member's files go:
// the Windows program's F12 right after saves nothing, and the member is gone from
// the file all the same (with the files, not without them).
TEST(MembersRun, ADeletionIsSavedAtOnceBeforeTheFilesGo) {
  qt::GameCopy game;
  write_fixture(game);
  // There is no welcome click here: the Windows program opens straight on the list.
  qt::RunResult r = run(game, "wait 2000\n" + slot(2) + kDelete + kYes + "key F12\nwait 300\n", "vadedur");
  ASSERT_EQ(r.status, 0) << r.describe();
  auto table = game.read("members/members.dat");
  ASSERT_TRUE(table);
  EXPECT_EQ(record(*table, 2)[2], 0) << "Bob is no longer listed";
  EXPECT_FALSE(game.exists("members/rec2.dat"));
  EXPECT_FALSE(game.exists("members/inf2.dat"));
  EXPECT_FALSE(game.exists("data/general.set")) << "F12 saves nothing else";
}

TEST(MembersRun, RefusalsShowTheirNoticesAndChangeNothing) {
  qt::GameCopy game;
  write_fixture(game);
  qt::RunResult r = run(game, "wait 2000\n" + kWelcomeContinue +
                                  slot(2) + kDelete + kNo +                                  // NO keeps Bob
                                  slot(0) + kNew + "shot gsmember.png\n" + kNoticeOk +       // the guest slot
                                  slot(2) + kNew + "shot ismember.png\n" + kNoticeOk +       // a taken slot
                                  slot(17) + kDelete + "shot dlmember.png\n" + kNoticeOk +   // an empty slot
                                  kNew + "key Enter\nwait 300\nshot flmember.png\n" + kNoticeOk +  // no name
                                  slot(0) + kContinue + kMenuExit);
  ASSERT_EQ(r.status, 0) << r.describe();
  for (const char* page : {"gsmember", "ismember", "dlmember", "flmember"})
    EXPECT_TRUE(qt::matches_golden(game.shot(std::string(page) + ".png"), "members", page));
  // Neither the NO answer nor any refusal touches the table: it is exactly what the login alone
  // makes.
  EXPECT_EQ(*game.read("members/members.dat"), fixture_after_login());
  EXPECT_TRUE(game.exists("members/rec2.dat"));
  EXPECT_TRUE(game.exists("members/inf2.dat"));
}

TEST(MembersRun, ALongNameStopsAt29Characters) {
  qt::GameCopy game;
  qt::RunResult r = run(game, "wait 2000\n" + kWelcomeContinue + slot(3) + kNew + "type " + std::string(40, 'i') +
                                  "\nwait 200\nkey Enter\nwait 300\n" + kContinue + kMenuExit);
  ASSERT_EQ(r.status, 0) << r.describe();
  auto table = game.read("members/members.dat");
  ASSERT_TRUE(table);
  Bytes third = record(*table, 3);
  EXPECT_EQ(third[2], 1);
  // Forty characters are typed; the field keeps 29 of them, and byte 32, the field's last byte,
  // stays zero.
  EXPECT_EQ(std::string(third.begin() + 3, third.begin() + 32), std::string(29, 'i'));
  EXPECT_EQ(third[32], 0);
}

TEST(MembersRun, FishermenSavesTheStatisticsAndChoosesAnotherMember) {
  qt::GameCopy game;
  write_fixture(game);
  qt::RunResult r =
      run(game, qt::login_script() + kMenuFishermen + "shot fishermen.png\n" + slot(2) + kContinue + kMenuExit);
  ASSERT_EQ(r.status, 0) << r.describe();
  EXPECT_TRUE(qt::matches_golden(game.shot("fishermen.png"), "members", "list_fixture"));
  // The guest had no inf0.dat. Choosing another member writes it as 384 zero bytes, while Bob's
  // all-1 file stays as it was.
  EXPECT_EQ(game.read("members/inf0.dat"), Bytes(384, 0)) << "the guest's statistics, saved before the choice";
  EXPECT_EQ(game.read("members/inf2.dat"), Bytes(384, 1)) << "Bob's are only read";
  EXPECT_EQ(saved_member(game), 2);
}

TEST(MembersRun, TheHiddenCodeSwitchesEditModeOn) {
  qt::GameCopy game;
  const std::string away = "move 600 200\nwait 200\n";
  // Typing weir opens the edit-mode box. After the wrong x, the next weir must open nothing; only
  // after Backspace does weir open the box again.
  qt::RunResult r = run(game, "wait 2000\n" + kWelcomeContinue + away + "shot before.png\n" +
                                  "type weir\nwait 300\nshot editmode.png\nclick 320 230\nwait 300\n" +  // the box
                                  "type weix\nwait 200\ntype weir\nwait 300\n" + away + "shot none.png\n" +  // counted out
                                  "key Backspace\ntype weir\nwait 300\nshot again.png\nclick 320 230\nwait 300\n" +
                                  kContinue + kMenuExit);
  ASSERT_EQ(r.status, 0) << r.describe();
  EXPECT_TRUE(qt::matches_golden(game.shot("editmode.png"), "members", "edit_mode"));
  EXPECT_EQ(qt::read_png(game.shot("none.png")), qt::read_png(game.shot("before.png"))) << "no box after four wrong keys";
  EXPECT_TRUE(qt::matches_golden(game.shot("again.png"), "members", "edit_mode")) << "the reset key starts afresh";
}

TEST(MembersRun, TheWindowsProgramHasNoWelcomeAndTheRightButtonLeaves) {
  qt::GameCopy game;
  // In the Windows program a right click at 420,300 leaves the list. On the empty slot 5 it shows
  // the no-member notice; on slot 0 it goes on to the menu.
  qt::RunResult r = run(game,
                        "wait 2000\nshot list.png\n" + slot(5) + "click 420 300 right\nwait 300\nshot nomember.png\n" +
                            kNoticeOk + slot(0) + "click 420 300 right\nwait 500\nshot menu.png\n" + kMenuExit +
                            "click 275 258\nwait 500\n",
                        "vadedur");
  ASSERT_EQ(r.status, 0) << r.describe();
  EXPECT_TRUE(qt::matches_golden(game.shot("list.png"), "members", "vadedur_list"));
  EXPECT_TRUE(qt::matches_golden(game.shot("nomember.png"), "members", "vadedur_nomember"));
  auto menu = qt::read_png(game.shot("menu.png"));
  ASSERT_TRUE(menu);
  // Only one pixel of the title bar is compared with the menu golden.
  EXPECT_EQ(menu->at(220, 18), qt::read_png(qt::source_dir() / "tests/frontend/golden/vadedur_menu.png")->at(220, 18))
      << "the menu's title bar after the right click";
  // Leaving on slot 0 saves the guest as the chosen member.
  EXPECT_EQ(saved_member(game), 0);
}

}  // namespace
